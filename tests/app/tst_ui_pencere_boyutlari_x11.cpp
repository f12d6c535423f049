// Every window of the program at its default size on a real X server: none wider than 1024 or
// taller than 740 pixels, so each fits a 1280 x 800 screen with room for the taskbar, and the
// cash report keeps to its 980 x 600. The windows whose layout changed are also read through
// the accessibility tree assistive technology sees (AT-SPI takes it from there): every input
// carries a name, every button a caption.
#include "accounts/ui/cari_hesap_penceresi.h"
#include "accounts/ui/kasa_hareketi_penceresi.h"
#include "accounts/ui/tahsilat_penceresi.h"
#include "app/ui/acilis_parolasi.h"
#include "app/ui/ayarlar_penceresi.h"
#include "app/ui/hakkinda_penceresi.h"
#include "app/ui/varsayilan_yazici_penceresi.h"
#include "backup/ui/geri_yukle_penceresi.h"
#include "backup/ui/yedekleme_penceresi.h"
#include "common/paths.h"
#include "common/ui/pdf_gosterici.h"
#include "common/ui/tarih_alani.h"
#include "quotes/ui/teklif_formu_penceresi.h"
#include "quotes/ui/teklif_satir_dialoglari.h"
#include "quotes/ui/teklif_uretim_tanimlari_penceresi.h"
#include "quotes/ui/teklifler_penceresi.h"
#include "reports/kasa_raporu.h"
#include "reports/ui/borc_alacak_penceresi.h"
#include "reports/ui/cari_kartlar_penceresi.h"
#include "reports/ui/kasa_raporu_penceresi.h"
#include "sales/ui/makbuz_penceresi.h"
#include "sales/ui/onizleme_yazdir_penceresi.h"
#include "sales/ui/satir_duzenleyici.h"
#include "sales/ui/satis_penceresi.h"
#include "statement/ui/ekstre_penceresi.h"
#include "stock/ui/stok_giris_dialogu.h"
#include "stock/ui/stok_kartlari_penceresi.h"
#include "stock/ui/stok_secici.h"
#include "test_support.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScreen>
#include <QTimeEdit>
#include <QtTest>
#include <functional>
#include <memory>

using test_support::GeciciVeri;
using Yapici = std::function<QWidget*()>;
// addColumn and QFETCH carry values through Qt's meta-type system, which has to know this
// std::function type before it can be a column.
Q_DECLARE_METATYPE(Yapici)

namespace {

constexpr int EN_GENIS = 1024, EN_YUKSEK = 740;

// One cash collection for CARI00001, the same code as the account written in initTestCase(), so
// the windows opened for that account find matching data. Amounts are stored as formatted text
// with a decimal comma.
const char* HAREKETLER = R"([
 {"cari_kodu": "CARI00001", "grup": "Nakit", "unvan": "Ayşe Yılmaz", "tarih": "07.03.2025 09:30:00",
  "islem_tipi": "TAHSİLAT", "odeme_sekli": "Nakit", "belge_no": "T-00001", "aciklama": "",
  "borc": "0,00 TL", "alacak": "250,00 TL"}])";

// The names of the inputs and buttons of `w` that assistive technology reads as empty.
QStringList adsizlar(QWidget* w)
{
    QStringList l;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether `c` would show if `w` did, so controls on a tab page that
        // isn't current are passed over. A caller has to bring each page to the front and call
        // again.
        if (!c->isVisibleTo(w))
            continue;
        // The base classes cover the derived controls: date and time fields are spin boxes to Qt,
        // and check boxes and tool buttons are abstract buttons.
        const bool girdi = qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                           qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QAbstractButton*>(c);
        // The line edit inside an editable combo box or a spin box is named by its owner.
        if (!girdi || qobject_cast<QComboBox*>(c->parentWidget()) || qobject_cast<QAbstractSpinBox*>(c->parentWidget()))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
        // A control without an accessible interface counts as unnamed, and so does a name made of
        // spaces. The entry joins class and object name, for example "QLineEdit/tutar", so that
        // the control can be found.
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            l << QString::fromLatin1(c->metaObject()->className()) + "/" + c->objectName();
    }
    return l;
}

} // namespace

// The data folder, the sample PDF and the message recorder are set up once and shared by all rows,
// while each window is built, checked and destroyed within its own row.
class TstUiPencereBoyutlariX11 : public QObject
{
    Q_OBJECT
  private slots:
    // QtTest calls this before the data function below, which already reads the folder and the PDF
    // path when it builds its rows.
    void initTestCase()
    {
        m_veri = std::make_unique<GeciciVeri>();
        m_veri->yaz("cari_hesaplar.json",
                    R"([{"cari_kodu": "CARI00001", "unvan": "Ayşe Yılmaz", "musteri_grubu": "Nakit"}])");
        m_veri->yaz("cari_hareketler.json", HAREKETLER);
        m_veri->yaz("stok_verileri.json", "[]");
        m_kayit.kur();
        m_pdf = m_veri->kok() + "/ornek.pdf";
        // Produces the file that the PDF preview row opens. If this fails, QtTest runs none of the
        // test functions, so a missing PDF can't pass for a window fault.
        QVERIFY(rapor::kasa_pdf(m_pdf, {}, rapor::bos_alt_bilgi(), "F", QDateTime::currentDateTime()).ok());
    }

    // Each row holds a factory instead of a finished window, so a window comes into being only
    // when its row runs and no two rows have theirs open together.
    void varsayilan_boyutta_sigar_data()
    {
        QTest::addColumn<Yapici>("yap");
        QTest::addColumn<bool>("erisim"); // read through the accessibility tree too
        // The factories capture these strings by value. They run after this function has returned,
        // when references to its locals would dangle.
        const QString v = m_veri->veri();
        const QString stok = m_veri->yol("stok_verileri.json");
        const QString pdf = m_pdf;
        // Adds one row. Leaving `erisim` out limits the row to the size checks; true adds the
        // search for unnamed controls.
        auto satir = [](const char* ad, Yapici f, bool erisim = false) { QTest::newRow(ad) << f << erisim; };
        satir(
            "Cari Hesap Takip", [v] { return new CariHesapPenceresi(v, v); }, true);
        satir(
            "TAHSİLAT İŞLEMİ",
            [v] { return new TahsilatPenceresi(nullptr, v, "CARI00001", "Nakit", "Ayşe", "T-00001"); }, true);
        satir(
            "Kasa Hareketi", [v] { return new KasaHareketiPenceresi(v); }, true);
        satir(
            "Hesap Ekstresi",
            [v] {
                return new EkstrePenceresi(v, {"CARI00001", "Ayşe Yılmaz", "Nakit"}, paths::img_dir());
            },
            true);
        satir("Stok Kartları", [stok] { return new StokKartlariPenceresi(stok); });
        satir("Stok Girişi", [] { return new StokGirisDialogu(); });
        satir("Stok Seçici", [stok] { return new StokSecici(nullptr, stok); });
        satir("Satış", [v] { return new SatisPenceresi({"CARI00001", "Ayşe Yılmaz", "Nakit", "0,00"}, v); });
        satir(
            "Satır Düzenle", [] { return new SatirDuzenleyici(satis::Satir{}); }, true);
        satir("Yazdır", [] {
            // Takes the place of both callbacks the window needs and reports success with an empty
            // string, so the row needs no real document.
            auto u = [](const QString&, const QString&) { return Sonuclu<QString>::tamam(QString()); };
            return new OnizlemeYazdirPenceresi(nullptr, "SN000001", "satisfis", u, u);
        });
        satir("Tahsilat Makbuzu", [v] {
            return new MakbuzPenceresi(nullptr, v, "CARI00001", "Nakit", "Ayşe", "250,00 TL", "T-00001",
                                       satis::FirmaBilgisi{}, satis::TahsilatHareketi{});
        });
        satir(
            "PDF Önizleme", [pdf] { return new PdfOnizlemePenceresi(pdf); }, true);
        satir("Borçlu Cariler", [v] { return new BorcAlacakPenceresi(rapor::BorcAlacakModu::Borclu, v, nullptr); });
        satir("Borçlu Önizleme", [] {
            return new BorcAlacakOnizleme(rapor::BorcAlacakModu::Borclu, {}, QStringLiteral("0,00 TL"), nullptr);
        });
        satir("Cari Kartlar Listesi", [v] { return new CariKartlarPenceresi(v, nullptr); });
        satir(
            "Kasa Raporu", [v] { return new KasaRaporuPenceresi(v, nullptr); }, true);
        satir(
            "Program Ayarları", [] { return new AyarlarPenceresi(); }, true);
        satir("Yedekleme", [] { return new YedeklemePenceresi(); });
        satir(
            "Yedekten Geri Yükle", [] { return new GeriYuklePenceresi({}, {}); }, true);
        satir("Hakkında", [] { return new HakkindaPenceresi(); });
        satir("Destek", [] { return new DestekPenceresi(); });
        satir("Açılış Parolası", [] { return new AcilisParolasi(); });
        satir("Üretim Tanımları", [v] { return new UretimTanimlariPenceresi(v); });
        satir("Teklifler", [v] { return new TekliflerPenceresi(v); });
        satir("Teklif", [v] { return new TeklifFormu(v, QString()); });
        satir("İş Satırı", [] { return new IsSatiriDialogu({}, Decimal(), nullptr); });
        // The callback claims success without doing anything, so the row can't change the
        // machine's default printer.
        satir("Varsayılan Yazıcı", [] {
            return new VarsayilanYaziciPenceresi({"P1", "P2"}, "P1",
                                                 [](const std::string&, std::string*) { return true; });
        });
    }
    void varsayilan_boyutta_sigar()
    {
        QFETCH(Yapici, yap);
        QFETCH(bool, erisim);
        // Owns the window returned by the factory, so it is also destroyed when a QVERIFY below
        // fails and returns early.
        std::unique_ptr<QWidget> w(yap());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Under X11 the window manager may add its frame a little after the window is exposed.
        // Without this pause the frame size could still lack the title bar and borders.
        QTest::qWait(50);
        // frameGeometry() includes the title bar and borders, which take up screen space too, so
        // the limits apply to the whole frame.
        const QSize s = w->frameGeometry().size();
        // Logged for rows that pass as well, which shows how much room a window has left before it
        // reaches a limit.
        qInfo("%s: %d x %d, needs %d x %d", qPrintable(w->windowTitle()), s.width(), s.height(),
              w->minimumSizeHint().width(), w->minimumSizeHint().height());
        QVERIFY2(s.width() <= EN_GENIS && s.height() <= EN_YUKSEK,
                 qPrintable(QStringLiteral("%1: %2 x %3").arg(w->windowTitle()).arg(s.width()).arg(s.height())));
        // What the layout needs fits the default size: no control is pushed out of sight.
        const QSize en_az = w->minimumSizeHint();
        // Compares with the inner size, since a layout can't use the frame. A window 900 wide
        // whose layout needs 950 stays under 1024 and still fails here.
        QVERIFY2(en_az.width() <= w->width() && en_az.height() <= w->height(),
                 qPrintable(
                     QStringLiteral("%1 needs %2 x %3").arg(w->windowTitle()).arg(en_az.width()).arg(en_az.height())));
        // Every date field takes a whole typed date ("01.01.2025"), as TarihAlani does.
        for (QDateEdit* e : w->findChildren<QDateEdit*>())
            if (!qobject_cast<QTimeEdit*>(e))
                QVERIFY2(qobject_cast<TarihAlani*>(e),
                         qPrintable(w->windowTitle() + QStringLiteral(": ") + e->accessibleName()));
        // Screenshots are saved only when this variable names a folder, one PNG per row, named
        // after the row. The folder must exist already, as save() doesn't create it. The picture
        // is taken before the pages are switched, so it shows the page the window opens with.
        const QByteArray klasor = qgetenv("MIZANOR_EKRAN_GORUNTUSU");
        if (!klasor.isEmpty())
            w->grab().save(QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(klasor), QTest::currentDataTag()));
        if (erisim) {
            // A dialog with pages: every page as a reader would walk it.
            const QList<QTabWidget*> sekmeler = w->findChildren<QTabWidget*>();
            // A window without tabs gets a single pass with no switching. Where there are several
            // tab widgets, the first one found sets the number of passes.
            const int sayfa = sekmeler.isEmpty() ? 1 : sekmeler.first()->count();
            for (int i = 0; i < sayfa; ++i) {
                if (!sekmeler.isEmpty())
                    sekmeler.first()->setCurrentIndex(i);
                // The page was made current just before, so its controls now pass the visibility
                // test in adsizlar(). A single unnamed control makes the lists differ.
                QCOMPARE(adsizlar(w.get()), QStringList());
            }
        }
    }

    void kasa_raporu_980_piksel()
    {
        KasaRaporuPenceresi w(m_veri->veri(), nullptr);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // size() leaves the frame out, so 980 x 600 is the inner area here, unlike the frame size
        // measured in the test above.
        QCOMPARE(w.size(), QSize(980, 600));
        // Every command and the "Kasa:" total lie inside the window.
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (!c->isVisible())
                continue;
            // A widget's position is relative to its parent, so it is mapped to window coordinates
            // first. A control at (10, 5) in a panel at (900, 560) starts at (910, 565); at 60
            // pixels wide it ends at 970 and fits, at 80 it would reach 990 and fail.
            const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
            QVERIFY2(w.rect().contains(r),
                     qPrintable(c->metaObject()->className() + QStringLiteral(" ") + c->accessibleName()));
        }
        // Reads the total as a screen reader would. It is expected to be zero although the shared
        // data holds a collection of 250,00 TL dated 07.03.2025, so the window on opening doesn't
        // count that row.
        QAccessibleInterface* kasa = QAccessible::queryAccessibleInterface(w.alt_etiket(4));
        QCOMPARE(kasa->text(QAccessible::Name), QStringLiteral("Kasa: 0,00 TL"));
    }

    // Runs after the last test, when the windows that used the folder have already been destroyed
    // by their own test functions.
    void cleanupTestCase() { m_veri.reset(); }

  private:
    // A pointer so that initTestCase() can create the folder and cleanupTestCase() release it,
    // instead of both being tied to the life of the test object.
    std::unique_ptr<GeciciVeri> m_veri;
    ui_hooks::Kaydedici m_kayit;
    QString m_pdf;
};

QTEST_MAIN(TstUiPencereBoyutlariX11)
#include "tst_ui_pencere_boyutlari_x11.moc"
