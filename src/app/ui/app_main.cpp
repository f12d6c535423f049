// Start sequence of every process of the executable: seeding, mode dispatch, main menu.
#include "accounts/ui/tahsilat_penceresi.h"
#include "app/baslatici.h"
#include "app/modes.h"
#include "app/sifre.h"
#include "app/ui/acilis_parolasi.h"
#include "app/ui/pencereler.h"
#include "common/belge_dosyasi.h"
#include "common/kullanicilar.h"
#include "common/log.h"
#include "common/oturum_belirteci.h"
#include "common/paths.h"
#include "common/pg/pg_aktarim_modu.h"
#include "common/sayi_yereli.h"
#include "common/ui/ui_hooks_qt.h"
#include "common/ui_hooks.h"
#include "platform/process.h"
#include "sales/ui/makbuz_penceresi.h"
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <execinfo.h>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

// Failures inside a user command that the command does not handle are written to the diagnostic
// output; the event loop goes on.
class Uygulama : public QApplication
{
  public:
    using QApplication::QApplication;
    bool notify(QObject* alici, QEvent* olay) override
    {
        try {
            return QApplication::notify(alici, olay);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Beklenmeyen hata: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "Beklenmeyen hata\n");
        }
        return false;
    }
};

QString yigin_izi()
{
    void* cerceveler[64];
    const int n = backtrace(cerceveler, 64);
    char** adlar = backtrace_symbols(cerceveler, n);
    QString iz;
    for (int i = 0; i < n && adlar; ++i)
        iz += QString::fromLocal8Bit(adlar[i]) + QLatin1Char('\n');
    std::free(adlar);
    return iz;
}

[[noreturn]] void cokme(const QString& hata)
{
    // hata_log.txt in the current working folder, replacing any earlier content.
    QFile f(QStringLiteral("hata_log.txt"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write((QStringLiteral("Traceback:\n") + yigin_izi() + hata + QLatin1Char('\n')).toUtf8());
    f.close();
    ui_hooks::hata(
        nullptr, QStringLiteral("Beklenmeyen Hata"),
        QStringLiteral("Programda beklenmeyen bir hata oluştu.\n\n%1\n\nDetaylar hata_log.txt dosyasına kaydedildi.")
            .arg(hata));
    std::_Exit(1);
}

void yok_mesaji(const QString& baslik)
{
    ui_hooks::bilgi(nullptr, baslik, QStringLiteral("Bu pencere bu sürümde henüz kullanılamıyor."));
}

int pencereyi_calistir(QApplication& app, const std::function<QWidget*()>& olustur, const QString& baslik)
{
    // A window that fails while it is being built (a damaged data file, for instance) is reported and
    // the process ends; the failure never escapes main().
    QWidget* w = nullptr;
    QString hata;
    bool basarisiz = false;
    try {
        w = olustur();
    } catch (const std::exception& e) {
        basarisiz = true;
        hata = QString::fromUtf8(e.what());
    } catch (...) {
        basarisiz = true;
        hata = QStringLiteral("Bilinmeyen hata");
    }
    if (basarisiz) {
        ui_hooks::hata(nullptr, baslik, QStringLiteral("Pencere açılamadı:\n") + hata);
        return 1;
    }
    if (!w) {
        yok_mesaji(baslik);
        return 1;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return app.exec() == 0 ? 0 : 1;
}

// A child window signs in from the one-time token its parent handed it; started without one (by
// hand), it asks for the user and password as a start does. False: cancelled, the process ends.
bool cocuk_oturumu()
{
    if (oturum_belirteci::devral())
        return true;
    const QString klasor = paths::data_dir_env();
    if (kullanicilar::parolasiz_giris(kullanicilar::yukle(klasor, sifre::saklanan_parola())))
        return true; // no password anywhere: "yonetici", as a start without a prompt
    AcilisParolasi d(nullptr, klasor);
    return d.exec() == QDialog::Accepted;
}

void turkce_kur(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_tr"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
}

} // namespace

namespace modes {

int calistir(int argc, char** argv)
{
    // The toolkit removes the options it knows ("-style", "-reverse", ...) from its arguments; it sees
    // only the elements before the mode, so a window's values (an account title, say) reach it unchanged.
    QStringList args;
    for (const std::string& a : platform::komut_satiri(argc, argv))
        args << QString::fromStdString(a);
    // The administrators' migrations run without windows (on a server without a display too).
    if (pg::aktarim_modu_mu(args)) {
        sayi_yereli::c_yerelini_kur();
        return pg::aktarim_modunu_calistir(args);
    }
    int arac_argc = std::min(argc, arac_takimi_arguman_sayisi(args));
    Uygulama app(arac_argc, argv);
    sayi_yereli::c_yerelini_kur();
    app.setApplicationName(QStringLiteral("Mizanor"));
    app.setQuitOnLastWindowClosed(true);
    turkce_kur(app);
    ui_hooks::qt_kancalarini_kur();

    // Every process prepares and seeds the data folder before it looks at its mode.
    try {
        paths::ensure_appdata_seed();
    } catch (const std::exception& e) {
        ui_hooks::hata(nullptr, QStringLiteral("Hata"),
                       QStringLiteral("Veri klasörü hazırlanamadı:\n") + QString::fromUtf8(e.what()));
        return 1;
    }

    // First pass: the child modes.
    const Secim secim = ilk_gecis(args);
    if ((secim.mod != Mod::AnaMenu || stok_modu(args)) && !cocuk_oturumu())
        return 1;
    switch (secim.mod) {
    case Mod::CariMenu:
        // The collection receipt of the collections window lives in the sales module.
        makbuz_acici_kur([](QWidget* ebeveyn, const QString& kod, const QString& grup, const QString& unvan,
                            const QString& bakiye, const QString& belge_no) {
            return makbuz_penceresi_ac(ebeveyn, paths::data_dir_env(), kod, grup, unvan, bakiye, belge_no);
        });
        return pencereyi_calistir(
            app, [] { return cari_penceresi_olustur(); }, QStringLiteral("Cari Hesap Takip"));
    case Mod::Ekstre:
        return pencereyi_calistir(
            app, [&] { return ekstre_penceresi_olustur(secim.argumanlar); },
            QStringLiteral("Cari Hesap Ekstresi (Detaylı)"));
    case Mod::Satis:
    case Mod::SatisDuzenle:
        return pencereyi_calistir(
            app, [&] { return satis_penceresi_olustur(secim.argumanlar); }, QStringLiteral("Satış İşlemi"));
    default:
        break;
    }

    // Environment for the children.
    paths::set_child_environment();
    // The print files of earlier days do not pile up in the temporary folder.
    belge_dosyasi::eski_yazdirma_dosyalarini_sil();

    // The main menu window, built hidden; building it starts the clean-up of an empty internal
    // data folder. It is built as soon as the splash is on the screen (building it takes longer than
    // the splash), or when the splash has gone before that. The stock process never shows the main
    // menu, so it runs the clean-up by itself.
    Baslatici baslatici;
    QPointer<QWidget> ana;
    bool ana_kuruldu = false;
    auto ana_kur = [&] {
        if (std::exchange(ana_kuruldu, true))
            return;
        ana = ana_menu_olustur(baslatici);
        if (ana)
            ana->hide();
    };
    if (stok_modu(args))
        paths::schedule_internal_cleanup(&app);

    // Stock mode.
    if (stok_modu(args)) {
        QString hata;
        QWidget* w = nullptr;
        try {
            const Sonuclu<QWidget*> olusan = stok_penceresi_olustur();
            w = olusan.deger;
            hata = olusan.sonuc.metin;
        } catch (const std::exception& e) {
            hata = QString::fromUtf8(e.what());
        } catch (...) {
            hata = QStringLiteral("Bilinmeyen hata");
        }
        if (!w) {
            ui_hooks::hata(nullptr, QStringLiteral("Stok Kartları"),
                           QStringLiteral("Stok ekranı modülü bulunamadı.\n\nSon hata: ") + hata);
            return 1;
        }
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return app.exec();
    }

    // Main menu process, guarded by the crash handler.
    try {
        bool devam = true;
        auto ana_kur_korumali = [&] {
            try {
                ana_kur();
            } catch (const std::exception& e) {
                cokme(QString::fromUtf8(e.what()));
            } catch (...) {
                cokme(QStringLiteral("Bilinmeyen hata"));
            }
        };
        // The rest of the start runs from the event loop once the splash has gone; it is part of the
        // guarded start, so a failure in it ends the program through the crash handler (the
        // application's notify would otherwise log it and go on, without the password prompt).
        splash_goster(ana_kur_korumali, [&] {
            try {
                ana_kur();
                if (!ana) {
                    yok_mesaji(QStringLiteral("Ana Menü"));
                    app.exit(1);
                    return;
                }
                // Without a window manager a maximise request does nothing; the screen's work area is
                // the same size, so the window starts with it either way.
                if (QScreen* ekran = QGuiApplication::primaryScreen())
                    ana->setGeometry(ekran->availableGeometry());
                ana->showMaximized();
                baslatici.set_sahip(static_cast<platform::PencereId>(ana->winId()));
                // acilis_sifresi_sor reads the settings and asks only when they require it.
                if (!acilis_sifresi_sor(ana)) {
                    devam = false;
                    app.exit(0);
                    return;
                }
                ui_hooks::goster(ana, baslatici.cari_menuyu_ac());
                vade_hatirlatmasi_baslat(ana);
            } catch (const std::exception& e) {
                cokme(QString::fromUtf8(e.what()));
            } catch (...) {
                cokme(QStringLiteral("Bilinmeyen hata"));
            }
        });
        if (!devam)
            return 0;
        return app.exec();
    } catch (const std::exception& e) {
        cokme(QString::fromUtf8(e.what()));
    } catch (...) {
        cokme(QStringLiteral("Bilinmeyen hata"));
    }
}

} // namespace modes
