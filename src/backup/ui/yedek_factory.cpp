/*
 * Opens the backup and restore dialogs for the main menu and passes the exit backup on to the
 * archive code. The action after a restore sits in one process-wide function, sonrasi(), which
 * each new restore dialog copies; a replacement therefore reaches only dialogs opened later.
 */
#include "backup/ui/yedek_factory.h"
#include "backup/ui/geri_yukle_penceresi.h"
#include "backup/ui/yedekleme_penceresi.h"
#include "backup/yedek_arsivi.h"
#include "platform/process.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {

// The program again, with the same arguments as the running process; then this process ends at
// once, without the close confirmation and without the exit backup.
void programi_yeniden_baslat(QWidget* pencere)
{
    std::vector<std::string> args;
    const QStringList a = QCoreApplication::arguments();
    // Starts at 1 because the first argument is the program itself, which is passed separately.
    for (int i = 1; i < a.size(); ++i)
        args.push_back(a[i].toStdString());
    platform::baslat(platform::calisan_program(), args, std::string()); // a failure is ignored
    if (QWidget* ana = pencere ? pencere->window()->parentWidget() : nullptr)
        ana->window()->hide();
    if (pencere)
        pencere->hide();
    // Only asks the event loops to end; the code after this call still runs until control is back
    // in them.
    QCoreApplication::exit(0);
}

std::function<void(QWidget*)>& sonrasi()
{
    static std::function<void(QWidget*)> f = programi_yeniden_baslat;
    return f;
}

} // namespace

IslemSonucu cikis_yedegi(QWidget*)
{
    return yedek::backup_if_needed_on_exit();
}

void open_yedek_olustur_dlg(QWidget* ana)
{
    YedeklemePenceresi d(ana);
    d.exec();
}

void open_yedekten_geri_yukle_dlg(QWidget* ana, std::function<IslemSonucu()> cocuklari_kapat)
{
    // Without a parent there is nothing to search, so a new dialog is opened.
    if (ana)
        for (GeriYuklePenceresi* acik : ana->findChildren<GeriYuklePenceresi*>())
            if (acik->isVisible()) {
                acik->raise();
                acik->activateWindow();
                acik->setFocus();
                return;
            }
    // If `ana` is destroyed while the dialog runs, it takes the dialog with it; the QPointer is
    // then null and the delete does nothing.
    QPointer<GeriYuklePenceresi> d = new GeriYuklePenceresi(std::move(cocuklari_kapat), sonrasi(), ana);
    d->exec();
    delete d.data();
}

void geri_yukleme_sonrasi_kur(std::function<void(QWidget*)> yeniden_baslat)
{
    // An empty function brings the default restart back.
    sonrasi() = yeniden_baslat ? std::move(yeniden_baslat) : programi_yeniden_baslat;
}
