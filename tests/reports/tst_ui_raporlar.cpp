// The report windows offscreen through the ui_hooks recorder and the printing seam: what they
// show, the save dialogs' proposed names and filters, the messages, and where a print goes.
#include "reports/ui/borc_alacak_penceresi.h"
#include "reports/ui/cari_kartlar_penceresi.h"
#include "reports/ui/kasa_raporu_penceresi.h"
#include "reports/ui/rapor_factory.h"
#include "reports/ui/rapor_ortak_ui.h"
#include "reports/ui/tarih_sec.h"
#include "test_support.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using test_support::GeciciVeri;

namespace {

// The path is built from MIZANOR_SOURCE_DIR when the test is compiled, so the data files are read
// from the source tree whatever directory the test runs in. QLatin1String limits the names to
// plain Latin-1 characters.
QByteArray fixture(const char* ad)
{
    return test_support::dosya_oku(QStringLiteral(MIZANOR_SOURCE_DIR "/tests/reports/veri/") + QLatin1String(ad));
}

// Joins title and text of the last recorded request with a slash, so one comparison checks both.
// With nothing recorded it gives an empty string, so a missing message fails the comparison
// instead of dereferencing null.
QString mesaj(const ui_hooks::Kaydedici& k)
{
    return k.son() ? k.son()->baslik + "/" + k.son()->metin : QString();
}

// Records where the windows send their PDFs instead of reaching the system's printers.
struct SahteYazdirma
{
    // Member initialisers run before the constructor body, so this copies the original hooks
    // before they are replaced. It has to stay a copy: a reference would see the replacements and
    // leave nothing to restore.
    rapor_ui::Yazdirma eski = rapor_ui::yazdirma();
    QStringList yazdirilan; // "printer|file"
    QStringList gosterilen;
    // Both flags are read when a hook is called, not when it is installed, so a test can change
    // the outcome halfway through.
    bool yazdirma_basarili = true;
    bool gosterme_basarili = true;
    // The printer that yazici_sec hands back. An empty string stands for a cancelled choice.
    QString secilen = QStringLiteral("P1");
    // The hooks capture this, so the object must stay where it was built for as long as they are
    // installed.
    SahteYazdirma()
    {
        rapor_ui::Yazdirma& y = rapor_ui::yazdirma();
        y.yazicilar = [] { return std::vector<std::string>{"A", "B"}; };
        y.varsayilan_yazici = [] { return std::string("B"); };
        // The attempt is recorded before the result is decided, so a failed print also appears in
        // yazdirilan. The reason is written only on failure and only if the caller passed
        // somewhere to put it.
        y.yazdir = [this](const std::string& pdf, const std::string& yazici, std::string* hata) {
            yazdirilan << QString::fromStdString(yazici) + "|" + QString::fromStdString(pdf);
            if (!yazdirma_basarili && hata)
                *hata = "yazıcı kapalı";
            return yazdirma_basarili;
        };
        y.goster = [this](const std::string& pdf, std::string*) {
            gosterilen << QString::fromStdString(pdf);
            return gosterme_basarili;
        };
        // Always returning false sends the cash report on to yazici_sec, which is how its print
        // ends up on P1.
        y.yazdirma_dialogu = [](const std::string&, std::string*) { return false; };
        // This copies the hook assigned just above, so it must come after it. Files shown through
        // either hook land in gosterilen.
        y.kart_listesi_goster = y.goster;
        // The output is written even when the choice counts as cancelled; the return value is what
        // tells the two apart.
        y.yazici_sec = [this](QWidget*, QString* yazici) {
            *yazici = secilen;
            return !secilen.isEmpty();
        };
    }
    // The hooks are global. Left in place, they would point into a destroyed object when the next
    // test prints.
    ~SahteYazdirma() { rapor_ui::yazdirma() = eski; }
};

// Collects one column from top to bottom. QStringList::value gives an empty string for a row that
// is too short, so a missing cell shows up as a difference in the comparison rather than an
// out-of-range access.
QStringList sutun(const rapor::Tablo& t, int c)
{
    QStringList l;
    for (const QStringList& s : t)
        l << s.value(c);
    return l;
}

} // namespace

// QtTest runs each private slot as a test of its own, in the order of declaration. A failed check
// returns from the slot at once: local objects are still destroyed, but statements further down,
// such as the removal of print files, are skipped.
class TstUiRaporlar : public QObject
{
    Q_OBJECT
  private slots:
    void borc_alacak_penceresi()
    {
        GeciciVeri v;
        v.yaz("cari_hareketler.json", fixture("borc_alacak.json"));
        v.yaz_json("ayarlar.json", Json{{"sirket", {{"unvan", "Deneme Matbaa"}}}});
        ui_hooks::Kaydedici k;
        k.kur();
        // Declared before the window, so it is destroyed after it: the replaced hooks stay
        // installed for the window's whole life.
        SahteYazdirma y;
        BorcAlacakPenceresi w(rapor::BorcAlacakModu::Borclu, v.veri(), nullptr);
        QCOMPARE(w.windowTitle(), QStringLiteral("Borç/Alacak Raporu"));
        QCOMPARE(w.size(), QSize(770, 520));
        QCOMPARE(w.cari_secimi()->currentText(), QString());
        // The window starts its first report by itself, without raporla(). The model and the total
        // may be read only after this wait.
        w.hesabi_bekle();
        QCOMPARE(sutun(w.model()->tablo(), 0), (QStringList{"C1", "CARI00012", "C5", "C7"}));
        QCOMPARE(w.toplam_etiketi()->text(), QStringLiteral("Borç Tutarları Toplamı: 1.310,50 TL"));
        // Rows are striped: row 0 is grey and row 1 is white.
        QCOMPARE(w.model()->data(w.model()->index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(0xDC, 0xDC, 0xDC));
        QCOMPARE(w.model()->data(w.model()->index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        QCOMPARE(w.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Borç"));

        // Selecting a row narrows the next report to its title.
        w.tablo()->selectRow(1);
        // Row 1 is CARI00012. Selecting it only fills the box; the table stays as it was until
        // raporla() runs, after which that account is the only row.
        QCOMPARE(w.cari_secimi()->currentText(), QStringLiteral("Bora LTD ŞTİ"));
        w.raporla();
        w.hesabi_bekle();
        QCOMPARE(sutun(w.model()->tablo(), 0), QStringList{"CARI00012"});

        // Workbook: proposed name, filters, the default extension.
        k.dosya_cevaplari = {v.kok() + "/borc"};
        w.excel_kaydet();
        QCOMPARE(k.istekler.at(0).tur, ui_hooks::Tur::Kaydet);
        QCOMPARE(QFileInfo(k.istekler.at(0).metin).fileName(), QStringLiteral("borclu_cariler.xlsx"));
        QCOMPARE(k.istekler.at(0).filtre, QStringLiteral("Excel Çalışma Kitabı (*.xlsx);;Tüm Dosyalar (*.*)"));
        QCOMPARE(mesaj(k), QStringLiteral("Excel/Excel dosyası kaydedildi:\n") + v.kok() + "/borc.xlsx");
        QVERIFY(QFileInfo::exists(v.kok() + "/borc.xlsx"));

        // PDF: cancelled, failed, saved.
        k.temizle();
        // The empty answer stands for a cancelled dialog. The second points into the folder "yok",
        // which does not exist, so writing fails; the third can be written.
        k.dosya_cevaplari = {QString(), v.kok() + "/yok/r.pdf", v.kok() + "/r.pdf"};
        w.pdf_kaydet();
        // The single request is the dialog itself: cancelling adds no message.
        QCOMPARE(int(k.istekler.size()), 1);
        QCOMPARE(QFileInfo(k.istekler.at(0).metin).fileName(), QStringLiteral("borclu_cariler.pdf"));
        QCOMPARE(k.istekler.at(0).filtre, QStringLiteral("PDF (*.pdf)"));
        w.pdf_kaydet();
        QCOMPARE(k.son()->tur, ui_hooks::Tur::Hata);
        QVERIFY2(mesaj(k).startsWith(QStringLiteral("PDF/PDF kaydedilemedi:\n")), qPrintable(mesaj(k)));
        w.pdf_kaydet();
        QCOMPARE(mesaj(k), QStringLiteral("PDF/PDF kaydedildi:\n") + v.kok() + "/r.pdf");
        // The company title written to ayarlar.json at the top must reach the PDF.
        QVERIFY(test_support::pdf_metni(v.kok() + "/r.pdf").contains("Deneme Matbaa"));

        // Preview: preset to the default printer; YAZDIR prints on the chosen one.
        w.yazdir();
        // The preview is modal, yet yazdir() returns while it is open, so the test can go on to
        // drive it. The static_cast checks nothing at run time; the null test on the next line
        // covers only a preview that was not opened.
        auto* o = static_cast<BorcAlacakOnizleme*>(w.onizleme());
        QVERIFY(o && o->isModal());
        QCOMPARE(o->windowTitle(), QStringLiteral("BORÇLU CARİLER – Önizleme"));
        QCOMPARE(o->size(), QSize(720, 520));
        // "B" is what the replaced varsayilan_yazici returns, although "A" comes first in the
        // printer list.
        QCOMPARE(o->yazici_secimi()->currentText(), QStringLiteral("B"));
        o->yazici_secimi()->setCurrentText(QStringLiteral("A"));
        o->yazdir();
        QCOMPARE(y.yazdirilan, QStringList{"A|" + o->son_pdf()});
        QVERIFY(y.gosterilen.isEmpty());
        QCOMPARE(mesaj(k), QStringLiteral("Yazdır/Rapor yazıcıya gönderildi: A"));
        QVERIFY(test_support::pdf_metni(o->son_pdf()).contains("CARI00012"));
        // Kept because the next print changes son_pdf().
        const QString ilk = o->son_pdf();
        // A printer that cannot be reached: the PDF is shown instead, and the user is told.
        y.yazdirma_basarili = false;
        o->yazdir();
        QVERIFY(o->son_pdf() != ilk && QFileInfo::exists(ilk)); // each print has a file of its own
        QCOMPARE(y.gosterilen, QStringList{o->son_pdf()});
        QCOMPARE(k.son()->tur, ui_hooks::Tur::Uyari);
        // The text after the printer's name is the reason the yazdir hook wrote to its error
        // argument.
        QVERIFY(k.son()->metin.startsWith(QStringLiteral("Rapor yazıcıya gönderilemedi (A):\nyazıcı kapalı")));
        // The print files are still on disk after printing, so the test deletes both itself.
        QFile::remove(ilk);
        QFile::remove(o->son_pdf());
        o->close();
    }

    // No data file is written here, so the report has no rows. Printing and the PDF refuse that
    // with a message, while the workbook is still saved.
    void alacakli_bos_rapor()
    {
        GeciciVeri v;
        ui_hooks::Kaydedici k;
        k.kur();
        BorcAlacakPenceresi w(rapor::BorcAlacakModu::Alacakli, v.veri(), nullptr);
        w.hesabi_bekle();
        QCOMPARE(w.toplam_etiketi()->text(), QStringLiteral("Alacak Tutarları Toplamı: 0,00 TL"));
        QCOMPARE(w.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Alacak"));
        // Stops at the message: no preview is created, so no printing hook is needed in this test.
        w.yazdir();
        QCOMPARE(mesaj(k), QStringLiteral("Yazdır/Yazdırılacak satır yok."));
        QVERIFY(!w.onizleme());
        w.pdf_kaydet();
        QCOMPARE(mesaj(k), QStringLiteral("PDF/Kaydedilecek satır yok."));
        k.dosya_cevaplari = {v.kok() + "/a.xlsx"};
        w.excel_kaydet(); // an empty table is allowed
        // Index 2 because the two refusals were recorded as 0 and 1. That also shows that the
        // refused PDF never asked for a file name.
        QCOMPARE(QFileInfo(k.istekler.at(2).metin).fileName(), QStringLiteral("alacakli_cariler.xlsx"));
        QVERIFY(QFileInfo::exists(v.kok() + "/a.xlsx"));
    }

    void cari_kartlar_penceresi()
    {
        GeciciVeri v;
        v.yaz("cari_hesaplar.json", fixture("hesaplar.json"));
        ui_hooks::Kaydedici k;
        k.kur();
        SahteYazdirma y;
        CariKartlarPenceresi w(v.veri(), nullptr);
        QCOMPARE(w.windowTitle(), QStringLiteral("Cari Kartlar Listesi"));
        QCOMPARE(w.size(), QSize(980, 560));
        QCOMPARE(int(w.model()->tablo().size()), 4);
        QCOMPARE(w.sayi_etiketi()->text(), QStringLiteral("Listelenen Cari Kartı Sayısı: 4"));
        // The text is matched inside the fields, not only at their start: "0001" occurs in both
        // CARI00001 and CARI00010. M-5 does not have it in its code, so the filter looks at other
        // fields as well.
        w.cari_secimi()->setEditText(QStringLiteral("0001"));
        w.listele();
        QCOMPARE(sutun(w.model()->tablo(), rapor::KartKod), (QStringList{"CARI00001", "CARI00010", "M-5"}));
        QCOMPARE(w.sayi_etiketi()->text(), QStringLiteral("Listelenen Cari Kartı Sayısı: 3"));
        // Row 1 of the filtered list is CARI00010. The double click puts its title into the search
        // box.
        w.cift_tiklandi(w.model()->index(1, 3));
        QCOMPARE(w.cari_secimi()->currentText(), QStringLiteral("İPEK MATBAA"));
        // The list was read when the window opened.
        v.yaz("cari_hesaplar.json", "[]");
        // "Tümü" lifts the filter. Four cards come back although the file is now empty, so
        // listele() filters the list held in memory and does not read the file again.
        w.cari_secimi()->setEditText(QStringLiteral("Tümü"));
        w.listele();
        QCOMPARE(int(w.model()->tablo().size()), 4);

        // Print: shown in the viewer; without one the user is told where the file is.
        w.yazdir();
        QCOMPARE(y.gosterilen, QStringList{w.son_pdf()});
        // A print that could be shown raises no message.
        QVERIFY(k.istekler.empty());
        QVERIFY(test_support::pdf_metni(w.son_pdf()).contains("Mizanor")); // the settings' default title
        QFile::remove(w.son_pdf());
        y.gosterme_basarili = false;
        w.yazdir();
        QCOMPARE(mesaj(k), QStringLiteral("Yazdır/PDF oluşturuldu:\n") + w.son_pdf() +
                               QStringLiteral("\n\nBir PDF görüntüleyici ile açıp yazdırabilirsiniz."));
        QFile::remove(w.son_pdf());

        k.temizle();
        // The first answer already ends in .xlsx and is kept as it is; the second has no suffix
        // and becomes k.pdf.
        k.dosya_cevaplari = {v.kok() + "/k.xlsx", v.kok() + "/k"};
        w.excel_kaydet();
        QCOMPARE(QFileInfo(k.istekler.at(0).metin).fileName(), QStringLiteral("cari_kartlar_listesi.xlsx"));
        QCOMPARE(mesaj(k), QStringLiteral("Excel/Excel dosyası kaydedildi:\n") + v.kok() + "/k.xlsx");
        w.pdf_kaydet();
        // Requests 0 and 1 are the workbook's dialog and its message, so the PDF dialog is number
        // 2.
        QCOMPARE(QFileInfo(k.istekler.at(2).metin).fileName(), QStringLiteral("cari_kartlar_listesi.pdf"));
        QCOMPARE(mesaj(k), QStringLiteral("PDF/PDF kaydedildi:\n") + v.kok() + "/k.pdf");
    }

    void kasa_raporu_penceresi()
    {
        GeciciVeri v;
        v.yaz("cari_hareketler.json", fixture("kasa.json"));
        ui_hooks::Kaydedici k;
        k.kur();
        SahteYazdirma y;
        // The date passed in takes the place of today: the range runs from the first of its month
        // up to that day, which keeps the test independent of the clock.
        KasaRaporuPenceresi w(v.veri(), nullptr, QDate(2025, 3, 31));
        QCOMPARE(w.windowTitle(), QStringLiteral("Kasa Raporu"));
        QCOMPARE(w.size(), QSize(980, 600));
        QCOMPARE(w.baslangic()->text(), QStringLiteral("01.03.2025"));
        QCOMPARE(w.bitis()->text(), QStringLiteral("31.03.2025"));
        QCOMPARE(w.islem_tipi()->currentText(), QStringLiteral("Tümü"));
        QCOMPARE(w.odeme_sekli()->currentText(), QStringLiteral("Tümü"));
        QCOMPARE(w.kriter_satiri()->text(), QStringLiteral("RAPOR KRİTERLERİ: –"));
        QCOMPARE(w.model()->rowCount(), 0); // empty until "Raporla"
        QCOMPARE(w.alt_etiket(4)->text(), QStringLiteral("Kasa: 0,00 TL"));

        w.raporla();
        // The report runs in the background and may be finished already by the time this line is
        // reached, so either state is accepted.
        QVERIFY(w.calisiyor() || w.model()->rowCount() > 0);
        w.bekle();
        QCOMPARE(w.model()->rowCount(), 5);
        QCOMPARE(w.alt_etiket(0)->text(), QStringLiteral("Kayıt: 5"));
        QCOMPARE(w.alt_etiket(1)->text(), QStringLiteral("Devreden: 105,00 TL"));
        QCOMPARE(w.alt_etiket(4)->text(), QStringLiteral("Kasa: 1.756,00 TL"));
        QCOMPARE(w.kriter_satiri()->text(), QStringLiteral("RAPOR KRİTERLERİ:  Tarih Aralığı 01.03.2025 - 31.03.2025"));
        QCOMPARE(int(w.model()->data(w.model()->index(0, 8), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask),
                 int(Qt::AlignRight));

        // The end now lies before the start. raporla() raises it to the start, 01.03.2025, and
        // writes that back into the field, leaving a range of one day.
        w.bitis()->setText(QStringLiteral("01.02.2025"));
        w.islem_tipi()->setCurrentText(QStringLiteral("Tahsilat"));
        w.raporla();
        w.bekle();
        QCOMPARE(w.bitis()->text(), QStringLiteral("01.03.2025"));
        QCOMPARE(w.kriter_satiri()->text(),
                 QStringLiteral("RAPOR KRİTERLERİ:  Tarih Aralığı 01.03.2025 - 01.03.2025,  İşlem Tipi = Tahsilat"));
        QCOMPARE(w.model()->rowCount(), 1);

        // Print: our own print dialog where the viewer has none, then the chosen printer.
        w.yazdir();
        // The print is prepared in the background too, so son_pdf() and the recorded print are
        // read only after this wait.
        w.bekle();
        QCOMPARE(y.yazdirilan, QStringList{"P1|" + w.son_pdf()});
        const QString metin = test_support::pdf_metni(w.son_pdf());
        QVERIFY(metin.contains("KASA HAREKET RAPORU") && metin.contains("Kasa: 106,00 TL") &&
                metin.contains("Mizanor"));
        QFile::remove(w.son_pdf());
        y.secilen.clear(); // cancelled: nothing printed
        w.yazdir();
        w.bekle();
        QCOMPARE(y.yazdirilan.size(), 1);
        QFile::remove(w.son_pdf());
        // Neither the finished print nor the cancelled one told the user anything.
        QVERIFY(k.istekler.empty());

        // The .csv suffix of the first answer is what selects CSV instead of a workbook. The empty
        // one cancels the first PDF attempt, and the last serves the second.
        k.dosya_cevaplari = {v.kok() + "/rapor.csv", QString(), v.kok() + "/kasa.pdf"};
        w.excel_kaydet();
        w.bekle();
        QCOMPARE(QFileInfo(k.istekler.at(0).metin).fileName(), QStringLiteral("kasa_raporu.xlsx"));
        QCOMPARE(k.istekler.at(0).filtre, QStringLiteral("Excel Çalışma Kitabı (*.xlsx);;CSV (Yedek) (*.csv)"));
        QCOMPARE(mesaj(k), QStringLiteral("Excel/CSV dosyası kaydedildi:\n") + v.kok() + "/rapor.csv");
        // Fields are separated by semicolons and the amount is quoted. The figure is that of the
        // narrowed one-day report, the same as in the printed PDF.
        QVERIFY(test_support::dosya_oku(v.kok() + "/rapor.csv").contains("Kasa;\"106,00 TL\""));
        w.pdf_kaydet(); // cancelled
        // The workbook's dialog and message plus the cancelled PDF dialog make three, so the next
        // dialog is request 3.
        QCOMPARE(int(k.istekler.size()), 3);
        w.pdf_kaydet();
        w.bekle();
        QCOMPARE(QFileInfo(k.istekler.at(3).metin).fileName(), QStringLiteral("kasa_raporu.pdf"));
        QCOMPARE(mesaj(k), QStringLiteral("PDF/PDF kaydedildi:\n") + v.kok() + "/kasa.pdf");
    }

    // The window reads the cash movements file beside the movement file and shows the per-kind nets.
    void kasa_raporu_kasa_hareketleriyle()
    {
        GeciciVeri v;
        v.yaz("cari_hareketler.json", fixture("kasa.json"));
        // One cash payment of 20,00 TL, dated inside March so that the default range includes it.
        v.yaz("kasa_hareketleri.json", R"([{"tarih": "15.03.2025 08:00:00", "islem_tipi": "KASA ÇIKIŞI",
  "odeme_sekli": "Nakit", "belge_no": "K-00001", "aciklama": "Kırtasiye", "borc": "20,00 TL", "alacak": "0,00 TL"}])");
        KasaRaporuPenceresi w(v.veri(), nullptr, QDate(2025, 3, 31));
        QVERIFY(w.odeme_toplami(3)->isHidden());
        w.odeme_sekli()->setCurrentText(QStringLiteral("Nakit"));
        w.raporla();
        w.bekle();
        QCOMPARE(w.model()->rowCount(), 4);
        // The entry from the cash file sits in the same table as the account movements, here as
        // the last of the four rows.
        QCOMPARE(w.model()->tablo().at(3).at(rapor::KasaBelge), QStringLiteral("K-00001"));
        QCOMPARE(w.alt_etiket(3)->text(), QStringLiteral("Çıkış: 70,00 TL"));
        QCOMPARE(w.odeme_toplami(0)->text(), QStringLiteral("Nakit: 1.430,00 TL"));
        // A kind without any amount in the narrowed report reads 0,00 TL instead of going blank.
        QCOMPARE(w.odeme_toplami(2)->text(), QStringLiteral("Havale: 0,00 TL"));
        QVERIFY(w.odeme_toplami(3)->isHidden());
        // At the default size every cell but the description shows its whole text ("KASA ÇIKIŞI",
        // "Banka Havalesi", "CARI00001"), not an elided one.
        w.odeme_sekli()->setCurrentText(QStringLiteral("Tümü"));
        w.raporla();
        w.bekle();
        w.show();
        // The widths are compared only once the window is really on screen and its layout has been
        // applied.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QFontMetrics fm(w.tablo()->font());
        for (int r = 0; r < w.model()->rowCount(); ++r)
            for (int c = 0; c < w.model()->columnCount(); ++c) {
                // The description is free text of any length, so it is the one column allowed to
                // be cut short.
                if (c == rapor::KasaAciklama)
                    continue;
                const QString m = w.model()->index(r, c).data().toString();
                // Six pixels are kept on top of the text for the cell's margins: a text 90 px wide
                // needs a column of at least 96. The failure message names the text and both
                // widths.
                QVERIFY2(w.tablo()->columnWidth(c) >= fm.horizontalAdvance(m) + 6,
                         qPrintable(QStringLiteral("%1 (%3 px) in a column of %2 px")
                                        .arg(m)
                                        .arg(w.tablo()->columnWidth(c))
                                        .arg(fm.horizontalAdvance(m))));
            }
    }

    void tarih_sec()
    {
        QWidget ust;
        auto* alan = new QLineEdit(QStringLiteral("15.02.2025"), &ust);
        // The second argument stands for today. The month shown first comes from the field, hence
        // February and not March.
        auto* t = new TarihSec(alan, QDate(2025, 3, 12));
        QCOMPARE(t->windowTitle(), QStringLiteral("Tarih Seç"));
        QCOMPARE(t->baslik_metni(), QStringLiteral("Şubat 2025"));
        QCOMPARE(t->gun_basliklari(), (QStringList{"Pt", "Sa", "Ça", "Pe", "Cu", "Ct", "Pz"}));
        QCOMPARE(t->gun_dugmesi(1)->text(), QStringLiteral("01"));
        // February 2025 has 28 days, so there is no button for the 29th and the lookup returns
        // null.
        QVERIFY(!t->gun_dugmesi(29));
        QCOMPARE(t->minimumSize(), t->maximumSize()); // not resizable
        t->sonraki_ay();
        QCOMPARE(t->baslik_metni(), QStringLiteral("Mart 2025"));
        QVERIFY(t->gun_dugmesi(12)->isEnabled() && !t->gun_dugmesi(13)->isEnabled()); // days after today
        // One click does it all: the date goes into the field as dd.MM.yyyy and the calendar
        // closes.
        t->gun_dugmesi(3)->click();
        QCOMPARE(alan->text(), QStringLiteral("03.03.2025"));
        QVERIFY(!t->isVisible());

        alan->setText(QStringLiteral("bozuk"));
        auto* u = new TarihSec(alan, QDate(2025, 1, 20)); // an unreadable field opens on today's month
        QCOMPARE(u->baslik_metni(), QStringLiteral("Ocak 2025"));
        // Going back from January must also lower the year.
        u->onceki_ay();
        QCOMPARE(u->baslik_metni(), QStringLiteral("Aralık 2024"));
        // Two steps from December 2024 cross the year again and end in February 2025, a month
        // after the given today: later months can be opened even though their days are not
        // selectable.
        u->sonraki_ay();
        u->sonraki_ay();
        QCOMPARE(u->baslik_metni(), QStringLiteral("Şubat 2025"));
    }

    void ana_menuden_acilir()
    {
        GeciciVeri v;
        ui_hooks::Kaydedici k;
        k.kur();
        // Never shown itself. The reports still become visible because they are windows of their
        // own, with this widget only as their parent.
        QWidget ana;
        rapor_ac(QStringLiteral("borclu"), &ana);
        rapor_ac(QStringLiteral("alacakli"), &ana);
        rapor_ac(QStringLiteral("borclu"), &ana); // several at once
        rapor_ac(QStringLiteral("kartlar"), &ana);
        rapor_ac(QStringLiteral("kasa"), &ana);
        QStringList basliklar;
        // The reports are found as direct children of the parent; isWindow() leaves out any child
        // that is merely embedded in it.
        for (QWidget* w : ana.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isWindow()) {
                basliklar << w->windowTitle();
                QVERIFY(w->isVisible());
                // Each report opens at the same point; several at once are not staggered.
                QCOMPARE(w->pos(), QPoint(120, 80));
                // The cast gives null for the card list and the cash report. The debt reports
                // calculate in the background, so each is waited for before the parent goes out of
                // scope.
                if (auto* b = dynamic_cast<BorcAlacakPenceresi*>(w))
                    b->hesabi_bekle();
            }
        QCOMPARE(basliklar, (QStringList{"Borç/Alacak Raporu", "Borç/Alacak Raporu", "Borç/Alacak Raporu",
                                         "Cari Kartlar Listesi", "Kasa Raporu"}));
        // Opening the reports must not bring up any message or dialog.
        QVERIFY(k.istekler.empty());
    }

    // A print file that cannot be written says that printing is not possible, with the reason.
    void yazdirma_hatasi_metni()
    {
        QTemporaryDir d;
        // The folder "yok" is not created, so writing the PDF fails and its error result goes
        // straight into yazdirma_hatasi().
        const IslemSonucu s = rapor_ui::yazdirma_hatasi(rapor::cari_kartlar_pdf(
            d.path() + "/yok/r.pdf", {}, QStringLiteral("Deneme"), QDateTime::currentDateTime()));
        QCOMPARE(s.tur, SonucTuru::Hata);
        QCOMPARE(s.baslik, QStringLiteral("Yazdır"));
        // The fixed opening is 42 characters long with its line break, so a size above 45 proves
        // that a reason follows it. The word "kaydedilemedi" must be gone because the user asked
        // to print, not to save.
        QVERIFY2(s.metin.startsWith(QStringLiteral("Rapor yazdırılamıyor: PDF oluşturulamadı:\n")) &&
                     !s.metin.contains(QStringLiteral("kaydedilemedi")) && s.metin.size() > 45,
                 qPrintable(s.metin));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstUiRaporlar)
#include "tst_ui_raporlar.moc"
