// Every window's shortcut table as it is installed: no key on two actions, none that hides a text
// field's own key, no Alt letter twice, F1 and the corner "?" open "Kısayollar" with the table.
#include "accounts/ui/cari_hesap_penceresi.h"
#include "accounts/ui/kasa_hareketi_penceresi.h"
#include "accounts/ui/tahsilat_penceresi.h"
#include "app/baslatici.h"
#include "app/settings_form.h"
#include "app/ui/acilis_parolasi.h"
#include "app/ui/ana_menu_penceresi.h"
#include "app/ui/ayarlar_penceresi.h"
#include "app/ui/bagli_bilgisayarlar_penceresi.h"
#include "app/ui/ekran_kilidi.h"
#include "app/ui/hakkinda_penceresi.h"
#include "app/ui/kullanicilar_penceresi.h"
#include "app/ui/varsayilan_yazici_penceresi.h"
#include "app/ui/veri_konumu_penceresi.h"
#include "backup/ui/geri_yukle_penceresi.h"
#include "backup/ui/yedekleme_penceresi.h"
#include "common/kisayol_tablosu.h"
#include "common/settings.h"
#include "common/ui/kisayollar.h"
#include "common/ui/pdf_gosterici.h"
#include "common/ui/yetki_denetimi.h"
#include "quotes/ui/teklif_formu_penceresi.h"
#include "quotes/ui/teklif_satir_dialoglari.h"
#include "quotes/ui/teklif_uretim_tanimlari_penceresi.h"
#include "quotes/ui/teklifler_penceresi.h"
#include "reports/ui/borc_alacak_penceresi.h"
#include "reports/ui/cari_kartlar_penceresi.h"
#include "reports/ui/kasa_raporu_penceresi.h"
#include "reports/ui/tarih_sec.h"
#include "reports/ui/vade_pencereleri.h"
#include "sales/ui/makbuz_penceresi.h"
#include "sales/ui/onizleme_yazdir_penceresi.h"
#include "sales/ui/satir_duzenleyici.h"
#include "sales/ui/satis_penceresi.h"
#include "statement/ui/ekstre_penceresi.h"
#include "stock/ui/stok_giris_dialogu.h"
#include "stock/ui/stok_kartlari_penceresi.h"
#include "stock/ui/stok_secici.h"
#include "test_support.h"
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// One window under test: a name and a maker. The name is also the row name in the test output and
// the key by which other data tables find the window. Those tables add no row when nothing
// matches, so a name changed here must be changed there too.
struct Pencere
{
    const char* ad;
    std::function<QWidget*(const test_support::GeciciVeri&, Baslatici&)> yap;
};

// The list is built once, but yap creates a new window at each call and the caller owns it. Tests
// refer to a window by its index in this list.
const std::vector<Pencere>& pencereler()
{
    using V = test_support::GeciciVeri;
    static const std::vector<Pencere> p = {
        {"Ana Menü", [](const V&, Baslatici& b) -> QWidget* { return new AnaMenuPenceresi(b); }},
        {"Cari Hesap Takip",
         [](const V& v, Baslatici&) -> QWidget* { return new CariHesapPenceresi(v.veri(), v.veri()); }},
        {"Tahsilat",
         [](const V& v, Baslatici&) -> QWidget* {
             return new TahsilatPenceresi(nullptr, v.veri(), QStringLiteral("CARI00001"), QStringLiteral("Nakit"),
                                          QStringLiteral("Ayşe"), QString());
         }},
        {"Kasa Hareketi", [](const V& v, Baslatici&) -> QWidget* { return new KasaHareketiPenceresi(v.veri()); }},
        {"Stok Kartları",
         [](const V& v, Baslatici&) -> QWidget* {
             return new StokKartlariPenceresi(v.yol(QStringLiteral("stok_verileri.json")));
         }},
        {"Stok Bul",
         [](const V& v, Baslatici&) -> QWidget* {
             auto* s = new StokSecici(nullptr, v.yol(QStringLiteral("stok_verileri.json")));
             // Tests hold the window in a unique_ptr and also close it. Deleting itself on close
             // would make the unique_ptr delete it a second time, so the attribute is switched off
             // here and in the other makers that do the same.
             s->setAttribute(Qt::WA_DeleteOnClose, false);
             return s;
         }},
        {"Satış İşlemi",
         [](const V& v, Baslatici&) -> QWidget* {
             return new SatisPenceresi(
                 {QStringLiteral("CARI00001"), QStringLiteral("Ayşe"), QStringLiteral("Nakit"), QStringLiteral("0,00")},
                 v.veri());
         }},
        {"Hesap Ekstresi",
         [](const V& v, Baslatici&) -> QWidget* {
             return new EkstrePenceresi(v.veri(), {QStringLiteral("CARI00001"), QStringLiteral("Ayşe"), {}},
                                        QStringLiteral(MIZANOR_SOURCE_DIR "/resources/img"));
         }},
        {"Kasa Raporu", [](const V& v, Baslatici&) -> QWidget* { return new KasaRaporuPenceresi(v.veri(), nullptr); }},
        {"Borçlu Cariler",
         [](const V& v, Baslatici&) -> QWidget* {
             auto* w = new BorcAlacakPenceresi(rapor::BorcAlacakModu::Borclu, v.veri(), nullptr);
             w->hesabi_bekle();
             return w;
         }},
        {"Cari Kartlar",
         [](const V& v, Baslatici&) -> QWidget* { return new CariKartlarPenceresi(v.veri(), nullptr); }},
        {"Teklifler", [](const V& v, Baslatici&) -> QWidget* { return new TekliflerPenceresi(v.veri()); }},
        {"Yaşlandırma Raporu",
         [](const V& v, Baslatici&) -> QWidget* { return new YaslandirmaPenceresi(v.veri(), nullptr); }},
        {"Vadesi Geçen Alacaklar",
         [](const V& v, Baslatici&) -> QWidget* { return new VadesiGecenPenceresi(v.veri(), nullptr); }},
        {"Teklif Formu", [](const V& v, Baslatici&) -> QWidget* { return new TeklifFormu(v.veri(), QString()); }},
        {"Kayıt Düzenle", [](const V&, Baslatici&) -> QWidget* { return new SatirDuzenleyici(satis::Satir{}); }},
        {"Yeni Stok", [](const V&, Baslatici&) -> QWidget* { return new StokGirisDialogu; }},
        {"İş Satırı",
         [](const V&, Baslatici&) -> QWidget* {
             return new IsSatiriDialogu(teklif::UretimTanimlari{}, Decimal::from_int(0), nullptr);
         }},
        {"Üretim Tanımları",
         [](const V& v, Baslatici&) -> QWidget* { return new UretimTanimlariPenceresi(v.veri(), nullptr); }},
        {"Yedekleme", [](const V&, Baslatici&) -> QWidget* { return new YedeklemePenceresi(nullptr); }},
        {"Makbuz",
         [](const V& v, Baslatici&) -> QWidget* {
             return new MakbuzPenceresi(nullptr, v.veri(), QStringLiteral("CARI00001"), QStringLiteral("Nakit"),
                                        QStringLiteral("Ayşe"), QStringLiteral("0,00"), QStringLiteral("M000001"),
                                        satis::FirmaBilgisi{}, satis::TahsilatHareketi{});
         }},
        {"Önizleme / Yazdır",
         [](const V&, Baslatici&) -> QWidget* {
             return new OnizlemeYazdirPenceresi(nullptr, QStringLiteral("SN000001"), QStringLiteral("Satış"), {}, {});
         }},
        {"Stok Satırı", [](const V&, Baslatici&) -> QWidget* { return new StokSatiriDialogu(nullptr); }},
        {"Program Ayarları",
         [](const V&, Baslatici&) -> QWidget* {
             auto* d = new AyarlarPenceresi;
             // The window is constructed directly here, so the form has to be filled as well: from
             // the stored settings, with defaults for whatever the file lacks.
             d->formu_goster(settings_form::formu_doldur(settings::varsayilanlarla_ayarlari_oku()), false);
             return d;
         }},
        {"Program Hakkında", [](const V&, Baslatici&) -> QWidget* { return new HakkindaPenceresi; }},
        {"Uzaktan Yardım", [](const V&, Baslatici&) -> QWidget* { return new DestekPenceresi; }},
        {"Açılış Parolası", [](const V& v, Baslatici&) -> QWidget* { return new AcilisParolasi(nullptr, v.veri()); }},
        {"Ekran Kilidi",
         [](const V&, Baslatici&) -> QWidget* {
             auto* k = new EkranKilidi(nullptr, QStringLiteral("ipucu"));
             k->setAttribute(Qt::WA_DeleteOnClose, false);
             return k;
         }},
        {"Varsayılan Yazıcı",
         [](const V&, Baslatici&) -> QWidget* {
             return new VarsayilanYaziciPenceresi({QStringLiteral("Bir"), QStringLiteral("İki")}, QStringLiteral("Bir"),
                                                  {}, nullptr);
         }},
        {"Yedekten Geri Yükle", [](const V&, Baslatici&) -> QWidget* { return new GeriYuklePenceresi({}, {}); }},
        {"Tarih Seç",
         [](const V&, Baslatici&) -> QWidget* {
             // The picker keeps using the field it was given after this maker returns, so the
             // field is static. Its text is set again at each call, because an earlier test may
             // have changed it.
             static QLineEdit alan;
             alan.setText(QStringLiteral("15.02.2025"));
             auto* t = new TarihSec(&alan, QDate(2025, 3, 10));
             t->setAttribute(Qt::WA_DeleteOnClose, false);
             return t;
         }},
        {"Vade Farkı",
         [](const V& v, Baslatici&) -> QWidget* {
             rapor::GecikenKalem k;
             k.kod = QStringLiteral("CARI00001");
             auto* d = new VadeFarkiPenceresi(v.veri(), k, nullptr);
             d->setAttribute(Qt::WA_DeleteOnClose, false);
             return d;
         }},
        {"Vadesi Gelen Alacaklar",
         [](const V& v, Baslatici&) -> QWidget* {
             auto* d = new VadeHatirlatmaPenceresi({2, 12345}, v.yol(QStringLiteral("hatirlatma.json")),
                                                   QDate(2026, 6, 30), {}, nullptr);
             d->setAttribute(Qt::WA_DeleteOnClose, false);
             return d;
         }},
        {"Veri Konumu", [](const V&, Baslatici&) -> QWidget* { return new VeriKonumuPenceresi; }},
        {"Kullanıcılar", [](const V& v, Baslatici&) -> QWidget* { return new KullanicilarPenceresi(v.veri()); }},
        {"Denetim İzi", [](const V& v, Baslatici&) -> QWidget* { return new DenetimIziPenceresi(v.veri()); }},
        {"PDF Önizleme",
         [](const V& v, Baslatici&) -> QWidget* { return new PdfOnizlemePenceresi(v.yol(QStringLiteral("yok.pdf"))); }},
        {"Borçlu Cariler Önizleme",
         [](const V&, Baslatici&) -> QWidget* {
             auto* d = new BorcAlacakOnizleme(rapor::BorcAlacakModu::Borclu, {}, QStringLiteral("Toplam"), nullptr);
             d->setAttribute(Qt::WA_DeleteOnClose, false);
             return d;
         }},
        {"Programı Kapat", [](const V&, Baslatici&) -> QWidget* { return kapanis_onay_dialogu(nullptr); }},
        {"Bağlı Bilgisayarlar",
         [](const V&, Baslatici&) -> QWidget* { return new BagliBilgisayarlarPenceresi(nullptr); }},
    };
    return p;
}

// The checks of a window's installed table: F1 last, no key twice or over a text field's own,
// no Alt letter twice among what is on the screen at one time, every row a live shortcut.
QStringList tablo_sorunlari(QWidget* w)
{
    const std::vector<kisayol::Tanim> t = kurulu_kisayollar(w);
    // At least one key of the window's own plus F1 is required. The size is tested first, so
    // back() is not reached on an empty table, and without a usable table the remaining checks are
    // skipped.
    if (t.size() < 2 || t.back().tus != QKeySequence(Qt::Key_F1))
        return {QStringLiteral("F1 ve pencerenin kendi kısayolları yok")};
    QStringList sorunlar = kisayol::denetle(t);
    // Each group is checked on its own: the same Alt letter may occur on two pages of a tab
    // widget, since only one of them is on the screen.
    for (const QStringList& grup : mnemonik_gruplari(w))
        sorunlar << kisayol::mnemonik_cakismalari(grup);
    // Only too few shortcuts are a problem. A window may own more QShortcut objects than its table
    // has rows, for example those of child widgets.
    if (int(w->findChildren<QShortcut*>().size()) < int(t.size()))
        sorunlar << QStringLiteral("kurulmamış satır var");
    return sorunlar;
}

// The dialogs a function shows and waits for: `ac` opens one; the checks run on it while it is
// the modal window, then it is closed.
QStringList acilan_dialogun_sorunlari(const std::function<void()>& ac, QString* baslik)
{
    // The list starts with this entry and is replaced once a modal window is found, so a dialog
    // that does not open is reported as a problem.
    QStringList sorunlar{QStringLiteral("dialog açılmadı")};
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d)
            return;
        *baslik = d->windowTitle();
        sorunlar = tablo_sorunlari(d);
        sorunlar << sekme_sirasi_sorunlari(d);
        if (!kisayol_dugmesi(d) || !kisayol_dugmesi(d)->isVisible())
            sorunlar << QStringLiteral("\"?\" düğmesi yok");
        // The dialog's own focusWidget() is asked, which does not depend on the dialog being the
        // active window.
        if (!qobject_cast<QLineEdit*>(d->focusWidget()))
            sorunlar << QStringLiteral("odak ilk alanda değil");
        // Ends the dialog's event loop, so that ac() returns. Without it the test would hang.
        static_cast<QDialog*>(d)->reject();
    });
    ac();
    return sorunlar;
}

} // namespace

// Most tests here run once per row of pencereler(): the _data slot puts the window's index in
// column "i", and the test slot of the same name makes that window anew from it. Windows live in
// the slots and are destroyed before cleanup() removes the data folder they work on.
class TstUiKisayollar : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        m_veri = std::make_unique<test_support::GeciciVeri>();
        // Replaced for each row, so a question or unused answer from one window cannot be counted
        // for the next.
        m_kayit = ui_hooks::Kaydedici();
        m_kayit.kur();
    }
    void cleanup() { m_veri.reset(); }

    void tablo_saglam_data()
    {
        // The column holds the index and not the entry itself, because a test column needs a type
        // known to Qt's meta-type system.
        QTest::addColumn<int>("i");
        for (int i = 0; i < int(pencereler().size()); ++i)
            QTest::newRow(pencereler()[size_t(i)].ad) << i;
    }
    void tablo_saglam()
    {
        QFETCH(int, i);
        Baslatici b;
        std::unique_ptr<QWidget> w(pencereler()[size_t(i)].yap(*m_veri, b));
        // The window is not shown first: its shortcuts must be complete when the maker returns.
        const QStringList sorunlar = tablo_sorunlari(w.get());
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QLatin1Char('\n'))));
        // The settings window has more captions than letters, but not on one page: every caption
        // has its Alt key, page by page.
        if (QString::fromUtf8(pencereler()[size_t(i)].ad) == QStringLiteral("Program Ayarları"))
            for (const QString& baslik : mnemonik_basliklari(w.get()))
                QVERIFY2(!kisayol::mnemonik_harfi(baslik).isEmpty() ||
                             baslik.indexOf(QRegularExpression(QStringLiteral("\\p{L}"))) < 0,
                         qPrintable(baslik));
    }

    // The dialogs shown and waited for inside a function.
    void acilan_dialoglar()
    {
        // Set by the helper while a dialog is open. A dialog that did not open would leave the
        // title of the one before, but then s is not empty and the check before the comparison
        // already fails.
        QString baslik;
        QStringList s = acilan_dialogun_sorunlari([] { kendi_sifresini_degistir(nullptr, QString()); }, &baslik);
        QVERIFY2(s.isEmpty(), qPrintable(s.join(QLatin1Char('\n'))));
        QCOMPARE(baslik, QStringLiteral("Şifre Değiştir"));
        s = acilan_dialogun_sorunlari([this] { yetki_ui::yonetici_onayi_al(nullptr, m_veri->veri(), true); }, &baslik);
        QVERIFY2(s.isEmpty(), qPrintable(s.join(QLatin1Char('\n'))));
        QCOMPARE(baslik, QString::fromUtf8(yetki::ONAY_BASLIGI));
    }

    void yardim_penceresi_data() { tablo_saglam_data(); }
    // For each window, in one go: the help window by "?" and by F1, then the tab order on every
    // page, then one Alt letter of a label. The order matters, since the later steps expect the
    // window to be visible with the help closed again.
    void yardim_penceresi()
    {
        QFETCH(int, i);
        Baslatici b;
        std::unique_ptr<QWidget> w(pencereler()[size_t(i)].yap(*m_veri, b));
        w->show();
        // Shortcuts are delivered to the active window only, so key presses wait for the
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QToolButton* soru = kisayol_dugmesi(w.get());
        QVERIFY(soru);
        QVERIFY(soru->isVisible());
        // In the top-right corner of the window.
        QVERIFY(soru->geometry().right() >= w->width() - 4);
        QVERIFY(soru->geometry().top() <= 4);
        for (int yol = 0; yol < 2; ++yol) {
            if (yol == 0)
                QTest::mouseClick(soru, Qt::LeftButton);
            else {
                // The help window of the first round took the activation; without getting it back
                // F1 would not reach w.
                w->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(w.get()));
                QTest::keyClick(w.get(), Qt::Key_F1);
            }
            // The help window is a child of w and is deleted after closing. The QPointer turns
            // null then, which the end of the round waits for before the next one looks for a new
            // window.
            QPointer<QDialog> d = w->findChild<QDialog*>(QStringLiteral("kisayollar_penceresi"));
            QVERIFY2(d, yol == 0 ? "?" : "F1");
            QTRY_VERIFY(d->isVisible());
            QCOMPARE(d->windowTitle(), QStringLiteral("Kısayollar"));
            auto* tablo = d->findChild<QTableWidget*>();
            const auto t = kurulu_kisayollar(w.get());
            const auto alt = alt_tuslari(w.get());
            // The table's keys, F1 last of them, then the Alt letters of the captions.
            QCOMPARE(tablo->rowCount(), int(t.size()) + alt.size());
            // Every window with a caption that has a letter shows Alt keys (a calendar of day
            // numbers and arrows has none).
            if (mnemonik_basliklari(w.get()).indexOf(QRegularExpression(QStringLiteral(".*\\p{L}.*"))) >= 0)
                QVERIFY(!alt.isEmpty());
            QCOMPARE(tablo->item(int(t.size()) - 1, 0)->text(), QStringLiteral("F1"));
            QCOMPARE(tablo->item(int(t.size()) - 1, 1)->text(), QStringLiteral("Kısayollar"));
            // The last row must hold the last Alt key, which together with the row count fixes
            // both ends of the Alt part.
            if (!alt.isEmpty())
                QCOMPARE(tablo->item(tablo->rowCount() - 1, 0)->text(), alt.back().first);
            QTest::keyClick(tablo, Qt::Key_Escape); // closes the help window, not the window under it
            QTRY_VERIFY(!d);
            QVERIFY(w->isVisible());
        }
        const QStringList sira = sekme_sirasi_sorunlari(w.get());
        QVERIFY2(sira.isEmpty(), qPrintable(sira.join(QLatin1Char('\n'))));
        // Every page of a tab widget in reading order too.
        for (QTabWidget* t : w->findChildren<QTabWidget*>()) {
            // Starts at 1, as the first page was covered by the check above.
            for (int s = 1; s < t->count(); ++s) {
                t->setCurrentIndex(s);
                // Lets the layout place the controls of the page just shown; the tab order is
                // judged by their positions.
                QCoreApplication::processEvents();
                const QStringList sayfa = sekme_sirasi_sorunlari(w.get());
                QVERIFY2(sayfa.isEmpty(),
                         qPrintable(t->tabText(s) + QLatin1Char('\n') + sayfa.join(QLatin1Char('\n'))));
            }
            // Back to the first page, so that the labels there have visible fields in the loop
            // below.
            t->setCurrentIndex(0);
        }
        // Alt and a label's letter put the focus into its field.
        for (QLabel* l : w->findChildren<QLabel*>()) {
            const QString h = kisayol::mnemonik_harfi(l->text());
            // Left out are labels without a letter or a field, fields that are hidden or disabled,
            // and letters beyond ASCII: keyClick gets the letter as a single char, and "Ş", code
            // 350, does not fit.
            if (h.isEmpty() || !l->buddy() || !l->buddy()->isVisible() || !l->buddy()->isEnabled() ||
                h.at(0).unicode() > 127)
                continue;
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            QTest::keyClick(w.get(), h.at(0).toLatin1(), Qt::AltModifier);
            QWidget* odak = QApplication::focusWidget();
            // In an editable combo box or a spin box the focus may sit on the inner line edit, so
            // a descendant of the field is accepted too.
            QVERIFY2(odak && (odak == l->buddy() || l->buddy()->isAncestorOf(odak)), qPrintable(l->text()));
            break;
        }
    }

    // Each window opens with the focus where its work starts.
    void odak_isin_basinda_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("alan"); // accessible name of the field that has the focus
        // nullptr means that no particular field is named; the test then applies only its general
        // rule about the kind of widget.
        const std::pair<const char*, const char*> beklenen[] = {{"Cari Hesap Takip", nullptr},
                                                                {"Tahsilat", nullptr},
                                                                {"Kasa Hareketi", nullptr},
                                                                {"Stok Kartları", nullptr},
                                                                {"Stok Bul", nullptr},
                                                                {"Satış İşlemi", "Stok Kodu"},
                                                                {"Kasa Raporu", nullptr},
                                                                {"Borçlu Cariler", nullptr},
                                                                {"Teklifler", nullptr},
                                                                {"Program Ayarları", "Şirket Adı:"},
                                                                {"Açılış Parolası", "Parola"},
                                                                {"Ekran Kilidi", "Program Şifresini Giriniz"},
                                                                {"Varsayılan Yazıcı", nullptr},
                                                                {"Yedekten Geri Yükle", "Yedek Dosyası"},
                                                                {"Vade Farkı", "Aylık Vade Farkı Oranı (%):"},
                                                                {"Veri Konumu", nullptr},
                                                                {"Kullanıcılar", "Kullanıcılar"},
                                                                {"Denetim İzi", "Başlangıç:"},
                                                                {"PDF Önizleme", nullptr}};
        // Looks each name up in pencereler(). The names are compared as QString, because == on two
        // const char* would compare addresses.
        for (auto [ad, alan] : beklenen)
            for (int i = 0; i < int(pencereler().size()); ++i)
                if (QString::fromUtf8(pencereler()[size_t(i)].ad) == QString::fromUtf8(ad))
                    QTest::newRow(ad) << i << QString::fromUtf8(alan ? alan : "");
    }
    void odak_isin_basinda()
    {
        QFETCH(int, i);
        QFETCH(QString, alan);
        Baslatici b;
        std::unique_ptr<QWidget> w(pencereler()[size_t(i)].yap(*m_veri, b));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QWidget* odak = QApplication::focusWidget();
        QVERIFY(odak);
        // Rules out that the focus still belongs to some other window.
        QCOMPARE(odak->window(), w.get());
        if (!alan.isEmpty())
            QCOMPARE(odak->accessibleName(), alan);
        // A field to type into, a list to pick from, a choice to make or a page to read; never a
        // button or a read-only field.
        auto* e = qobject_cast<QLineEdit*>(odak);
        // inherits() also accepts derived classes, so a table or list passes as a
        // QAbstractScrollArea. A line edit passes only if it can be written to; when the check
        // fails, the class name of the focused widget is printed.
        QVERIFY2(odak->inherits("QAbstractScrollArea") || odak->inherits("QComboBox") ||
                     odak->inherits("QAbstractSpinBox") || odak->inherits("QRadioButton") || (e && !e->isReadOnly()),
                 odak->metaObject()->className());
    }

    void ana_menu_f_tuslari()
    {
        Baslatici b;
        AnaMenuPenceresi w(b);
        const QStringList beklenen{"Cari Hesaplar (F2)", "Stok Kartları (F3)", "Borçlu Cariler (F4)",
                                   "Alacaklı Cariler (F6)", "Kasa Raporu (F8)"};
        // The tooltip is the button's name with its key in brackets. The same keys appear in the
        // installed table below, so changing a key means changing both lists.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w.dugme(i)->toolTip(), beklenen[i]);
        QCOMPARE(w.findChild<QToolButton*>(QStringLiteral("teklifler_dugmesi"))->toolTip(),
                 QStringLiteral("Teklifler (F7)"));
        QStringList tablo;
        // Key and name are joined into one text per row, so one comparison covers the keys, the
        // names and their order.
        for (const auto& t : kurulu_kisayollar(&w))
            tablo << kisayol::tus_metni(t.tus) + QLatin1Char(' ') + t.ad;
        QCOMPARE(tablo, (QStringList{"F2 Cari Hesaplar", "F3 Stok Kartları", "F4 Borçlu Cariler", "F6 Alacaklı Cariler",
                                     "F7 Teklifler", "F8 Kasa Raporu", "Ctrl+L Ekranı Kilitle", "F1 Kısayollar"}));
    }

    // Escape in a form with typed text asks, "Hayır" first; untouched it closes at once.
    void vazgecerken_sorar()
    {
        // A new window for each answer, since "Evet" closes it.
        for (bool cevap : {false, true}) {
            KasaHareketiPenceresi w(m_veri->veri());
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QVERIFY(w.tutar_alani()->hasFocus());
            QTest::keyClicks(w.tutar_alani(), QStringLiteral("125"));
            // Emptied before the key press, so son() can only be the question that this Escape
            // raises.
            m_kayit.temizle();
            m_kayit.soru_cevaplari = {cevap};
            QTest::keyClick(w.tutar_alani(), Qt::Key_Escape);
            QVERIFY(m_kayit.son());
            QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Soru);
            QCOMPARE(m_kayit.son()->metin, QStringLiteral("Kaydedilmemiş değişiklikler var. Çıkılsın mı?"));
            QVERIFY(m_kayit.son()->varsayilan_hayir);
            // "Hayır" (false) leaves the window open and "Evet" (true) closes it; the typed 125 is
            // in the field either way.
            QCOMPARE(w.isVisible(), !cevap);
            QCOMPARE(w.tutar_alani()->text(), QStringLiteral("125"));
        }
        // The counterpart with nothing typed: no request may be recorded.
        KasaHareketiPenceresi w(m_veri->veri());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        m_kayit.temizle();
        QTest::keyClick(w.tutar_alani(), Qt::Key_Escape);
        QVERIFY(m_kayit.istekler.empty());
        QVERIFY(!w.isVisible());
    }

    // The card windows: Escape leaves a card being typed into, asking first ("Hayır" the default),
    // and closes the window when nothing is being edited.
    void kart_pencerelerinde_escape()
    {
        // Queues one answer, presses Escape in the field and checks that the question came with
        // "Hayır" as default. What happens to the card afterwards differs by case and is checked
        // by the caller.
        const auto sorar = [this](QWidget* alan, bool cevap) {
            m_kayit.temizle();
            m_kayit.soru_cevaplari = {cevap};
            QTest::keyClick(alan, Qt::Key_Escape);
            QVERIFY(m_kayit.son());
            QCOMPARE(m_kayit.son()->metin, QStringLiteral("Kaydedilmemiş değişiklikler var. Çıkılsın mı?"));
            QVERIFY(m_kayit.son()->varsayilan_hayir);
        };
        {
            CariHesapPenceresi w(m_veri->veri(), m_veri->veri());
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QLineEdit* unvan = w.alan(1);
            unvan->setFocus();
            QTest::keyClicks(unvan, QStringLiteral("Ayse"));
            sorar(unvan, false);
            QVERIFY(w.isVisible());
            QCOMPARE(unvan->text(), QStringLiteral("Ayse"));
            // On a new card "Evet" gives up the text, not the window: the form is empty again and
            // still in the Yeni mode.
            sorar(unvan, true);
            QVERIFY(w.isVisible());
            QVERIFY(unvan->text().isEmpty()); // an empty new card
            QCOMPARE(w.mod(), cari::PencereModu::Yeni);
            // A saved card, then edited: Escape brings the card back as saved.
            QTest::keyClicks(unvan, QStringLiteral("Ayse"));
            w.kaydet();
            QCOMPARE(w.mod(), cari::PencereModu::Goruntule);
            w.duzenle();
            unvan->setFocus();
            // The text becomes "Ayse Y" in the field only. After "Evet" the saved "Ayse" has to be
            // back, in the viewing mode.
            QTest::keyClicks(unvan, QStringLiteral(" Y"));
            sorar(unvan, true);
            QCOMPARE(w.mod(), cari::PencereModu::Goruntule);
            QCOMPARE(unvan->text(), QStringLiteral("Ayse"));
            // Editing with nothing typed leaves without a question; then the window closes.
            w.duzenle();
            m_kayit.temizle();
            QTest::keyClick(unvan, Qt::Key_Escape);
            QCOMPARE(w.mod(), cari::PencereModu::Goruntule);
            QVERIFY(w.isVisible());
            // The second Escape: the first one only left the editing mode. The recorder was
            // emptied before both, so the empty list below says that neither of them asked.
            QTest::keyClick(unvan, Qt::Key_Escape);
            QVERIFY(m_kayit.istekler.empty());
            QVERIFY(!w.isVisible());
        }
        {
            StokKartlariPenceresi w(m_veri->yol(QStringLiteral("stok_verileri.json")));
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::qWait(20); // the window fills its form after it is shown
            w.kod()->setFocus();
            QTest::keyClicks(w.kod(), QStringLiteral("K9"));
            // The stock cards follow the same course: "Hayır" keeps the code K9, "Evet" clears it,
            // and the next Escape finds nothing typed and closes without a question.
            sorar(w.kod(), false);
            QVERIFY(w.isVisible());
            QCOMPARE(w.kod()->text(), QStringLiteral("K9"));
            sorar(w.kod(), true);
            QVERIFY(w.isVisible());
            QVERIFY(w.kod()->text().isEmpty());
            m_kayit.temizle();
            QTest::keyClick(w.kod(), Qt::Key_Escape);
            QVERIFY(m_kayit.istekler.empty());
            QVERIFY(!w.isVisible());
        }
    }

    // Escape after typing: a form asks ("Hayır" first) and stays on "Hayır"; a dialog that keeps
    // nothing closes at once; the lock never closes.
    void escape_yazdiktan_sonra_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("alan"); // accessible name of the field typed into
        QTest::addColumn<bool>("sorar");
        QTest::addColumn<bool>("kapanir");
        // sorar tells whether the first Escape raises the question. kapanir is the state at the
        // very end, which for the asking forms means after a second Escape answered with "Evet".
        const struct
        {
            const char *pencere, *alan;
            bool sorar, kapanir;
        } satirlar[] = {
            {"Program Ayarları", "Yetkili Kişi:", true, true},
            {"Vade Farkı", "Aylık Vade Farkı Oranı (%):", true, true},
            {"Kullanıcılar", "Ad Soyad:", true, true},
            {"Yedekten Geri Yükle", "Yedek Dosyası", false, true},
            {"Açılış Parolası", "Parola", false, true},
            {"Denetim İzi", "Kullanıcı:", false, true},
            {"Ekran Kilidi", "Program Şifresini Giriniz", false, false},
        };
        for (const auto& r : satirlar)
            for (int i = 0; i < int(pencereler().size()); ++i)
                if (QString::fromUtf8(pencereler()[size_t(i)].ad) == QString::fromUtf8(r.pencere))
                    QTest::newRow(r.pencere) << i << QString::fromUtf8(r.alan) << r.sorar << r.kapanir;
    }
    void escape_yazdiktan_sonra()
    {
        QFETCH(int, i);
        QFETCH(QString, alan);
        QFETCH(bool, sorar);
        QFETCH(bool, kapanir);
        Baslatici b;
        std::unique_ptr<QWidget> w(pencereler()[size_t(i)].yap(*m_veri, b));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QLineEdit* e = nullptr;
        // The field is found by its accessible name, and a later match replaces an earlier one. A
        // name without a field leaves e null and fails the next check.
        for (QLineEdit* l : w->findChildren<QLineEdit*>())
            if (l->accessibleName() == alan)
                e = l;
        QVERIFY(e);
        e->setFocus();
        // A digit fits the percentage field as well as the name and password fields, so one text
        // serves all rows.
        QTest::keyClicks(e, QStringLiteral("7"));
        m_kayit.temizle();
        // Answers are used up in order: the first Escape gets "Hayır", the second "Evet". Forms
        // that do not ask leave both unused.
        m_kayit.soru_cevaplari = {false, true};
        QTest::keyClick(e, Qt::Key_Escape);
        if (sorar) {
            QCOMPARE(m_kayit.istekler.size(), size_t(1));
            QCOMPARE(m_kayit.son()->metin, QStringLiteral("Kaydedilmemiş değişiklikler var. Çıkılsın mı?"));
            QVERIFY(m_kayit.son()->varsayilan_hayir);
            QVERIFY(w->isVisible());
            QTest::keyClick(e, Qt::Key_Escape); // "Evet"
        } else {
            QVERIFY(m_kayit.istekler.empty());
        }
        // The lock expects false here: it neither asks nor closes.
        QCOMPARE(!w->isVisible(), kapanir);
    }

    // The date picker by keyboard: it opens on the field's day; Up and Down go by weeks, Page Up
    // and Down by months (turning the month), Home to today, never past it; Enter takes the day.
    void tarih_secici_tuslari()
    {
        QLineEdit alan;
        alan.setText(QStringLiteral("15.02.2025"));
        // The second argument is the day taken as today, which is also the last day that can be
        // chosen. With a given date the steps below do not depend on the day the test is run.
        auto* t = new TarihSec(&alan, QDate(2025, 3, 10));
        // The picker deletes itself when it is finished, so it is watched and not owned.
        QPointer<TarihSec> p = t;
        t->show();
        QVERIFY(QTest::qWaitForWindowActive(t));
        const auto odakta = [&] { return t->odaktaki_gun(); };
        QCOMPARE(odakta(), QDate(2025, 2, 15));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t->gun_dugmesi(15)));
        // February 2025 has 28 days, so 22 February plus a week is 1 March. Page Down from 2 March
        // would reach 2 April, past the limit, and stops at 10 March; Down from there would be 17
        // March and stays where it is. Page Up from 3 March keeps the day and gives 3 February.
        const std::pair<Qt::Key, QDate> adimlar[] = {
            {Qt::Key_Down, QDate(2025, 2, 22)},   {Qt::Key_Down, QDate(2025, 3, 1)},
            {Qt::Key_Right, QDate(2025, 3, 2)},   {Qt::Key_PageDown, QDate(2025, 3, 10)},
            {Qt::Key_Up, QDate(2025, 3, 3)},      {Qt::Key_PageUp, QDate(2025, 2, 3)},
            {Qt::Key_Home, QDate(2025, 3, 10)},   {Qt::Key_Down, QDate(2025, 3, 10)},
            {Qt::Key_PageUp, QDate(2025, 2, 10)},
        };
        for (const auto& [tus, gun] : adimlar) {
            // The widget with the focus is asked for again at each step, because the focus moves
            // from one day button to another.
            QTest::keyClick(QApplication::focusWidget(), tus);
            QCOMPARE(odakta(), gun);
            // The month on display is given as its first day, so 22 February must show 1 February.
            // This proves that the page turns together with the focused day.
            QCOMPARE(t->gosterilen_ay(), QDate(gun.year(), gun.month(), 1));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Enter writes the day reached by the last step, 10 February, as day.month.year with
        // leading zeros.
        QCOMPARE(alan.text(), QStringLiteral("10.02.2025"));
        QTRY_VERIFY(!p);
        // Escape leaves the field as it was.
        t = new TarihSec(&alan, QDate(2025, 3, 10));
        p = t;
        t->show();
        QVERIFY(QTest::qWaitForWindowActive(t));
        // Down moves the focus to 17 February; since Escape follows, the field must still hold the
        // 10th.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!p);
        QCOMPARE(alan.text(), QStringLiteral("10.02.2025"));
    }

    // The settings: what the file holds is not typing; a typed change asks ("Hayır" first), a
    // saved one no longer does; Alt and a tab's letter shows that page.
    void ayarlar_klavyeyle()
    {
        // Each call makes a new window and fills it from the settings as they are stored at that
        // time.
        const auto ac = [] {
            auto* d = new AyarlarPenceresi;
            d->formu_goster(settings_form::formu_doldur(settings::varsayilanlarla_ayarlari_oku()), false);
            d->show();
            return d;
        };
        std::unique_ptr<AyarlarPenceresi> d(ac());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Filling the form from the file must not count as a change, so this Escape may not ask.
        QVERIFY(m_kayit.istekler.empty());
        QVERIFY(!d->isVisible());
        d.reset(ac());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        // Taken from the focus and not searched for, so the name compared below also proves where
        // the window starts.
        auto* unvan = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(unvan);
        QCOMPARE(unvan->accessibleName(), QStringLiteral("Şirket Adı:"));
        for (int i = 0; i < d->sekmeler()->count(); ++i) {
            const QString h = kisayol::mnemonik_harfi(d->sekmeler()->tabText(i));
            QVERIFY2(!h.isEmpty(), qPrintable(d->sekmeler()->tabText(i)));
            // The first page is open already and its key would show nothing. Its letter has been
            // checked above all the same.
            if (i == 0)
                continue;
            // Qt's key codes for letters equal the codes of their capitals, so the letter can be
            // turned into a key by a cast.
            QTest::keyClick(d.get(), Qt::Key(h.at(0).unicode()), Qt::AltModifier);
            QCOMPARE(d->sekmeler()->currentIndex(), i);
        }
        // The loop ended on the last page; the name field has to be visible again before it can
        // take the focus.
        d->sekmeler()->setCurrentIndex(0);
        unvan->setFocus();
        QTest::keyClicks(unvan, QStringLiteral("Renk"));
        m_kayit.soru_cevaplari = {false};
        QTest::keyClick(unvan, Qt::Key_Escape);
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Kaydedilmemiş değişiklikler var. Çıkılsın mı?"));
        QVERIFY(m_kayit.son()->varsayilan_hayir);
        QVERIFY(d->isVisible());
        // Saving makes the present contents the new starting point: the Escape after it closes
        // without a question although "Renk" was typed.
        QTest::keyClick(unvan, Qt::Key_S, Qt::ControlModifier); // "Ayarları Kaydet"
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Ayarlar kaydedildi."));
        m_kayit.temizle();
        QTest::keyClick(unvan, Qt::Key_Escape);
        QVERIFY(m_kayit.istekler.empty());
        QVERIFY(!d->isVisible());
    }

    // The lock: no key leaves it; Ctrl+I tells the hint.
    void kilit_klavyeyle()
    {
        EkranKilidi k(nullptr, QString());
        // The lock is on the stack here, so it must not delete itself when closed.
        k.setAttribute(Qt::WA_DeleteOnClose, false);
        k.show();
        QVERIFY(QTest::qWaitForWindowActive(&k));
        QVERIFY(k.alan()->hasFocus());
        QTest::keyClick(k.alan(), Qt::Key_Escape);
        QVERIFY(k.isVisible());
        QTest::keyClick(k.alan(), Qt::Key_I, Qt::ControlModifier);
        QVERIFY(m_kayit.son());
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Şifre İpucu"));
    }

    // The About window's addresses are texts to click: Alt and their letter opens them.
    void hakkinda_klavyeyle()
    {
        QStringList acilan;
        // Puts a collector in place of whatever opens addresses, so nothing is started during the
        // test. Returning true reports each address as opened.
        about_ui::acici_kur([&acilan](const QString& a) {
            acilan << a;
            return true;
        });
        HakkindaPenceresi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The order of the keys decides the order in acilan: Alt+W must give the web address at 0
        // and Alt+E the mail address at 1. What Alt+C opens is only counted.
        for (Qt::Key tus : {Qt::Key_W, Qt::Key_E, Qt::Key_C})
            QTest::keyClick(&w, tus, Qt::AltModifier);
        // Taken out before the checks: the collector refers to the local acilan, and a failed
        // check would return with it still installed.
        about_ui::acici_kur({});
        QCOMPARE(acilan.size(), 3);
        QVERIFY(acilan[0].startsWith(QStringLiteral("http")));
        QVERIFY(acilan[1].startsWith(QStringLiteral("mailto:")));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // The stock cards and the quotes open in the middle of the screen, as the other windows.
    void ortada_acilir_data()
    {
        QTest::addColumn<int>("i");
        for (const char* ad : {"Stok Kartları", "Teklifler", "Cari Hesap Takip"})
            for (int i = 0; i < int(pencereler().size()); ++i)
                if (QString::fromUtf8(pencereler()[size_t(i)].ad) == QString::fromUtf8(ad))
                    QTest::newRow(ad) << i;
    }
    void ortada_acilir()
    {
        QFETCH(int, i);
        Baslatici b;
        std::unique_ptr<QWidget> w(pencereler()[size_t(i)].yap(*m_veri, b));
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        // The window is not shown, so its position must already be set when the maker returns. The
        // two centres may differ by 2 pixels across and by 40 up or down.
        const QPoint fark = w->geometry().center() - ekran.center();
        QVERIFY2(std::abs(fark.x()) <= 2 && std::abs(fark.y()) <= 40,
                 qPrintable(QStringLiteral("%1,%2").arg(fark.x()).arg(fark.y())));
    }

    // The reading-order check itself: a row of two fields and one below; Tab from right to left
    // or back up is reported, a second column to the right is not.
    void sekme_sirasi_denetimi()
    {
        QWidget w;
        auto* g = new QGridLayout(&w);
        QLineEdit* e[4];
        for (int i = 0; i < 4; ++i) {
            e[i] = new QLineEdit(&w);
            e[i]->setAccessibleName(QString::number(i));
            // i / 2 is the row and i % 2 the column: fields 0 and 1 are above, 2 and 3 below. The
            // tab order first follows creation, 0 1 2 3, which is also the reading order.
            g->addWidget(e[i], i / 2, i % 2);
        }
        w.show();
        // The check compares positions on the screen, so the layout must have been applied; the
        // focus is not needed here.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(sekme_sirasi_sorunlari(&w).isEmpty());
        // The order becomes 1 0 2 3. Only the step from 1 to 0 goes back, and the comparison
        // demands exactly that one report.
        QWidget::setTabOrder(e[1], e[0]); // 1 → 0 on one row
        QCOMPARE(sekme_sirasi_sorunlari(&w), QStringList{QStringLiteral("Sekme sırası geri gidiyor: \"1\" → \"0\"")});
        // Down the left column, then the right one: a column to the right is read after.
        QWidget::setTabOrder(e[0], e[2]);
        QWidget::setTabOrder(e[2], e[1]);
        QWidget::setTabOrder(e[1], e[3]);
        QVERIFY2(sekme_sirasi_sorunlari(&w).isEmpty(), qPrintable(sekme_sirasi_sorunlari(&w).join(QLatin1Char('\n'))));
        QWidget::setTabOrder(e[3], e[1]); // 0 2 3 1: back up the right column
        QCOMPARE(sekme_sirasi_sorunlari(&w), QStringList{QStringLiteral("Sekme sırası geri gidiyor: \"3\" → \"1\"")});
    }

    // A small form dialog: what was there when it opened is not "typed"; a typed code is.
    void form_dialogu_sorar()
    {
        StokGirisDialogu d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.kod()->setFocus();
        QTest::keyClicks(d.kod(), QStringLiteral("K9"));
        m_kayit.soru_cevaplari = {false};
        QTest::keyClick(d.kod(), Qt::Key_Escape);
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
        QVERIFY(m_kayit.son()->varsayilan_hayir);
        QVERIFY(d.isVisible());
        // "Changed" is judged by comparing with the contents at opening, not by whether a key was
        // ever pressed. With the code emptied again the dialog is as it was, and the count of
        // requests stays at 1.
        d.kod()->clear(); // back as it was: closes without asking
        QTest::keyClick(d.kod(), Qt::Key_Escape);
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

  private:
    // Made anew in init() and released in cleanup(); the slots only borrow it.
    std::unique_ptr<test_support::GeciciVeri> m_veri;
    ui_hooks::Kaydedici m_kayit;
};

QTEST_MAIN(TstUiKisayollar)
#include "tst_ui_kisayollar.moc"
