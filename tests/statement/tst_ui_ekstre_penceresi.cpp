// The statement window offscreen: the criteria boxes and their colours, "🔎 Raporla" with the
// table's rows and colours and the summary texts, and the three outputs through the recorder.
#include "common/depo.h"
#include "common/ui/pdf_gosterici.h"
#include "common/ui/uzun_hucre.h"
#include "ekstre_fikstur.h"
#include "statement/ui/ekstre_penceresi.h"
#include "statement/ui/statement_factory.h"
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

using namespace ekstre;

namespace {

// The account code must equal the cari_kodu of the movements the tests write, since the report is
// asked for by it. The title is compared with the window's label and reused for the account card
// in baska_yerdeki_degisiklik_ekstreye_yansir.
const Hesap HESAP{QStringLiteral("CARI00001"), QStringLiteral("Işık Kırtasiye"), QStringLiteral("Cari Hesap")};
// MIZANOR_SOURCE_DIR has to be defined by the build as a string literal, because it is joined to
// the path at compile time. The pictures are thus read from the source tree.
const QString RESIMLER = QStringLiteral(MIZANOR_SOURCE_DIR "/resources/img");

// Returns the first descendant of type T, in findChildren order, whose accessible name or object
// name is ad. The type matters: "İşlem Tipi" is asked for here as a combo box and through kutu as
// a check box. Most callers use the result without a null check, so renaming a control in the
// window crashes the test instead of failing a comparison.
template <class T> T* adli(QWidget* w, const QString& ad)
{
    for (T* c : w->findChildren<T*>())
        if (c->accessibleName() == ad || c->objectName() == ad)
            return c;
    return nullptr;
}

// Matches by the text the user sees, as test_support::gorunen_metin gives it, not by accessible or
// object name. Returns null when no check box has that text.
QCheckBox* kutu(QWidget* w, const QString& metin)
{
    for (QCheckBox* c : w->findChildren<QCheckBox*>())
        if (test_support::gorunen_metin(c) == metin)
            return c;
    return nullptr;
}

// Searches QAbstractButton so that push buttons and tool buttons are found alike. Check boxes are
// of that base class too, so the text has to be unique among them all.
QAbstractButton* dugme(QWidget* w, const QString& metin)
{
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (test_support::gorunen_metin(b) == metin)
            return b;
    return nullptr;
}

// Reads a summary label as it stands at the moment of the call. Fetch it again after a new report,
// because the returned string does not follow the label.
QString ozet(QWidget* w, const char* ad)
{
    return adli<QLabel>(w, QString::fromLatin1(ad))->text();
}

// A shown statement window with its own data directory, its recorder for dialogs and messages, and
// lists of what was opened and printed. The window is declared after v and k, so it is destroyed
// before the data and the recorder it works with. The callbacks capture this, so an instance must
// stay where it was built.
struct Pencere
{
    test_support::GeciciVeri v;
    ui_hooks::Kaydedici k;
    std::unique_ptr<EkstrePenceresi> w;
    QStringList acilan, yazdirilan;
    Pencere()
    {
        fikstur::yaz(v);
        // The recorder is in place before the window exists. Questions and messages then land in
        // k.istekler, where a real modal box would stop the test.
        k.kur();
        w = std::make_unique<EkstrePenceresi>(v.veri(), HESAP, RESIMLER);
        // Replaces the opening of a saved file by noting its path, so no spreadsheet program is
        // started during the test.
        w->dosya_acici_kur([this](const QString& y) { acilan << y; });
        // Stands in for the printer and reports success. It leaves the file on disk, so a test
        // that prints has to remove it.
        w->yazdirici_kur([this](QWidget*, const QString& y) {
            yazdirilan << y;
            return IslemSonucu::tamam();
        });
        w->show();
        // Pins the range to December 2026, the month of the expected figures, so that row counts
        // and totals do not depend on the day the test runs.
        adli<QDateEdit>(w.get(), QStringLiteral("Başlangıç Tarihi"))->setDate(QDate(2026, 12, 1));
        adli<QDateEdit>(w.get(), QStringLiteral("Bitiş Tarihi"))->setDate(QDate(2026, 12, 31));
    }
};

} // namespace

// Each slot builds its own data directory, recorder and window, so no slot depends on the data of
// an earlier one. The tests drive the window as a user would: they find a control by name or text,
// click it, then read the table, the summary labels and the recorder. Data files may be rewritten
// after the window is open, since a click on "🔎 Raporla" reads them again.
class TstUiEkstrePenceresi : public QObject
{
    Q_OBJECT
  private slots:
    void kriterler_ve_rapor()
    {
        Pencere p;
        EkstrePenceresi* w = p.w.get();
        QCOMPARE(w->windowTitle(), QStringLiteral("Cari Hesap Ekstresi (Detaylı)"));
        QCOMPARE(w->size(), QSize(1024, 670));
        QCOMPARE(adli<QLabel>(w, QStringLiteral("unvan"))->text(), HESAP.unvan);
        auto* tablo = adli<QTableWidget>(w, QStringLiteral("ekstre_tablosu"));
        // Pencere has already changed both dates, so the empty table also shows that changing a
        // date does not start a report by itself.
        QCOMPARE(tablo->rowCount(), 0);
        QCOMPARE(tablo->horizontalHeaderItem(5)->text(), QStringLiteral("Borç   "));
        QCOMPARE(tablo->horizontalHeaderItem(2)->text(), QStringLiteral("  Belge No"));
        // At the default size every column, "Açıklama" too, is seen without scrolling sideways.
        QVERIFY(tablo->columnViewportPosition(7) + tablo->columnWidth(7) <= tablo->viewport()->width());
        // The fit checked above could be reached by squeezing the text columns to nothing. These
        // floors keep the description and the document number readable.
        QVERIFY(tablo->columnWidth(7) >= 120 && tablo->columnWidth(2) >= 85);
        for (const char* ad : {"devreden", "toplam_borc", "toplam_alacak", "mevcut"})
            QCOMPARE(ozet(w, ad), QStringLiteral("0,00 TL"));
        // The order starts chronological.
        QCOMPARE(adli<QComboBox>(w, QStringLiteral("Sıralama"))->currentText(),
                 QStringLiteral("Tarihe Göre : [Küçükten Büyüğe]"));

        // Tick-to-enable: grey and disabled, then yellow with blue text and typed text allowed.
        auto* tip = adli<QComboBox>(w, QStringLiteral("İşlem Tipi"));
        // The box already shows "SATIŞ" while it is disabled, so the enabled state has to be
        // checked apart from the text.
        QVERIFY(!tip->isEnabled());
        QVERIFY(tip->styleSheet().contains(QLatin1String("#f0f0f0")));
        QCOMPARE(tip->currentText(), QStringLiteral("SATIŞ"));
        kutu(w, QStringLiteral("İşlem Tipi"))->setChecked(true);
        QVERIFY(tip->isEnabled() && tip->isEditable());
        QVERIFY(tip->styleSheet().contains(QLatin1String("#ffff99")) &&
                tip->styleSheet().contains(QLatin1String("#0048ff")));
        auto* siralama = adli<QComboBox>(w, QStringLiteral("Sıralama"));
        QVERIFY(siralama->isEnabled() && !siralama->isEditable());
        QVERIFY(adli<QDateEdit>(w, QStringLiteral("Bitiş Tarihi"))->styleSheet().contains(QLatin1String("#ffff99")));
        // Unticked again so that the type does not filter the next report; the 11 rows below are
        // the whole month.
        kutu(w, QStringLiteral("İşlem Tipi"))->setChecked(false);

        siralama->setCurrentIndex(2); // oldest first
        dugme(w, QStringLiteral("🔎 Raporla"))->click();
        QCOMPARE(tablo->rowCount(), 11);
        QCOMPARE(tablo->item(0, 2)->text(), QStringLiteral("SN000001"));
        QCOMPARE(tablo->item(0, 5)->text(), QStringLiteral("180,00 TL"));
        QCOMPARE(tablo->item(2, 6)->text(), QStringLiteral("100,00 TL"));
        // background() and foreground() give the colours stored on the item itself, not what a
        // style sheet or a selection would paint over it.
        QCOMPARE(tablo->item(0, 0)->background().color(), QColor("#ffffff"));
        QCOMPARE(tablo->item(0, 0)->foreground().color(), QColor("#0b5ed7"));
        QVERIFY(tablo->item(0, 0)->font().bold());
        QCOMPARE(tablo->item(4, 0)->background().color(), QColor("#f7f7f7"));
        QCOMPARE(tablo->item(4, 0)->foreground().color(), QColor("#c1121f"));
        QCOMPARE(tablo->item(1, 1)->background().color(), QColor("#c9f7f5"));
        QVERIFY(tablo->item(1, 1)->font().bold() && !tablo->item(2, 1)->font().bold());
        // Tested as a flag, because the alignment value may carry a vertical part besides
        // AlignRight.
        QVERIFY(tablo->item(0, 5)->textAlignment() & Qt::AlignRight);
        // The four figures belong together: 500,00 carried forward plus 1.255,00 debit less 270,00
        // credit gives the balance of 1.485,00. The two balances carry the "(B)" mark, the two
        // totals do not.
        QCOMPARE(ozet(w, "devreden"), QStringLiteral("500,00 TL (B)"));
        QCOMPARE(ozet(w, "toplam_borc"), QStringLiteral("1.255,00 TL"));
        QCOMPARE(ozet(w, "toplam_alacak"), QStringLiteral("270,00 TL"));
        QCOMPARE(ozet(w, "mevcut"), QStringLiteral("1.485,00 TL (B)"));

        kutu(w, QStringLiteral("İşlem Tipi"))->setChecked(true);
        tip->setCurrentText(QStringLiteral("TAHSİLAT"));
        dugme(w, QStringLiteral("🔎 Raporla"))->click();
        // The type filter narrows the rows from 11 to 2 but not the summary: the debit total stays
        // at 1.255,00 although the listed type is now "TAHSİLAT".
        QCOMPARE(tablo->rowCount(), 2);
        QCOMPARE(ozet(w, "toplam_borc"), QStringLiteral("1.255,00 TL"));
        QVERIFY(p.k.istekler.empty());
    }

    void sutunlar_metinlerini_kesmez()
    {
        // Bold dates, types, payment kinds and amounts of millions are shown whole: no column is
        // narrower than its widest text or its heading, and none narrower than its given width.
        Pencere p;
        // Replaces the fixture's movements while the window is already open. One credit and one
        // debit of eight digits before the comma make both amount columns wide.
        p.v.yaz_json(QStringLiteral("cari_hareketler.json"), Json::array({{{"cari_kodu", "CARI00001"},
                                                                           {"tarih", "14.12.2026 10:00:00"},
                                                                           {"islem_tipi", "TAHSİLAT"},
                                                                           {"odeme_sekli", "Banka Havalesi"},
                                                                           {"belge_no", "T-112367"},
                                                                           {"borc", "0,00 TL"},
                                                                           {"alacak", "12.345.678,90 TL"}},
                                                                          {{"cari_kodu", "CARI00001"},
                                                                           {"tarih", "15.12.2026 11:00:00"},
                                                                           {"islem_tipi", "SATIŞ"},
                                                                           {"odeme_sekli", "Kredi Kartı"},
                                                                           {"belge_no", "SN000009"},
                                                                           {"borc", "98.765.432,10 TL"},
                                                                           {"alacak", "0,00 TL"}}}));
        // Emptied so that the report rests on the two movements above and not on the fixture's
        // sale records.
        p.v.yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array());
        EkstrePenceresi* w = p.w.get();
        // Wide enough for every heading; at the default width a heading may give way to "Açıklama".
        w->resize(1400, w->height());
        auto* tablo = adli<QTableWidget>(w, QStringLiteral("ekstre_tablosu"));
        // The resize reaches the table through the layout, so the width is polled until it
        // arrives. Measuring at once could still see the old columns.
        QTRY_VERIFY(tablo->viewport()->width() > 1000);
        dugme(w, QStringLiteral("🔎 Raporla"))->click();
        // Two movements give three rows here, so the row count must not be read as the number of
        // movements.
        QCOMPARE(tablo->rowCount(), 3);
        // The least width of each column in pixels, indexed by column number. A column added to
        // the table needs its entry here, because the loop runs to columnCount().
        const int verilen[] = {72, 65, 255, 70, 100, 80, 80, 220};
        // Amounts of millions come first: the table may then scroll sideways.
        for (int c = 0; c < tablo->columnCount(); ++c) {
            if (c == 2 || c == 7)
                continue; // the two text columns share the rest of the width (a cut text has a tooltip)
            const int gen = tablo->columnWidth(c);
            QVERIFY(gen >= verilen[c]);
            // QTableView makes sizeHintForColumn protected, while it is public in
            // QAbstractItemView, hence the cast. The call is virtual, so the table's own
            // measurement is still the one used.
            QVERIFY2(static_cast<QAbstractItemView*>(tablo)->sizeHintForColumn(c) <= gen,
                     qPrintable(QStringLiteral("column %1: %2 px for texts needing %3")
                                    .arg(c)
                                    .arg(gen)
                                    .arg(static_cast<QAbstractItemView*>(tablo)->sizeHintForColumn(c))));
            // The hint above measures cells; the heading is measured by the header view and needs
            // its own check.
            QVERIFY2(tablo->horizontalHeader()->sectionSizeHint(c) <= gen, qPrintable(QString::number(c)));
        }
        QCOMPARE(tablo->item(0, 6)->text(), QStringLiteral("12.345.678,90 TL"));
    }

    void pdf_dugmesi()
    {
        Pencere p;
        EkstrePenceresi* w = p.w.get();
        dugme(w, QStringLiteral("PDF"))->click(); // cancelled: nothing written, nothing said
        // With no answer queued the recorder acts as a cancelled dialog. A single request means
        // the save question was asked and no message followed it.
        QCOMPARE(p.k.istekler.size(), size_t(1));
        const ui_hooks::Istek soru = p.k.istekler[0];
        QCOMPARE(soru.tur, ui_hooks::Tur::Kaydet);
        QCOMPARE(soru.baslik, QStringLiteral("PDF olarak kaydet"));
        QCOMPARE(soru.filtre, QStringLiteral("PDF Dosyası (*.pdf)"));
        QVERIFY(
            QRegularExpression(QStringLiteral("^ekstre_CARI00001_\\d{8}_\\d{4}\\.pdf$")).match(soru.metin).hasMatch());

        const QString yol = p.v.kok() + QStringLiteral("/ekstre"); // no extension typed
        // Queues the path that the next save dialog will return. The window has to add ".pdf"
        // itself, and the message must name the file with the extension added.
        p.k.dosya_cevaplari = {yol};
        dugme(w, QStringLiteral("PDF"))->click();
        QCOMPARE(p.k.son()->tur, ui_hooks::Tur::Bilgi);
        QCOMPARE(p.k.son()->baslik, QStringLiteral("Başarılı"));
        QCOMPARE(p.k.son()->metin, QStringLiteral("PDF dosyası oluşturuldu:\n") + yol + QStringLiteral(".pdf"));
        // The PDF carries the window's report: the completed sale's total is in it.
        const QString metin = test_support::pdf_metni(yol + QStringLiteral(".pdf"));
        QVERIFY(metin.contains(QStringLiteral("1.255,00 TL")));
        // "🔎 Raporla" is not clicked in this test, so the 11 rows show that the PDF button ran the
        // report and filled the table itself.
        QCOMPARE(adli<QTableWidget>(w, QStringLiteral("ekstre_tablosu"))->rowCount(), 11);

        // The folder "yok" is not created, so the file cannot be written there and the failure has
        // to reach the user as an error message.
        p.k.dosya_cevaplari = {p.v.kok() + QStringLiteral("/yok/e.pdf")};
        dugme(w, QStringLiteral("PDF"))->click();
        QCOMPARE(p.k.son()->tur, ui_hooks::Tur::Hata);
        QCOMPARE(p.k.son()->baslik, QStringLiteral("PDF Hatası"));
    }

    void excel_dugmesi()
    {
        Pencere p;
        EkstrePenceresi* w = p.w.get();
        const QString yol = p.v.kok() + QStringLiteral("/ekstre.xlsx");
        p.k.dosya_cevaplari = {yol};
        dugme(w, QStringLiteral("Ms Excel"))->click();
        // One request is the save question and the other the message that the file was created.
        QCOMPARE(p.k.istekler.size(), size_t(2));
        QCOMPARE(p.k.istekler[0].baslik, QStringLiteral("Excel olarak kaydet"));
        // Where it was saved, as the PDF says it.
        QCOMPARE(p.k.son()->tur, ui_hooks::Tur::Bilgi);
        QCOMPARE(p.k.son()->baslik, QStringLiteral("Başarılı"));
        QCOMPARE(p.k.son()->metin, QStringLiteral("Excel dosyası oluşturuldu:\n") + yol);
        QCOMPARE(p.k.istekler[0].filtre, QStringLiteral("Excel Dosyası (*.xlsx);;CSV (Yedek) (*.csv)"));
        QVERIFY(p.k.istekler[0].metin.endsWith(QLatin1String(".xlsx")));
        QVERIFY(QFileInfo::exists(yol));
        // The saved workbook is handed to the file opener exactly once, under the same path that
        // the message names.
        QCOMPARE(p.acilan, QStringList{yol});

        // Empties the recorder so that the counts below start from zero.
        p.k.temizle();
        // Between these two calls the start date lies after the end date. The single request
        // counted below shows that no message is raised for that passing state.
        adli<QDateEdit>(w, QStringLiteral("Başlangıç Tarihi"))->setDate(QDate(2030, 1, 1));
        adli<QDateEdit>(w, QStringLiteral("Bitiş Tarihi"))->setDate(QDate(2030, 1, 2));
        dugme(w, QStringLiteral("Ms Excel"))->click();
        // The one request is the notice, so an empty range is noticed before a file name is asked
        // for. Its kind is Bilgi although its title says "Uyarı".
        QCOMPARE(p.k.istekler.size(), size_t(1));
        QCOMPARE(p.k.son()->tur, ui_hooks::Tur::Bilgi);
        QCOMPARE(p.k.son()->baslik, QStringLiteral("Uyarı"));
        QCOMPARE(p.k.son()->metin, QStringLiteral("Bu tarih aralığında kayıt bulunamadı."));
    }

    void yazdir_dugmesi()
    {
        Pencere p;
        EkstrePenceresi* w = p.w.get();
        dugme(w, QStringLiteral("Yazdır"))->click();
        dugme(w, QStringLiteral("Yazdır"))->click();
        QCOMPARE(p.yazdirilan.size(), 2);
        QVERIFY(p.yazdirilan[0] != p.yazdirilan[1]); // each print its own file
        // The files can still be read after the clicks have returned, so the window does not
        // delete them once the printer callback is done. Removing them is left to whoever receives
        // the path.
        for (const QString& y : p.yazdirilan) {
            QVERIFY(QFileInfo(y).fileName().startsWith(QLatin1String("ekstre_yazdir")));
            QVERIFY(test_support::pdf_metni(y).contains(QStringLiteral("MEVCUT BAKİYE:")));
            QFile::remove(y);
        }
        QVERIFY(p.k.istekler.empty());

        // This printer removes its file and fails. The title and text of its result must appear in
        // the message unchanged.
        w->yazdirici_kur([](QWidget*, const QString& y) {
            QFile::remove(y);
            return IslemSonucu::hata(QStringLiteral("Yazdırma Hatası"),
                                     QStringLiteral("SumatraPDF bulunamadı. Yazdırma penceresi açılamıyor."));
        });
        dugme(w, QStringLiteral("Yazdır"))->click();
        QCOMPARE(p.k.son()->baslik, QStringLiteral("Yazdırma Hatası"));
        QCOMPARE(p.k.son()->metin, QStringLiteral("SumatraPDF bulunamadı. Yazdırma penceresi açılamıyor."));
    }

    // Without a printer of its own the window offers the Qt print dialog of the PDF viewer code:
    // cancelling is quiet, a dialog without a printer is the window's print error.
    void yazdir_varsayilan_dialog()
    {
        // Built by hand instead of with Pencere, because Pencere installs a printer of its own and
        // the default path would not run.
        test_support::GeciciVeri v;
        fikstur::yaz(v);
        ui_hooks::Kaydedici k;
        k.kur();
        EkstrePenceresi w(v.veri(), HESAP, RESIMLER);
        w.show();
        adli<QDateEdit>(&w, QStringLiteral("Başlangıç Tarihi"))->setDate(QDate(2026, 12, 1));
        adli<QDateEdit>(&w, QStringLiteral("Bitiş Tarihi"))->setDate(QDate(2026, 12, 31));
        int acilan = 0;
        // The hook takes the place of the print dialog; returning false means the user cancelled.
        // The counter proves that the dialog was reached, since silence alone could also mean that
        // nothing happened.
        pdf_gosterici::dialog_kancasi_kur([&](QPrinter&) {
            ++acilan;
            return false;
        });
        dugme(&w, QStringLiteral("Yazdır"))->click();
        QCOMPARE(acilan, 1);
        QVERIFY(k.istekler.empty());

        // Accepts the dialog but leaves the printer name empty, which is the case of a system
        // without a printer.
        pdf_gosterici::dialog_kancasi_kur([](QPrinter& y) {
            y.setPrinterName(QString());
            return true;
        });
        dugme(&w, QStringLiteral("Yazdır"))->click();
        // Removed before the comparisons, because a failing QCOMPARE leaves the slot at once. A
        // hook left behind would keep yazdirma_dialogunun_basligi from seeing the real dialog.
        pdf_gosterici::dialog_kancasi_kur({});
        QCOMPARE(k.son()->baslik, QStringLiteral("Yazdırma Hatası"));
        QCOMPARE(k.son()->metin, QStringLiteral("Sistemde tanımlı yazıcı bulunamadı."));
    }

    void resimler_ve_ayri_pencereler()
    {
        Pencere p;
        for (const char* ad : {"Ms Excel", "PDF", "Yazdır"}) {
            auto* b = qobject_cast<QToolButton*>(dugme(p.w.get(), QString::fromUtf8(ad)));
            // The cast gives null both for a missing button and for one that is not a QToolButton,
            // so b is tested before its icon.
            QVERIFY(b && !b->icon().isNull());
            QCOMPARE(b->accessibleName(), QString::fromUtf8(ad));
        }
        // A second window without pictures, its own controls and table.
        EkstrePenceresi ikinci(p.v.veri(), HESAP, p.v.kok() + QStringLiteral("/resim_yok"));
        QVERIFY(qobject_cast<QToolButton*>(dugme(&ikinci, QStringLiteral("PDF")))->icon().isNull());
        dugme(p.w.get(), QStringLiteral("🔎 Raporla"))->click();
        QCOMPARE(adli<QTableWidget>(p.w.get(), QStringLiteral("ekstre_tablosu"))->rowCount(), 11);
        // The report ran in the first window; the second must keep its empty table and zero
        // balance, although both show the same account from the same data.
        QCOMPARE(adli<QTableWidget>(&ikinci, QStringLiteral("ekstre_tablosu"))->rowCount(), 0);
        QCOMPARE(ozet(&ikinci, "mevcut"), QStringLiteral("0,00 TL"));
    }

    void ozet_degerleri_yardimci_teknolojiye_okunur()
    {
        // What a screen reader gets from each summary value: its text as the name, the heading as
        // its label (relation) and its description.
        Pencere p;
        dugme(p.w.get(), QStringLiteral("🔎 Raporla"))->click();
        const std::pair<const char*, const char*> degerler[] = {{"devreden", "DEVREDEN BAKİYE"},
                                                                {"toplam_borc", "TOPLAM BORÇ"},
                                                                {"toplam_alacak", "TOPLAM ALACAK"},
                                                                {"mevcut", "MEVCUT BAKİYE"}};
        for (const auto& d : degerler) {
            QLabel* l = adli<QLabel>(p.w.get(), QString::fromLatin1(d.first));
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), l->text());
            QVERIFY(!l->text().isEmpty());
            QCOMPARE(a->text(QAccessible::Description), QString::fromUtf8(d.second));
            QStringList etiketler;
            // Collects the names of the objects that label this value. value(0) on the list gives
            // an empty string when there are none, so a missing relation fails the comparison
            // instead of reading past the end.
            for (const auto& r : a->relations(QAccessible::Label))
                etiketler << r.first->text(QAccessible::Name);
            // The caption first; the group box's title labels its contents too.
            QCOMPARE(etiketler.value(0), QString::fromUtf8(d.second));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(adli<QLabel>(p.w.get(), QStringLiteral("devreden")))
                     ->text(QAccessible::Name),
                 QStringLiteral("500,00 TL (B)"));
        // The account's group and title: their texts, labelled by their captions.
        for (const auto& d : {std::pair<const char*, const char*>{"grup", "Grubu:"}, {"unvan", "Ünvanı:"}}) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(adli<QLabel>(p.w.get(), d.first));
            QCOMPARE(a->text(QAccessible::Name), adli<QLabel>(p.w.get(), d.first)->text());
            QStringList etiketler;
            for (const auto& r : a->relations(QAccessible::Label))
                etiketler << r.first->text(QAccessible::Name);
            // The caption first; the group box's title labels its contents too.
            QCOMPARE(etiketler.value(0), QString::fromUtf8(d.second));
        }
        // The band's document sign is drawn beside the title, not a character no face may have.
        QLabel* isaret = adli<QLabel>(p.w.get(), QStringLiteral("ust_bant_isareti"));
        QVERIFY(isaret && !isaret->pixmap(Qt::ReturnByValue).isNull());
        const QImage resim = isaret->pixmap(Qt::ReturnByValue).toImage();
        // Counts the pixels that are more than half opaque, whatever their colour. A pixmap can
        // exist and yet be fully transparent, so being non-null does not prove that the sign was
        // drawn.
        int beyaz = 0;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x)
                beyaz += qAlpha(resim.pixel(x, y)) > 128 ? 1 : 0;
        QVERIFY(beyaz > 10);
        QCOMPARE(adli<QLabel>(p.w.get(), QStringLiteral("ust_bant_yazisi"))->text(),
                 QStringLiteral("CARİ HESAP EKSTRESİ (DETAYLI)"));
        // A screenshot for a person to look at, when MIZANOR_EKRAN_GORUNTUSU names a folder.
        const QByteArray klasor = qgetenv("MIZANOR_EKRAN_GORUNTUSU");
        if (!klasor.isEmpty())
            p.w->grab().save(QString::fromLocal8Bit(klasor) + QStringLiteral("/ekstre_penceresi.png"));
    }

    void kesik_hucre_ipucunda_butun()
    {
        Pencere p;
        const QString uzun = QStringLiteral("Ekim ayı broşür ve afiş baskısının ikinci taksiti, kalan kısmı kasımda");
        p.v.yaz_json(QStringLiteral("cari_hareketler.json"), Json::array({{{"cari_kodu", "CARI00001"},
                                                                           {"tarih", "14.12.2026 10:00:00"},
                                                                           {"islem_tipi", "TAHSİLAT"},
                                                                           {"odeme_sekli", "Nakit"},
                                                                           {"belge_no", "T-1"},
                                                                           {"alacak", "10,00 TL"},
                                                                           {"aciklama", uzun.toStdString()}}}));
        p.v.yaz_json(QStringLiteral("satis_kayitlari.json"), Json::array());
        dugme(p.w.get(), QStringLiteral("🔎 Raporla"))->click();
        auto* tablo = adli<QTableWidget>(p.w.get(), QStringLiteral("ekstre_tablosu"));
        // Column 7 holds the long description and column 2 the short "T-1", so the check covers a
        // cut cell and one that fits.
        const QModelIndex kesik = tablo->model()->index(0, 7), tam = tablo->model()->index(0, 2);
        QVERIFY(uzun_hucre::kesik_mi(tablo, kesik));
        QVERIFY(!uzun_hucre::kesik_mi(tablo, tam));
        const QPoint yer = tablo->visualRect(kesik).center();
        // Sent straight to the viewport, which spares the test from moving the mouse and waiting
        // for the hover delay. The event needs the position twice, in viewport and in screen
        // coordinates.
        QHelpEvent e(QEvent::ToolTip, yer, tablo->viewport()->mapToGlobal(yer));
        QApplication::sendEvent(tablo->viewport(), &e);
        QTRY_COMPARE(QToolTip::text(), uzun);
        // The tooltip is global to the application, so it is hidden before the next slot runs.
        QToolTip::hideText();
    }

    void yazdirma_dialogunun_basligi()
    {
        // The Qt print dialog, when the window offers it, is titled for what it does.
        Pencere p;
        p.w->yazdirici_kur({});
        EkstrePenceresi w(p.v.veri(), HESAP, RESIMLER);
        w.show();
        QString baslik;
        // The click below does not return while the modal dialog is open, so the timer must be
        // running before it. It fires inside the dialog's own event loop, notes the title and
        // rejects the dialog. It repeats every 20 ms, because the dialog may not be up at the
        // first tick; a tick without a dialog does nothing.
        QTimer zamanlayici;
        connect(&zamanlayici, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                baslik = d->windowTitle();
                d->reject();
            }
        });
        zamanlayici.start(20);
        dugme(&w, QStringLiteral("Yazdır"))->click();
        QCOMPARE(baslik, QStringLiteral("Yazdır"));
        QVERIFY(p.k.istekler.empty());
    }

    void fabrika_son_cariye_duser()
    {
        test_support::GeciciVeri v;
        // The factory is given just the code "C9", so the title "Dokuz" expected below has to come
        // from this file.
        v.yaz(QStringLiteral("son_secilen_cari.json"), R"({"cari_kodu":"C9","unvan":"Dokuz","grup":"Nakit"})");
        QVERIFY(ekstre_modulu_yuklu().ok());
        std::unique_ptr<QWidget> w(ekstre_penceresi_olustur({QStringLiteral("C9")}));
        QVERIFY(w);
        // An empty name makes adli take the first line edit whose accessible name or object name
        // is empty.
        QCOMPARE(adli<QLineEdit>(w.get(), QString())->text(), QStringLiteral("C9"));
        QCOMPARE(adli<QLabel>(w.get(), QStringLiteral("unvan"))->text(), QStringLiteral("Dokuz"));
        // The test wrote no sale file, so the "[]" was created while the module was loaded or the
        // window was built.
        QCOMPARE(v.oku(QStringLiteral("satis_kayitlari.json")), QByteArray("[]"));
    }

    // A shown statement follows a change made through another store (another window or process),
    // and an account deleted elsewhere empties the window with a note instead of failing.
    void baska_yerdeki_degisiklik_ekstreye_yansir()
    {
        Pencere p;
        const std::shared_ptr<depo::Depo> baska = depo::ac(p.v.veri());
        Json kart = Json::object();
        kart["cari_kodu"] = HESAP.kod.toStdString();
        kart["unvan"] = HESAP.unvan.toStdString();
        kart["musteri_grubu"] = "Cari Hesap";
        QVERIFY(baska->hesap_kaydet({}, kart, true, {}).ok());
        // Opened anew now that the account has a card in the store, which is what gets deleted
        // later. This window has neither the callbacks nor the dates set by Pencere, so the dates
        // are set again below.
        p.w = std::make_unique<EkstrePenceresi>(p.v.veri(), HESAP, RESIMLER);
        p.w->show();
        EkstrePenceresi* w = p.w.get();
        auto* tablo = adli<QTableWidget>(w, QStringLiteral("ekstre_tablosu"));
        adli<QDateEdit>(w, QStringLiteral("Başlangıç Tarihi"))->setDate(QDate(2026, 12, 1));
        adli<QDateEdit>(w, QStringLiteral("Bitiş Tarihi"))->setDate(QDate(2026, 12, 31));
        dugme(w, QStringLiteral("🔎 Raporla"))->click();
        // The later checks compare with this count and balance, so they do not depend on the exact
        // size of the fixture.
        const int satir = tablo->rowCount();
        QVERIFY(satir > 0);
        const QString mevcut = ozet(w, "mevcut");

        // The new collection is dated 09.12.2026, inside the range, so it must add one row, and
        // its credit of 1.000,00 must change the balance.
        QVERIFY(baska
                    ->hareketleri_yaz({},
                                      {fikstur::hareket("CARI00001", "09.12.2026 10:00:00", "TAHSİLAT", "T-9", "Nakit",
                                                        "0,00 TL", "1.000,00 TL", "Havale")},
                                      depo::Konum::Basa, depo::Eslesme::Aynen)
                    .ok());
        // "🔎 Raporla" is not clicked again; the window has to notice the change and refresh by
        // itself within three seconds.
        QTRY_COMPARE_WITH_TIMEOUT(tablo->rowCount(), satir + 1, 3000);
        QVERIFY(ozet(w, "mevcut") != mevcut);
        QVERIFY(w->not_metni().isEmpty());
        // Another account's change leaves the shown report as it is.
        QVERIFY(
            baska->hareket_sil({}, QStringLiteral("CARI00002"), QStringLiteral("SN000009"), depo::Eslesme::Aynen).ok());
        // A polling check would pass at once here, since the count is already right. The fixed
        // wait gives an unwanted refresh time to show.
        QTest::qWait(400);
        QCOMPARE(tablo->rowCount(), satir + 1);

        QVERIFY(baska->hesap_sil({}, HESAP.kod).ok());
        // The note is polled first; once it is there, the table and the summary are expected to be
        // cleared already.
        QTRY_COMPARE_WITH_TIMEOUT(w->not_metni(),
                                  QStringLiteral("'CARI00001' kodlu cari hesap başka bir yerde silindi; ekstresi "
                                                 "gösterilmiyor."),
                                  3000);
        QCOMPARE(tablo->rowCount(), 0);
        for (const char* ad : {"devreden", "toplam_borc", "toplam_alacak", "mevcut"})
            QCOMPARE(ozet(w, ad), QStringLiteral("0,00 TL"));
        QVERIFY(p.k.istekler.empty()); // no message box in the way
    }
};

// Creates the QApplication that widgets need before the slots run; the guiless variant would not
// do for this test.
QTEST_MAIN(TstUiEkstrePenceresi)
#include "tst_ui_ekstre_penceresi.moc"
