// The program shell's windows as the start sequence and the main menu use them.
#include "app/about_logic.h"
#include "app/baslatici.h"
#include "app/ui/acilis_parolasi.h"
#include "app/ui/ana_menu_penceresi.h"
#include "app/ui/ayarlar_penceresi.h"
#include "app/ui/ekran_kilidi.h"
#include "app/ui/hakkinda_penceresi.h"
#include "app/ui/pencereler.h"
#include "app/ui/splash.h"
#include "app/ui/varsayilan_yazici_penceresi.h"
#include "app/ui/veri_konumu_penceresi.h"
#include "backup/ui/yedek_factory.h"
#include "common/app_info.h"
#include "common/paths.h"
#include "common/ui_hooks.h"
#include "platform/printers.h"
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QThread>

void splash_goster(const std::function<void()>& bitti)
{
    QSize ekran(1920, 1080);
    if (QScreen* s = QGuiApplication::primaryScreen())
        ekran = s->geometry().size();
    auto* s = new SplashPenceresi(paths::resource_dir(), QDir::currentPath(), ekran, bitti);
    s->baslat();
}

bool acilis_sifresi_sor(QWidget* ana)
{
    if (!acilis_sifresi_gerekli())
        return true;
    QPointer<QWidget> pencere = ana;
    AcilisParolasi d(ana);
    if (d.exec() == QDialog::Accepted)
        return true;
    // Cancelled: the main window is destroyed and the process ends.
    if (pencere) {
        pencere->hide();
        pencere->deleteLater();
    }
    return false;
}

void ekran_kilitle(QWidget* ana)
{
    ekrani_kilitle(ana);
}

namespace {

// Before a restore writes: the main menu's children are terminated and waited for, so none of them
// writes its old data back over the restored files.
bool cocuklari_kapat(QWidget* ana, QString* hata)
{
    auto* menu = qobject_cast<AnaMenuPenceresi*>(ana);
    if (!menu)
        return true;
    Baslatici& b = menu->baslatici();
    b._close_child_windows_and_processes();
    QElapsedTimer t;
    t.start();
    while (platform::calisiyor_mu(b.cari_slot()) || platform::calisiyor_mu(b.ekstre_slot()) ||
           platform::calisiyor_mu(b.stok_slot())) {
        if (t.elapsed() > 15000) {
            if (hata)
                *hata = QStringLiteral("Açık pencereler kapatılamadı; veriler değiştirilmedi.");
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

QMenu* menu_yap(QMenuBar* bar, const QString& baslik)
{
    QMenu* m = bar->addMenu(baslik);
    m->setTearOffEnabled(false);
    return m;
}

} // namespace

void ayarlar_menusu_ekle(QMenuBar* bar, QWidget* ana)
{
    QMenu* m = menu_yap(bar, QStringLiteral("Ayarlar"));
    m->addAction(QStringLiteral("Program Ayarı"), ana, [ana] { open_settings(ana); });
    m->addAction(QStringLiteral("Üretim Tanımları..."), ana, [ana] { uretim_tanimlari_ac(ana); });
    m->addAction(QStringLiteral("Veri Konumu..."), ana, [ana] { veri_konumu_ac(ana); });
    QMenu* yedek = m->addMenu(QStringLiteral("Yedekleme"));
    yedek->addAction(QStringLiteral("Yedek Oluştur..."), ana, [ana] { open_yedek_olustur_dlg(ana); });
    yedek->addAction(QStringLiteral("Yedekten Geri Yükle..."), ana, [ana] {
        open_yedekten_geri_yukle_dlg(ana, [ana](QString* hata) { return cocuklari_kapat(ana, hata); });
    });
    m->addSeparator();
    m->addAction(QStringLiteral("Yazıcı Ayarı (Windows)"), ana, [ana] {
        if (!platform::yazici_ayarlarini_ac())
            ui_hooks::hata(ana, QStringLiteral("Yazıcı Ayarları"),
                           QStringLiteral("Windows yazıcı ayarları açılamadı."));
    });
    m->addAction(QStringLiteral("Varsayılan Yazıcı Seç (Hızlı)"), ana, [ana] { varsayilan_yazici_sec(ana); });
}

void program_bilgisi_menusu_ekle(QMenuBar* bar, QWidget* ana, const std::function<void()>& kapat)
{
    const app_info::Kimlik k = app_info::kimlik();
    QMenu* m = menu_yap(bar, QStringLiteral("Program Bilgisi"));
    m->addAction(QStringLiteral("Program Hakkında"), ana, [ana] {
        HakkindaPenceresi d(ana);
        d.exec();
    });
    QMenu* yardim = m->addMenu(QStringLiteral("Yardım"));
    yardim->addAction(QStringLiteral("Canlı Destek"), ana, [ana] {
        DestekPenceresi d(ana);
        d.exec();
    });
    yardim->addSeparator();
    yardim->addAction(about::web_sitesi_etiketi(k), ana, [ana, k] {
        const QString adres = about::web_adresi(k);
        if (!about_ui::adres_ac(adres))
            ui_hooks::bilgi(ana, QStringLiteral("Web"), QStringLiteral("Web sitesi: ") + adres);
    });
    m->addSeparator();
    m->addAction(QStringLiteral("Programı Kapat"), ana, [kapat] {
        if (kapat)
            kapat();
    });
}
