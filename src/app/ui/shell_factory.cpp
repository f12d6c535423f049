// The program shell's windows as the start sequence and the main menu use them.
#include "app/about_logic.h"
#include "app/baslatici.h"
#include "app/sifre.h"
#include "app/ui/acilis_parolasi.h"
#include "app/ui/ana_menu_penceresi.h"
#include "app/ui/ayarlar_penceresi.h"
#include "app/ui/ekran_kilidi.h"
#include "app/ui/hakkinda_penceresi.h"
#include "app/ui/kullanicilar_penceresi.h"
#include "app/ui/pencereler.h"
#include "app/ui/splash.h"
#include "app/ui/varsayilan_yazici_penceresi.h"
#include "app/ui/veri_konumu_penceresi.h"
#include "backup/ui/yedek_factory.h"
#include "common/app_info.h"
#include "common/kullanicilar.h"
#include "common/paths.h"
#include "common/ui_hooks.h"
#include "platform/printers.h"
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QThread>

// Only stores the right as a number on the object; nothing is disabled until oturumu_uygula reads
// the same "yetki" property. Controls marked after that call need another one.
void yetki_isareti(QObject* o, yetki::Hak h)
{
    if (o)
        o->setProperty("yetki", int(h));
}

// Runs after every sign-in here and may be repeated freely: it computes each marked control's
// state anew from the current session, so a control refused to one user comes back for the next.
void oturumu_uygula(QWidget* ana)
{
    if (!ana)
        return;
    const auto& o = kullanicilar::oturum();
    // The label is optional. Both values go into one arg call, so a name containing %2 is not
    // filled in a second time.
    if (auto* etiket = ana->findChild<QLabel*>(QStringLiteral("kullanici_etiketi")))
        etiket->setText(
            QStringLiteral("Kullanıcı: %1 (%2)").arg(o.ad_soyad.isEmpty() ? o.kullanici_adi : o.ad_soyad, o.rol));
    // QAction and QWidget share no base class with setEnabled and setToolTip, so the caller passes
    // the setter and this part only needs QObject's properties.
    auto uygula = [](QObject* n, auto ayarla) {
        const QVariant v = n->property("yetki");
        // Unmarked controls keep their state; without this test the empty value would convert to 0
        // and be taken for a right.
        if (!v.isValid())
            return;
        const auto h = yetki::Hak(v.toInt());
        // Only Yasak disables; any other decision leaves the control usable.
        const bool yasak = kullanicilar::izin(h) == yetki::Karar::Yasak;
        ayarla(!yasak, yasak ? yetki::yetki_ipucu(h) : QString());
    };
    // A control keeps its own tooltip (its F-key) while the user may use it; a refused right's
    // tooltip stands in for it only while refused.
    auto kendi_ipucu = [](QObject* n, const QString& simdiki) {
        // The first call saves the tooltip, later ones return the saved text. If a button with
        // tooltip "F2" is refused to one user and allowed to the next, its current tooltip is the
        // refusal, yet "F2" comes back. An empty tooltip is saved too and counts as valid.
        const QVariant v = n->property("kendi_ipucu");
        if (v.isValid())
            return v.toString();
        n->setProperty("kendi_ipucu", simdiki);
        return simdiki;
    };
    for (QAction* a : ana->findChildren<QAction*>())
        uygula(a, [a, kendi_ipucu](bool acik, const QString& ipucu) {
            // Must be fetched before setToolTip, or the first refusal would be saved as the
            // control's own text.
            const QString kendi = kendi_ipucu(a, a->toolTip());
            a->setEnabled(acik);
            a->setToolTip(acik ? kendi : ipucu);
        });
    for (QWidget* w : ana->findChildren<QWidget*>())
        uygula(w, [w, kendi_ipucu](bool acik, const QString& ipucu) {
            const QString kendi = kendi_ipucu(w, w->toolTip());
            w->setEnabled(acik);
            w->setToolTip(acik ? kendi : ipucu);
        });
    // QMenu does not show its actions' tooltips by default, so the reason for a greyed item would
    // stay hidden.
    for (QMenu* m : ana->findChildren<QMenu*>())
        m->setToolTipsVisible(true);
}

void kullanici_degistir(QWidget* ana)
{
    // The start-up prompt used again, with the user field shown and emptied so that another name
    // can be typed; these settings have to follow the constructor to override its own.
    AcilisParolasi d(ana, paths::data_dir());
    d.kullanici_alani()->show();
    d.kullanici_alani()->clear();
    d.kullanici_alani()->setFocus();
    d.setFixedSize(290, 200);
    if (d.exec() == QDialog::Accepted)
        oturumu_uygula(ana);
}

void splash_goster(const std::function<void()>& cizilince, const std::function<void()>& bitti)
{
    QSize ekran(1920, 1080);
    // Without a screen the size above stands in.
    if (QScreen* s = QGuiApplication::primaryScreen())
        ekran = s->geometry().size();
    auto* s = new SplashPenceresi(paths::resource_dir(), QDir::currentPath(), ekran, bitti);
    // Registered before baslat, so that the first drawing cannot happen without it.
    s->cizilince(cizilince);
    s->baslat();
}

bool acilis_sifresi_sor(QWidget* ana)
{
    // The first start with users takes the program password over as the manager "yonetici".
    const QString klasor = paths::data_dir();
    ui_hooks::goster(ana, kullanicilar::ilk_kurulum(klasor, sifre::saklanan_parola()));
    // Loaded after ilk_kurulum so that a user created there is already in the list.
    const Json liste = kullanicilar::yukle(klasor);
    // While no user has a password, or the only user is not asked at start, that user is signed in.
    // ("Not asked" is the settings' choice for the program password; a password given in the users
    // window is always asked.)
    const bool sorulmaz = liste.size() == 1 && !QString::fromStdString(sifre::saklanan_parola()).trimmed().isEmpty() &&
                          !acilis_sifresi_gerekli();
    // With one user, a stored program password and a start-up prompt switched off, sorulmaz is
    // true and no prompt appears. With two users it is false, and only parolasiz_giris can skip
    // the prompt.
    if (kullanicilar::parolasiz_giris(liste) || sorulmaz) {
        // A single user is taken whatever the name; among several, the default manager is looked
        // up.
        const Json* k = liste.size() == 1
                            ? &liste[0]
                            : kullanicilar::bul(liste, QString::fromUtf8(kullanicilar::VARSAYILAN_YONETICI));
        if (k && k->is_object())
            kullanicilar::oturum_ac({QString::fromStdString(k->value(kullanicilar::anahtar::kullanici_adi, "")),
                                     QString::fromStdString(k->value(kullanicilar::anahtar::ad_soyad, "")),
                                     QString::fromStdString(k->value(kullanicilar::anahtar::rol, ""))});
        oturumu_uygula(ana);
        return true;
    }
    // exec runs an event loop in which the window may be destroyed; QPointer then turns null,
    // where a plain pointer would dangle.
    QPointer<QWidget> pencere = ana;
    AcilisParolasi d(ana, klasor);
    if (d.exec() == QDialog::Accepted) {
        oturumu_uygula(ana);
        return true;
    }
    // Cancelled: the main window is destroyed and the process ends.
    if (pencere) {
        // Hidden at once but deleted only when control is back in the event loop, so callers still
        // on the stack do not lose the window under them.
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
IslemSonucu cocuklari_kapat(QWidget* ana)
{
    // A null or different window has no children to wait for, so the restore may go ahead.
    auto* menu = qobject_cast<AnaMenuPenceresi*>(ana);
    if (!menu)
        return IslemSonucu::tamam();
    Baslatici& b = menu->baslatici();
    b._close_child_windows_and_processes();
    QElapsedTimer t;
    t.start();
    // All three slots must be empty together. The loop blocks the window's thread, looking every
    // 20 ms, and gives up after 15 seconds; the error it returns then must stop the restore from
    // writing.
    while (platform::calisiyor_mu(b.cari_slot()) || platform::calisiyor_mu(b.ekstre_slot()) ||
           platform::calisiyor_mu(b.stok_slot())) {
        if (t.elapsed() > 15000) {
            return IslemSonucu::hata(QStringLiteral("Geri Yükle"),
                                     QStringLiteral("Açık pencereler kapatılamadı; veriler değiştirilmedi."));
        }
        QThread::msleep(20);
    }
    return IslemSonucu::tamam();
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
    // ana is also the connection's context object, so the connection ends with the window and the
    // captured pointer is not used after that. The mark takes effect at the next oturumu_uygula.
    yetki_isareti(m->addAction(QStringLiteral("Program Ayarı"), ana, [ana] { open_settings(ana); }),
                  yetki::Hak::Ayarlar);
    yetki_isareti(m->addAction(QStringLiteral("Üretim Tanımları..."), ana, [ana] { uretim_tanimlari_ac(ana); }),
                  yetki::Hak::Ayarlar);
    yetki_isareti(m->addAction(QStringLiteral("Veri Konumu..."), ana, [ana] { veri_konumu_ac(ana); }),
                  yetki::Hak::Ayarlar);
    QMenu* yedek = m->addMenu(QStringLiteral("Yedekleme"));
    yetki_isareti(yedek->addAction(QStringLiteral("Yedek Oluştur..."), ana, [ana] { open_yedek_olustur_dlg(ana); }),
                  yetki::Hak::Yedekleme);
    // The check is passed in as a function, so the children are closed when the restore calls it
    // and not when the dialog merely opens.
    yetki_isareti(
        yedek->addAction(QStringLiteral("Yedekten Geri Yükle..."), ana,
                         [ana] { open_yedekten_geri_yukle_dlg(ana, [ana] { return cocuklari_kapat(ana); }); }),
        yetki::Hak::GeriYukleme);
    m->addSeparator();
    // Carries no mark: the window itself disables editing for those without the right, and its
    // password change is open to everyone.
    m->addAction(QStringLiteral("Kullanıcılar..."), ana, [ana] {
        KullanicilarPenceresi d(paths::data_dir(), ana);
        d.exec();
    });
    yetki_isareti(m->addAction(QStringLiteral("Denetim İzi..."), ana,
                               [ana] {
                                   DenetimIziPenceresi d(paths::data_dir(), ana);
                                   d.exec();
                               }),
                  yetki::Hak::Ayarlar);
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
    // k is copied because the action fires long after this function has returned.
    yardim->addAction(about::web_sitesi_etiketi(k), ana, [ana, k] {
        const QString adres = about::web_adresi(k);
        // A false result, which an empty address gives too, shows the address as text so that the
        // user can open it by hand.
        if (!about_ui::adres_ac(adres))
            ui_hooks::bilgi(ana, QStringLiteral("Web"), QStringLiteral("Web sitesi: ") + adres);
    });
    m->addSeparator();
    // Copied, since the reference may be gone by the time of the click. The test is needed because
    // calling an empty std::function throws.
    m->addAction(QStringLiteral("Programı Kapat"), ana, [kapat] {
        if (kapat)
            kapat();
    });
}
