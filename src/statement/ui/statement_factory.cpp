#include "statement/ui/statement_factory.h"
#include "common/paths.h"
#include "statement/ekstre.h"
#include "statement/ekstre_dosyalari.h"
#include "statement/ui/ekstre_penceresi.h"
#include <QTimer>

QWidget* ekstre_penceresi_olustur(const QStringList& args)
{
    const QString klasor = paths::data_dir_env();
    // The first statement window of a process makes sure every file it reads exists.
    static bool hazir = false;
    if (!hazir) {
        ekstre::eksik_dosyalari_olustur(klasor, paths::stock_file_env());
        hazir = true;
    }
    QString resimler = qEnvironmentVariable("MIZANOR_IMG_DIR").trimmed();
    if (resimler.isEmpty())
        resimler = paths::img_dir();
    auto* w = new EkstrePenceresi(klasor, ekstre::hesap_sec(klasor, args), resimler);
    // Runs on the next event loop turn, after the caller can show the window; with w as context,
    // deleting the window first cancels it.
    QTimer::singleShot(0, w, [w] {
        w->raise();
        w->activateWindow();
    });
    return w;
}

IslemSonucu ekstre_modulu_yuklu()
{
    return IslemSonucu::tamam();
}
