// Accounts window and movements panel, offscreen, with the message recorder.
#include "accounts/cari_deposu.h"
#include "accounts/ui/cari_hesap_penceresi.h"
#include "accounts/ui/cari_liste_modeli.h"
#include "accounts/ui/hareket_paneli_widget.h"
#include "accounts/ui/tahsilat_penceresi.h"
#include "common/ui/uzun_hucre.h"
#include "test_support.h"
#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

using test_support::GeciciVeri;

namespace {

// Holds the arguments of the last sale start. It is shared by the whole run, so a value left by
// one slot is still there in the next; a test that expects no sale must clear it first.
QStringList son_satis_args;
// Starts no process: it keeps the argument list for the test to compare and reports success with a
// fixed number that the tests do not read.
Sonuclu<std::int64_t> sahte_satis(const QStringList& args)
{
    son_satis_args = args;
    return Sonuclu<std::int64_t>::tamam(4242);
}

// Builds a card with all twelve keys, in the same order as the window's field numbers: 0 is the
// code, 1 the title, 4 the phone, 10 the address, 11 the note. The note is filled so that a test
// can see the last field load; the group is "Nakit" unless given.
Json hesap(const char* kod, const char* unvan, const char* grup = "Nakit")
{
    return Json{{"cari_kodu", kod},    {"unvan", unvan},     {"musteri_grubu", grup}, {"yetkili_kisi", "Y"},
                {"telefon", ""},       {"cep_telefonu", ""}, {"e_posta", ""},         {"web_site", ""},
                {"vergi_dairesi", ""}, {"vergi_no", ""},     {"adres", ""},           {"aciklama", "not"}};
}

// Both movements belong to CARI00002: a debt of 1.000,00 and a credit of 250,00, which gives the
// 750,00 balance the tests expect. The other two accounts have no movements, so selecting them
// shows an empty panel.
const char* HAREKETLER = R"([
    {"cari_kodu": "CARI00002", "tarih": "01.03.2025 10:00:00", "islem_tipi": "SATIŞ", "odeme_sekli": "Nakit",
     "belge_no": "SN000001", "aciklama": "", "borc": "1.000,00 TL", "alacak": "0,00 TL"},
    {"cari_kodu": "CARI00002", "tarih": "02.03.2025 10:00:00", "islem_tipi": "TAHSİLAT", "odeme_sekli": "Nakit",
     "belge_no": "T-00001", "aciklama": "", "borc": "0,00 TL", "alacak": "250,00 TL"}
])";

// Member order matters: C++ destroys members in reverse, so the window goes first, while the
// message recorder and the data folder it uses still exist.
struct Kurulum
{
    GeciciVeri v;
    ui_hooks::Kaydedici k;
    std::unique_ptr<CariHesapPenceresi> w;
    // Both files must be written before the window is built, because the window lists the stored
    // accounts as soon as it is constructed. The recorder is installed before it too, so that
    // messages are recorded from the start, and the sale starter is replaced so that satis() only
    // fills son_satis_args.
    Kurulum()
    {
        v.yaz_json("cari_hesaplar.json",
                   Json::array({hesap("CARI00001", "Ayşe Kaya"), hesap("CARI00002", "Şahin Ahşap"),
                                hesap("CARI00003", "Mehmet AHMET", "Cari Hesap")}));
        v.yaz("cari_hareketler.json", HAREKETLER);
        k.kur();
        w = std::make_unique<CariHesapPenceresi>(v.veri(), v.veri());
        w->set_satis_baslatici(&sahte_satis);
    }
    // Joins title and text so that one comparison checks both; empty when nothing was recorded. It
    // keeps returning an older message until a new one comes, so a test for silence has to clear
    // the recorder and look at the request list instead.
    QString son_metin() const { return k.son() ? k.son()->baslik + " / " + k.son()->metin : QString(); }
};

// The account list's cell text as shown, by row and column.
QString hucre(const CariHesapPenceresi& w, int satir, int sutun)
{
    return w.liste_modeli()->index(satir, sutun).data().toString();
}

} // namespace

// Each slot builds its own data folder and window, so stored accounts do not carry over from one
// test to the next. In the checks, alan(n) counts fields in the key order of hesap(); number 2 is
// the group, which is reached through grup_alani().
class TstUiCariHesap : public QObject
{
    Q_OBJECT
  private slots:
    // The window opens with the list filled but no account chosen: the card is empty and in
    // new-card mode, so saving is possible and editing is not. With no account the panel reads
    // 0,00 under the "Borçludur" label.
    void acilis()
    {
        Kurulum s;
        QCOMPARE(s.w->windowTitle(), QStringLiteral("Cari Hesap Takip"));
        QCOMPARE(s.w->size(), QSize(1024, 650));
        QCOMPARE(s.w->mod(), cari::PencereModu::Yeni);
        QCOMPARE(s.w->liste_modeli()->rowCount(), 3);
        QCOMPARE(hucre(*s.w, 1, 1), QStringLiteral("Şahin Ahşap"));
        QCOMPARE(s.w->liste_modeli()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(0xDC, 0xDC, 0xDC));
        QVERIFY(s.w->alan(0)->text().isEmpty());
        QVERIFY(!s.w->dugme("Düzenle")->isEnabled());
        QVERIFY(s.w->dugme("Kaydet")->isEnabled());
        QCOMPARE(s.w->panel()->durum_etiketi_metni(), QStringLiteral("Cari Hesap Borçludur:"));
        QCOMPARE(s.w->panel()->bakiye_metni(), QStringLiteral("0,00"));
        QCOMPARE(s.w->panel()->durum_degeri_metni(), QStringLiteral("0,00"));
        QCOMPARE(s.w->alan(4)->accessibleName(), QStringLiteral("Telefon: "));
    }

    // "Cari Ekle" shows no account: the movements and the balance of the one shown before go.
    void cari_ekle_hareketleri_bosaltir()
    {
        // The account found here has two movements and a balance of 750,00, so the zeros checked
        // after yeni_cari_ekle() show that the panel was really emptied.
        Kurulum s;
        s.w->arama_alani()->setText(QStringLiteral("sahin"));
        s.w->ara(false);
        QCOMPARE(s.w->aktif_kod(), QStringLiteral("CARI00002"));
        QTRY_COMPARE(s.w->panel()->liste()->topLevelItemCount(), 2);
        QCOMPARE(s.w->panel()->bakiye_metni(), QStringLiteral("750,00"));
        s.w->yeni_cari_ekle();
        QCOMPARE(s.w->panel()->liste()->topLevelItemCount(), 0);
        QCOMPARE(s.w->panel()->bakiye_metni(), QStringLiteral("0,00"));
        QCOMPARE(s.w->panel()->durum_degeri_metni(), QStringLiteral("0,00"));
        QCOMPARE(s.w->panel()->durum_etiketi_metni(), QStringLiteral("Cari Hesap Borçludur:"));
        // The movement watch does not bring them back.
        QTest::qWait(700);
        QCOMPARE(s.w->panel()->liste()->topLevelItemCount(), 0);
    }

    // A search selects the first match, shows its card read-only and stores its code in
    // son_secilen_cari.json. A search without a match must drop that selection again, or the next
    // sale would use the wrong account.
    void arama_secer_ve_son_cariyi_yazar()
    {
        Kurulum s;
        // "ah" occurs in both "Şahin Ahşap" and "Mehmet AHMET" but not in "Ayşe Kaya". The earlier
        // row wins, so CARI00002 is selected and not CARI00003.
        s.w->arama_alani()->setText(QStringLiteral("ah"));
        s.w->ara(false);
        QCOMPARE(s.w->aktif_kod(), QStringLiteral("CARI00002"));
        QCOMPARE(s.w->mod(), cari::PencereModu::Goruntule);
        QVERIFY(s.w->alan(1)->isReadOnly());
        QCOMPARE(s.w->alan(11)->text(), QStringLiteral("not"));
        QCOMPARE(s.w->panel()->liste()->topLevelItemCount(), 2);
        QCOMPARE(s.w->panel()->bakiye_metni(), QStringLiteral("750,00"));
        const Json son = s.v.oku_json("son_secilen_cari.json");
        QCOMPARE(QString::fromStdString(son.value("cari_kodu", "")), QStringLiteral("CARI00002"));
        // "Kod Üret" is refused while the code is locked.
        s.w->kod_uret();
        QCOMPARE(s.w->alan(0)->text(), QStringLiteral("CARI00002"));
        // The button's search tells when nothing matches.
        s.w->arama_alani()->setText(QStringLiteral("zzz"));
        // With true the search reports that nothing was found; the other searches here pass false.
        s.w->ara(true);
        QCOMPARE(s.son_metin(),
                 QStringLiteral("Arama / Aranan cari hesap bulunamadı. Yeni cari hesap ekleyebilirsiniz."));
        // Nothing stays selected, so a sale started now cannot go to the account found before.
        QVERIFY(s.w->aktif_kod().isEmpty());
        QVERIFY(s.w->secili_satir() < 0);
        // Cleared so that the empty list checked below can only mean that this satis() call
        // started no sale.
        son_satis_args.clear();
        s.w->satis();
        QCOMPARE(s.son_metin(), QStringLiteral("Uyarı / Lütfen bir cari seçin."));
        QVERIFY(son_satis_args.isEmpty());
    }

    // The section widths must add up to exactly the viewport's width: a smaller sum leaves a gap
    // at the right edge, a larger one brings a horizontal scroll bar.
    void hareket_sutunlari_sag_kenara_ulasir()
    {
        Kurulum s;
        s.w->show();
        // The viewport gets its final width only when the shown window has been laid out, so the
        // sums are taken after it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(s.w.get()));
        QTreeWidget* l = s.w->panel()->liste();
        int toplam = 0;
        for (int c = 0; c < l->columnCount(); ++c)
            toplam += l->header()->sectionSize(c);
        QCOMPARE(toplam, l->viewport()->width());
    }

    void klavye_sirasi_ve_enter()
    {
        Kurulum s;
        // Tab: the code, "Kod Üret", the title, the group, ... in the order they are seen.
        auto sonraki = [](QWidget* w) {
            // Moves at least one step and then skips widgets that Tab does not stop at, such as
            // labels, because Qt's focus chain holds those as well. The result is the widget a
            // user reaches with one Tab press.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        QCOMPARE(sonraki(s.w->alan(0)), static_cast<QWidget*>(s.w->dugme("Kod Üret")));
        QCOMPARE(sonraki(s.w->dugme("Kod Üret")), static_cast<QWidget*>(s.w->alan(1)));
        // From field 3 on, each Tab must reach the next field number up to 11, the note; after
        // that comes the "Satış" button.
        QWidget* w = s.w->alan(3);
        for (int i = 4; i <= 11; ++i) {
            w = sonraki(w);
            QCOMPARE(w, static_cast<QWidget*>(s.w->alan(i)));
        }
        QCOMPARE(sonraki(s.w->alan(11)), static_cast<QWidget*>(s.w->dugme("Satış")));
        // Enter in a field of a new card saves it.
        s.w->show();
        // The key presses below go to a field of a window that is on screen, as they would from a
        // user.
        QVERIFY(QTest::qWaitForWindowExposed(s.w.get()));
        s.w->yeni_cari_ekle();
        s.w->alan(1)->setText(QStringLiteral("Enter Ltd."));
        QTest::keyClick(s.w->alan(1), Qt::Key_Return);
        QCOMPARE(s.son_metin(), QStringLiteral("Başarılı / Cari hesap başarıyla kaydedildi!"));
        // The three accounts of the setup and the one just saved by Enter.
        QCOMPARE(int(s.v.oku_json("cari_hesaplar.json").size()), 4);
        // In view mode Enter saves nothing.
        s.k.temizle();
        QTest::keyClick(s.w->alan(1), Qt::Key_Return);
        QVERIFY(s.k.istekler.empty());
    }

    // Qt Test calls this function first and then runs arama_turkce_harfleri_tanir() once per row.
    // "aranan" is the typed text and "kod" the account it must select; an empty code means that no
    // account may be selected.
    void arama_turkce_harfleri_tanir_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QString>("kod");
        QTest::newRow("istanbul") << "istanbul"
                                  << "CARI00011";
        QTest::newRow("İSTANBUL") << "İSTANBUL"
                                  << "CARI00011";
        QTest::newRow("inşaat") << "inşaat"
                                << "CARI00012";
        QTest::newRow("ışık") << "ışık"
                              << "CARI00013";
        QTest::newRow("IŞIK") << "IŞIK"
                              << "CARI00013";
        QTest::newRow("ŞİMŞEK") << "ŞİMŞEK"
                                << "CARI00014";
        // The row's name is in small letters but the typed text is in capitals, so this row checks
        // case folding of Ç, Ğ and Ş together.
        QTest::newRow("çağdaş") << "ÇAĞDAŞ"
                                << "CARI00015";
        QTest::newRow("ısparta") << "ısparta"
                                 << "CARI00016";
        // Typed without Turkish letters.
        QTest::newRow("isparta") << "isparta"
                                 << "CARI00016";
        QTest::newRow("ISTANBUL") << "ISTANBUL"
                                  << "CARI00011";
        QTest::newRow("isik") << "isik"
                              << "CARI00013";
        QTest::newRow("sahin") << "sahin"
                               << "CARI00017";
        // Five letters differ from the stored "Çağdaş Kırtasiye" (ç, ğ, ş and ı are typed as c, g,
        // s and i, and the first is a capital), and the match runs across the space between the
        // words.
        QTest::newRow("cagdas kirtasiye") << "cagdas kirtasiye"
                                          << "CARI00015";
        // None of the eight titles holds "ankara", so this row expects an empty code.
        QTest::newRow("yok") << "ankara"
                             << "";
    }
    void arama_turkce_harfleri_tanir()
    {
        QFETCH(QString, aranan);
        QFETCH(QString, kod);
        GeciciVeri v;
        v.yaz_json("cari_hesaplar.json",
                   Json::array({hesap("CARI00010", "Ahmet Yılmaz"), hesap("CARI00011", "İstanbul Matbaa"),
                                hesap("CARI00012", "Kaya İnşaat"), hesap("CARI00013", "Işık Reklam"),
                                hesap("CARI00014", "Şimşek Ofset"), hesap("CARI00015", "Çağdaş Kırtasiye"),
                                hesap("CARI00016", "Isparta Kağıt"), hesap("CARI00017", "Şahin Ticaret")}));
        ui_hooks::Kaydedici k;
        k.kur();
        CariHesapPenceresi w(v.veri(), v.veri());
        // Another account is selected first. Without this, the row that matches nothing would pass
        // even if a failed search left the old selection in place, because nothing would have been
        // selected to begin with.
        w.arama_alani()->setText(QStringLiteral("ahmet"));
        w.ara(false);
        QCOMPARE(w.aktif_kod(), QStringLiteral("CARI00010"));
        w.arama_alani()->setText(aranan);
        w.ara(false);
        QCOMPARE(w.aktif_kod(), kod);
        // A row is selected exactly when a code is expected, so the list's selection and the
        // active code cannot drift apart.
        QCOMPARE(w.secili_satir() >= 0, !kod.isEmpty());
    }

    // The list shows only the accounts whose title holds the typed text, as it is typed.
    void arama_listeyi_suzer()
    {
        GeciciVeri v;
        v.yaz_json("cari_hesaplar.json",
                   Json::array({hesap("CARI00010", "Ahmet Yılmaz"), hesap("CARI00011", "İstanbul Matbaa"),
                                hesap("CARI00012", "Istanbul Ofset"), hesap("CARI00013", "Işık Reklam")}));
        ui_hooks::Kaydedici k;
        k.kur();
        CariHesapPenceresi w(v.veri(), v.veri());
        // Returns the codes of the rows that are not hidden, in list order. The filter hides rows
        // in the view while the model keeps all the accounts, so the model's row count alone would
        // not show what is filtered.
        auto gorunen = [&w] {
            QStringList kodlar;
            QTableView* t = w.findChild<QTableView*>();
            for (int r = 0; r < t->model()->rowCount(); ++r)
                if (!t->isRowHidden(r))
                    kodlar << t->model()->index(r, 0).data().toString();
            return kodlar;
        };
        w.arama_alani()->setFocus();
        // Real key presses are sent because the list has to follow the typing by itself, without a
        // call to ara(). "ist" fits both "İstanbul" and "Istanbul" but not "Işık", and the first
        // row left is selected.
        QTest::keyClicks(w.arama_alani(), QStringLiteral("ist"));
        QCOMPARE(gorunen(), (QStringList{"CARI00011", "CARI00012"}));
        QCOMPARE(w.aktif_kod(), QStringLiteral("CARI00011"));
        // The text is now "istanbul m", which "İstanbul Matbaa" holds and "Istanbul Ofset" does
        // not.
        QTest::keyClicks(w.arama_alani(), QStringLiteral("anbul m"));
        QCOMPARE(gorunen(), QStringList{"CARI00011"});
        // "istanbul mx" fits no title: every row is hidden and the selection has to go with them,
        // so that no button acts on an account the user cannot see.
        QTest::keyClicks(w.arama_alani(), QStringLiteral("x"));
        QCOMPARE(gorunen(), QStringList{});
        QCOMPARE(w.aktif_kod(), QString());
        w.arama_alani()->clear();
        // An empty search text lifts the filter, and all four rows are back.
        w.ara(false);
        QCOMPARE(gorunen().size(), 4);
    }

    // Follows one card through its life: suggested code, refused saves, the stored record and an
    // edit in place. A refused save keeps what was typed, and the later steps rely on that.
    void ekle_kaydet_duzenle()
    {
        Kurulum s;
        s.w->yeni_cari_ekle();
        // CARI00001 to CARI00003 are stored, so the next code is CARI00004. Asking again gives the
        // same code, because a number is taken only when a card is saved with it.
        QCOMPARE(s.w->alan(0)->text(), QStringLiteral("CARI00004"));
        s.w->yeni_cari_ekle();
        QCOMPARE(s.w->alan(0)->text(), QStringLiteral("CARI00004"));
        // A title of blanks counts as empty, so the save is refused although the field holds three
        // characters.
        s.w->alan(1)->setText(QStringLiteral("   "));
        s.w->kaydet();
        QCOMPARE(s.son_metin(), QStringLiteral("Uyarı / Tüm alanlar doldurulmalıdır!"));
        // A new card may not take the code of a stored one; otherwise this save would replace Ayşe
        // Kaya's card.
        s.w->alan(0)->setText(QStringLiteral("CARI00001"));
        s.w->alan(1)->setText(QStringLiteral(" Yeni Firma "));
        s.w->kaydet();
        QCOMPARE(s.son_metin(), QStringLiteral("Uyarı / Bu cari kodu zaten mevcut!"));
        s.w->alan(0)->setText(QStringLiteral("ABC-1"));
        // The blanks around the phone number are there on purpose: the title " Yeni Firma " is
        // stored trimmed, while this field is stored exactly as typed, as the two comparisons
        // below show.
        s.w->alan(5)->setText(QStringLiteral(" 0555 "));
        s.w->kaydet();
        QCOMPARE(s.son_metin(), QStringLiteral("Başarılı / Cari hesap başarıyla kaydedildi!"));
        QCOMPARE(s.w->aktif_kod(), QStringLiteral("ABC-1"));
        QCOMPARE(s.w->mod(), cari::PencereModu::Goruntule);
        Json l = s.v.oku_json("cari_hesaplar.json");
        QCOMPARE(int(l.size()), 4);
        // A new account is added at the end, so with three stored before it the new one has index
        // 3.
        QCOMPARE(QString::fromStdString(l[3]["unvan"]), QStringLiteral("Yeni Firma"));
        QCOMPARE(QString::fromStdString(l[3]["cep_telefonu"]), QStringLiteral(" 0555 "));
        QCOMPARE(hucre(*s.w, s.w->secili_satir(), 0), QStringLiteral("ABC-1"));
        // Editing replaces in place.
        s.w->satir_sec(0);
        s.w->duzenle();
        QCOMPARE(s.w->mod(), cari::PencereModu::Duzenle);
        // Editing opens the title but keeps the code locked.
        QVERIFY(s.w->alan(0)->isReadOnly() && !s.w->alan(1)->isReadOnly());
        s.w->alan(1)->setText(QStringLiteral("Ayşe Kaya Ltd."));
        s.w->grup_alani()->setCurrentText(QStringLiteral("Cari Hesap"));
        s.w->kaydet();
        l = s.v.oku_json("cari_hesaplar.json");
        // The edited card is still at index 0 and the count stays 4: the save replaced the record
        // and neither moved it nor added a second one.
        QCOMPARE(QString::fromStdString(l[0]["unvan"]), QStringLiteral("Ayşe Kaya Ltd."));
        QCOMPARE(QString::fromStdString(l[0]["musteri_grubu"]), QStringLiteral("Cari Hesap"));
        QCOMPARE(int(l.size()), 4);
        // The suggestion is not moved by the typed code.
        s.w->yeni_cari_ekle();
        QCOMPARE(s.w->alan(0)->text(), QStringLiteral("CARI00004"));
    }

    void cok_uzun_degerler_korunur()
    {
        // Hand-written values far longer than a field shows: the list shows a short form, search
        // and selection still use the whole value, and an edit of another field keeps them whole.
        Kurulum s;
        // The code has 305 characters and the title 311, both well above the 201 that a list cell
        // may show.
        const std::string kod = "UZUN-" + std::string(300, 'K');
        const std::string unvan = "Uzun Firma " + std::string(300, 'x');
        // Longer than the 32,767 characters a QLineEdit holds by default. A field left at that
        // limit would cut the address on loading, and the next save would store the cut text.
        const std::string adres(40000, 'a');
        Json l = s.v.oku_json("cari_hesaplar.json");
        Json h = hesap("", "");
        h["cari_kodu"] = kod;
        h["unvan"] = unvan;
        h["adres"] = adres;
        l.push_back(h);
        s.v.yaz_json("cari_hesaplar.json", l);
        // A second window is opened because the one in the setup was built before the long card
        // was written. Its messages reach the same recorder, so son_metin() works for it as well.
        CariHesapPenceresi w(s.v.veri(), s.v.veri());
        QVERIFY(hucre(w, 3, 0).size() <= 201 && hucre(w, 3, 1).size() <= 201);
        w.satir_sec(3);
        // The active code has to be the whole stored value. If it came from the shortened cell
        // text, the save below would not find its record.
        QCOMPARE(w.aktif_kod(), QString::fromStdString(kod));
        QCOMPARE(w.alan(10)->text().size(), int(adres.size()));
        w.duzenle();
        w.alan(11)->setText(QStringLiteral("yeni not"));
        w.kaydet();
        QCOMPARE(s.son_metin(), QStringLiteral("Başarılı / Cari hesap başarıyla kaydedildi!"));
        QCOMPARE(w.aktif_kod(), QString::fromStdString(kod));
        l = s.v.oku_json("cari_hesaplar.json");
        QCOMPARE(l[3]["adres"].get<std::string>().size(), adres.size());
        QCOMPARE(l[3]["unvan"].get<std::string>(), unvan);
        QCOMPARE(l[3]["aciklama"].get<std::string>(), std::string("yeni not"));
    }

    void uzun_hareket_metinleri_kisa_gosterilir()
    {
        // A hand-written movement with a huge description and number: the cells show a short form,
        // a double-click still hands the whole number on.
        Kurulum s;
        const std::string no = "SN" + std::string(250, '7');
        // The sample text is parsed again and only its first entry, the sale, is changed; the
        // collection stays as it was and gives the second row.
        Json l = Json::parse(HAREKETLER);
        l[0]["belge_no"] = no;
        l[0]["aciklama"] = std::string(100000, 'x');
        s.v.yaz_json("cari_hareketler.json", l);
        s.w->satir_sec(1);
        QTreeWidget* hl = s.w->panel()->liste();
        QTRY_COMPARE(hl->topLevelItemCount(), 2);
        // The list shows the newest movement first: the collection of 02.03.2025 is row 0 and the
        // sale of 01.03.2025 is row 1.
        QTreeWidgetItem* satis = hl->topLevelItem(1);
        QVERIFY(satis->text(3).size() <= 201 && satis->text(4).size() <= 201);
        // Static, so that the lambda below can write to them without capturing anything. They
        // outlive the slot and are therefore cleared before use.
        static QString acilan, acilan_kod;
        acilan.clear();
        s.w->panel()->set_satis_baslatici([](const QString& belge_no, const QString& kod) {
            acilan = belge_no;
            acilan_kod = kod;
            // A failed result is returned, so the panel is given no number of an opened sale. The
            // test needs only the two arguments.
            return Sonuclu<std::int64_t>::hata(QStringLiteral("Hata"), QString());
        });
        // The signal is emitted directly, so the double-click needs neither a visible window nor a
        // mouse position.
        emit hl->itemDoubleClicked(satis, 0);
        QCOMPARE(acilan, QString::fromStdString(no));
        QCOMPARE(acilan_kod, QStringLiteral("CARI00002"));

        // Cells their column cuts show the whole text on hover (a huge one its first thousand
        // characters); a cell that fits shows none.
        auto ipucu = [&](int sutun) {
            // Row 1 is the sale. The help event is sent to the viewport with the middle of the
            // cell as its position, because an item view works out the hovered cell from viewport
            // coordinates. The return value tells whether the column cuts the cell's text.
            const QModelIndex i = hl->model()->index(1, sutun);
            const QPoint yer = hl->visualRect(i).center();
            QHelpEvent e(QEvent::ToolTip, yer, hl->viewport()->mapToGlobal(yer));
            QApplication::sendEvent(hl->viewport(), &e);
            return uzun_hucre::kesik_mi(hl, i);
        };
        QVERIFY(ipucu(3));
        QTRY_COMPARE(QToolTip::text(), QString::fromStdString(no));
        QVERIFY(ipucu(4));
        // The description has 100,000 characters; the tooltip stops after 1,000 and adds an
        // ellipsis. The number above, with 252 characters, is shown whole.
        QTRY_COMPARE(QToolTip::text(), QString(1000, QLatin1Char('x')) + QChar(0x2026));
        QToolTip::hideText();
        // The date fits its column, so this cell does not count as cut.
        QVERIFY(!uzun_hucre::kesik_mi(hl, hl->model()->index(1, 0)));
    }

    // "Vazgeç" while editing opens the code field; a code typed there that belongs to another
    // account must not overwrite that account's card.
    void duzenlemede_baska_hesabin_kodu_reddedilir()
    {
        // The edit is opened on CARI00002 and then saved under the code of CARI00001. The store
        // has to compare the typed code with the account being edited, since "the code exists" is
        // true in both the refused and the accepted save.
        Kurulum s;
        s.w->satir_sec(1);
        s.w->duzenle();
        s.w->vazgec();
        s.w->alan(0)->setText(QStringLiteral("CARI00001"));
        s.w->alan(1)->setText(QStringLiteral("Başka Firma"));
        s.w->kaydet();
        QCOMPARE(s.son_metin(), QStringLiteral("Uyarı / Bu cari kodu zaten mevcut!"));
        Json l = s.v.oku_json("cari_hesaplar.json");
        QCOMPARE(int(l.size()), 3);
        // Both cards are checked: the one whose code was typed and the one being edited must be
        // unchanged after the refusal.
        QCOMPARE(QString::fromStdString(l[0]["unvan"]), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(QString::fromStdString(l[1]["unvan"]), QStringLiteral("Şahin Ahşap"));
        // The edited account's own code still saves over it in place.
        s.w->alan(0)->setText(QStringLiteral("CARI00002"));
        s.w->kaydet();
        QCOMPARE(s.son_metin(), QStringLiteral("Başarılı / Cari hesap başarıyla kaydedildi!"));
        l = s.v.oku_json("cari_hesaplar.json");
        QCOMPARE(int(l.size()), 3);
        QCOMPARE(QString::fromStdString(l[1]["unvan"]), QStringLiteral("Başka Firma"));
    }

    // A save has to notice that the stored card is no longer the one the edit started from. The
    // test covers both ways this can happen: the card was changed, or it was deleted.
    void baska_pencerede_degisen_kart_ustune_yazilmaz()
    {
        Kurulum s;
        s.w->satir_sec(1);
        s.w->duzenle();
        // Another window saves the same card meanwhile.
        Json baska = hesap("CARI00002", "Şahin Ahşap A.Ş.");
        // Written straight to the store, past the open window, as a second window would do it. The
        // window's own card still holds the old title.
        QVERIFY(cari::hesap_kaydet(s.v.veri(), baska, false).ok());
        s.w->alan(1)->setText(QStringLiteral("Şahin Mobilya"));
        s.w->kaydet();
        QCOMPARE(s.son_metin(), QStringLiteral("Uyarı / Bu kayıt siz açtıktan sonra başka bir pencerede değiştirildi. "
                                               "Kaydınız yapılmadı; kaydı yeniden açıp değişikliğinizi tekrar yapın."));
        Json l = s.v.oku_json("cari_hesaplar.json");
        QCOMPARE(QString::fromStdString(l[1]["unvan"]), QStringLiteral("Şahin Ahşap A.Ş."));
        // What was typed stays in the card, still being edited.
        QCOMPARE(s.w->alan(1)->text(), QStringLiteral("Şahin Mobilya"));
        // Staying in edit mode matters: the typed text can still be read and copied before the
        // card is opened again.
        QCOMPARE(s.w->mod(), cari::PencereModu::Duzenle);
        // Opened again, the card saves.
        s.w->satir_sec(-1);
        s.w->satir_sec(1);
        s.w->duzenle();
        s.w->alan(1)->setText(QStringLiteral("Şahin Mobilya"));
        s.w->kaydet();
        QCOMPARE(s.son_metin(), QStringLiteral("Başarılı / Cari hesap başarıyla kaydedildi!"));
        l = s.v.oku_json("cari_hesaplar.json");
        QCOMPARE(QString::fromStdString(l[1]["unvan"]), QStringLiteral("Şahin Mobilya"));
        // A card deleted meanwhile is not brought back by the save.
        s.w->satir_sec(2);
        s.w->duzenle();
        QVERIFY(cari::hesap_sil(s.v.veri(), QStringLiteral("CARI00003")).ok());
        s.w->kaydet();
        QVERIFY(s.son_metin().contains(QStringLiteral("başka bir pencerede değiştirildi")));
        // Two cards remain. If the save treated the missing card as a new one, the deleted account
        // would be back and the count would be 3.
        QCOMPARE(int(s.v.oku_json("cari_hesaplar.json").size()), 2);
    }

    // A change made elsewhere is handled in three ways: a card that is only shown is refreshed
    // without a word, a card being edited keeps the typed text and shows the bar, and a deleted
    // card is cleared with a note.
    void baska_yerdeki_degisiklik_karta_yansir()
    {
        Kurulum s;
        // Shown, not edited: the card follows the stored one.
        s.w->satir_sec(1);
        QVERIFY(cari::hesap_kaydet(s.v.veri(), hesap("CARI00002", "Şahin Ahşap A.Ş."), false).ok());
        // The news of the change arrives through the event loop some time after the write, so the
        // check repeats for up to three seconds.
        QTRY_COMPARE_WITH_TIMEOUT(s.w->alan(1)->text(), QStringLiteral("Şahin Ahşap A.Ş."), 3000);
        // Nothing typed was lost by the refresh, so the bar has nothing to tell.
        QVERIFY(s.w->degisiklik_cubugu_metni().isEmpty());
        // Being edited: what was typed stays, the bar offers to reload.
        s.w->satir_sec(0);
        s.w->duzenle();
        s.w->alan(1)->setText(QStringLiteral("Yazılan"));
        QVERIFY(cari::hesap_kaydet(s.v.veri(), hesap("CARI00001", "Ayşe Kaya Ltd."), false).ok());
        QTRY_COMPARE_WITH_TIMEOUT(s.w->degisiklik_cubugu_metni(),
                                  QStringLiteral("Bu kayıt başka bir yerde değiştirildi — [Yenile]"), 3000);
        QCOMPARE(s.w->alan(1)->text(), QStringLiteral("Yazılan"));
        QCOMPARE(s.w->mod(), cari::PencereModu::Duzenle);
        // Reloading is the user's choice: it drops the typed title and takes the stored one, and
        // the bar goes away.
        s.w->yenile();
        QCOMPARE(s.w->alan(1)->text(), QStringLiteral("Ayşe Kaya Ltd."));
        QVERIFY(s.w->degisiklik_cubugu_metni().isEmpty());
        // Deleted elsewhere: the card is cleared, with the reason.
        s.w->satir_sec(2);
        QCOMPARE(s.w->aktif_kod(), QStringLiteral("CARI00003"));
        QVERIFY(cari::hesap_sil(s.v.veri(), QStringLiteral("CARI00003")).ok());
        QTRY_COMPARE_WITH_TIMEOUT(s.w->degisiklik_cubugu_metni(), QStringLiteral("Bu kayıt başka bir yerde silindi."),
                                  3000);
        // Clearing the active code together with the fields keeps the buttons from acting on an
        // account that no longer exists.
        QVERIFY(s.w->aktif_kod().isEmpty());
        QVERIFY(s.w->alan(1)->text().isEmpty());
        QCOMPARE(s.w->liste_modeli()->rowCount(), 2);
    }

    void listede_olmayan_grup_bos_gorunur()
    {
        GeciciVeri v;
        // "Toptan" is not among the choices of the group box. Setting an unknown text on a
        // QComboBox that cannot be edited leaves its old choice in place, so the window has to
        // clear the box itself.
        v.yaz_json("cari_hesaplar.json", Json::array({hesap("C1", "Bir", "Cari Hesap"), hesap("C2", "İki", "Toptan")}));
        ui_hooks::Kaydedici k;
        k.kur();
        CariHesapPenceresi w(v.veri(), v.veri());
        // The account with a known group is shown first, so that a choice carried over to the next
        // account would be visible.
        w.satir_sec(0);
        QCOMPARE(w.grup_alani()->currentText(), QStringLiteral("Cari Hesap"));
        // Not the previous account's "Cari Hesap": an edit must not store it unseen.
        w.satir_sec(1);
        QCOMPARE(w.grup_alani()->currentText(), QString());
        // The empty group makes the save fail as a missing field. The stored "Toptan" therefore
        // survives until the user picks a group on purpose.
        w.duzenle();
        w.kaydet();
        QCOMPARE(k.son()->metin, QStringLiteral("Tüm alanlar doldurulmalıdır!"));
        QCOMPARE(QString::fromStdString(v.oku_json("cari_hesaplar.json")[1]["musteri_grubu"]),
                 QStringLiteral("Toptan"));
    }

    void sil_son_hesap()
    {
        GeciciVeri v;
        // The only account owns both sample movements, so deleting it has to empty both files.
        v.yaz_json("cari_hesaplar.json", Json::array({hesap("CARI00002", "Tek", "Cari Hesap")}));
        v.yaz("cari_hareketler.json", HAREKETLER);
        ui_hooks::Kaydedici k;
        k.kur();
        CariHesapPenceresi w(v.veri(), v.veri());
        // Nothing is selected yet, so the window has to tell the user and leave the files alone.
        w.sil();
        QCOMPARE(k.son()->metin, QStringLiteral("Silmek için bir kayıt seçin!"));
        w.satir_sec(0);
        QCOMPARE(w.panel()->liste()->topLevelItemCount(), 2);
        k.temizle();
        // The next question is answered with no. The single recorded request is then the question
        // itself, and the account is still stored.
        k.soru_cevaplari = {false};
        w.sil();
        QCOMPARE(int(k.istekler.size()), 1);
        QCOMPARE(k.istekler[0].metin,
                 QStringLiteral(
                     "'CARI00002' kodlu cariyi ve bu cariye bağlı hareket/satış kayıtlarını silmek istiyor musunuz?"));
        QCOMPARE(int(v.oku_json("cari_hesaplar.json").size()), 1);
        // No refusal is waiting this time, so the question is accepted. Three requests follow in a
        // fixed order: the question, the warning that an empty list is being written, and the
        // success message.
        k.temizle();
        w.sil();
        QCOMPARE(int(k.istekler.size()), 3);
        QCOMPARE(k.istekler[1].tur, ui_hooks::Tur::Uyari);
        QCOMPARE(k.istekler[1].metin, QStringLiteral("JSON dosyasına boş liste kaydediliyor!"));
        QCOMPARE(k.istekler[2].baslik, QStringLiteral("Başarılı"));
        QCOMPARE(k.istekler[2].metin,
                 QStringLiteral("'CARI00002' cari kodlu kayıt ve bağlı hareketler başarıyla silindi!"));
        // The file has to hold an empty array, not be missing or blank, so that it can be read as
        // a list again.
        QCOMPARE(v.oku_json("cari_hesaplar.json"), Json::array());
        QCOMPARE(v.oku_json("cari_hareketler.json"), Json::array());
        QCOMPARE(w.panel()->liste()->topLevelItemCount(), 0);
        QCOMPARE(w.panel()->bakiye_metni(), QStringLiteral("0,00"));
        QCOMPARE(w.liste_modeli()->rowCount(), 0);
        // The empty card starts a new account on the default group, not the deleted one's.
        QCOMPARE(w.grup_alani()->currentText(), QStringLiteral("Nakit"));
    }

    void satis_ve_secimsiz_dugmeler()
    {
        Kurulum s;
        // Without a selection each of the three buttons only warns. The statement's warning has
        // its own wording, with "önce".
        s.w->satis();
        QCOMPARE(s.son_metin(), QStringLiteral("Uyarı / Lütfen bir cari seçin."));
        s.w->tahsilat();
        QCOMPARE(s.son_metin(), QStringLiteral("Uyarı / Lütfen bir cari seçin."));
        s.w->hesap_ekstresi();
        QCOMPARE(s.son_metin(), QStringLiteral("Uyarı / Lütfen önce bir cari seçin."));
        s.w->satir_sec(1);
        // The statement opens inside this process, for the selected account.
        s.w->hesap_ekstresi();
        QWidget* ekstre = nullptr;
        // The window gives no handle to the statement it opened, so it is looked up by title among
        // the visible top-level widgets. Hidden ones are skipped, since a closed window may still
        // exist.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->windowTitle() == QStringLiteral("Cari Hesap Ekstresi (Detaylı)"))
                ekstre = t;
        QVERIFY(ekstre);
        QCOMPARE(ekstre->findChild<QLineEdit*>()->text(), QStringLiteral("CARI00002"));
        ekstre->close();
        s.w->satis();
        // The sale gets the account's code, title and group and the balance shown in the panel:
        // 1.000,00 minus 250,00 is 750,00.
        QCOMPARE(son_satis_args, (QStringList{"--satis", "CARI00002", "Şahin Ahşap", "Nakit", "750,00"}));
        // Outside an edit, "Vazgeç" empties the card and unlocks the code field.
        s.w->vazgec();
        QCOMPARE(s.son_metin(), QStringLiteral("Vazgeç / İşlem iptal edildi"));
        QVERIFY(s.w->alan(0)->text().isEmpty() && !s.w->alan(0)->isReadOnly());
    }

    // A write by another process has to reach the panel without any call from the test, and
    // quickly. Only the movements of the account shown may be added.
    void baska_surecin_hareketi_izlenir()
    {
        Kurulum s;
        s.w->satir_sec(1);
        QCOMPARE(s.w->panel()->liste()->topLevelItemCount(), 2);
        QTest::qWait(700); // the watch has seen the current file
        // Another process appends a movement of the active account and one of another account.
        QProcess p;
        const QString yol = s.v.yol("cari_hareketler.json");
        Json l = s.v.oku_json("cari_hareketler.json");
        l.push_back(Json{{"cari_kodu", "CARI00002"},
                         {"tarih", "03.03.2025 10:00:00"},
                         {"islem_tipi", "TAHSİLAT"},
                         {"belge_no", "T-00009"},
                         {"borc", "0,00 TL"},
                         {"alacak", "1.000,00 TL"}});
        l.push_back(Json{{"cari_kodu", "CARI00001"},
                         {"tarih", "04.03.2025 10:00:00"},
                         {"islem_tipi", "SATIŞ"},
                         {"belge_no", "SN9"},
                         {"borc", "5,00 TL"},
                         {"alacak", "0,00 TL"}});
        // The new content goes to a second file in the same folder and is then moved over the real
        // one, so the watch never meets a half-written file. It also means that the path now leads
        // to a different file, which the watch has to notice as well.
        QFile tmp(s.v.yol("yeni.json"));
        QVERIFY(tmp.open(QIODevice::WriteOnly));
        tmp.write(QByteArray::fromStdString(json_file::dump(l)));
        tmp.close();
        p.start(QStringLiteral("mv"), {tmp.fileName(), yol});
        QVERIFY(p.waitForFinished());
        QElapsedTimer t;
        t.start();
        // Two movements were shown and one of the two new ones belongs to CARI00002, so three are
        // expected; "SN9" belongs to another account.
        QTRY_COMPARE_WITH_TIMEOUT(s.w->panel()->liste()->topLevelItemCount(), 3, 3000);
        // The wait above allows three seconds so that a slow answer is reported with its time; the
        // limit that counts is 1.5 seconds after the move.
        QVERIFY2(t.elapsed() < 1500, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(s.w->panel()->liste()->topLevelItem(0)->text(3), QStringLiteral("T-00009"));
        // The debt is 1.000,00 and the credits are 250,00 and 1.000,00, which leaves -250,00. The
        // panel shows the amount without its sign and changes the label to "Alacaklıdır" instead.
        QCOMPARE(s.w->panel()->bakiye_metni(), QStringLiteral("250,00"));
        QCOMPARE(s.w->panel()->durum_etiketi_metni(), QStringLiteral("Cari Hesap Alacaklıdır:"));
    }

    // A change made through another store of the data folder (another window, or a process) reaches
    // the open panel; the shown account deleted there empties it with a note, never a crash.
    void baska_depodaki_degisiklik_panele_ulasir()
    {
        GeciciVeri v;
        // Opens the data folder as a store of its own, so the panel learns of its writes only
        // through the change notice.
        const std::shared_ptr<depo::Depo> baska = depo::ac(v.veri());
        Json kart = Json::object();
        kart["cari_kodu"] = "C1";
        kart["unvan"] = "Bir";
        kart["musteri_grubu"] = "Nakit";
        QVERIFY(baska->hesap_kaydet({}, kart, true, {}).ok());
        auto hareket = [](const char* kod, const char* no, const char* borc) {
            return Json{{"cari_kodu", kod},      {"tarih", "01.02.2025 10:00:00"},
                        {"islem_tipi", "SATIŞ"}, {"belge_no", no},
                        {"borc", borc},          {"alacak", "0,00 TL"}};
        };
        QVERIFY(baska->hareketleri_yaz({}, {hareket("C1", "SN1", "10,00 TL")}, depo::Konum::Sona, depo::Eslesme::Aynen)
                    .ok());
        HareketPaneli p(v.veri());
        p.show();
        p.hesap_ayarla(QStringLiteral("C1"), QStringLiteral("Bir"), QStringLiteral("Nakit"));
        QCOMPARE(p.liste()->topLevelItemCount(), 1);

        QVERIFY(baska->hareketleri_yaz({}, {hareket("C1", "SN2", "5,00 TL")}, depo::Konum::Sona, depo::Eslesme::Aynen)
                    .ok());
        QTRY_COMPARE_WITH_TIMEOUT(p.liste()->topLevelItemCount(), 2, 3000);
        // 10,00 from "SN1" and 5,00 from "SN2".
        QCOMPARE(p.bakiye_metni(), QStringLiteral("15,00"));
        // Choosing the account again reads what the notice brought, not an older read.
        QVERIFY(baska->hareketleri_yaz({}, {hareket("C2", "SN3", "1,00 TL")}, depo::Konum::Sona, depo::Eslesme::Aynen)
                    .ok());
        // A fixed wait is needed here: the new movement belongs to C2, so nothing changes in the
        // list of C1 that the test could wait for.
        QTest::qWait(300);
        p.hesap_ayarla(QStringLiteral("C2"), QStringLiteral("İki"), QStringLiteral("Nakit"));
        // C2 has no card, only a movement. The panel lists by the code it is given and does not
        // need the account to be stored.
        QCOMPARE(p.liste()->topLevelItemCount(), 1);
        p.hesap_ayarla(QStringLiteral("C1"), QStringLiteral("Bir"), QStringLiteral("Nakit"));
        QCOMPARE(p.liste()->topLevelItemCount(), 2);
        QVERIFY(p.not_metni().isEmpty());

        QVERIFY(baska->hesap_sil({}, QStringLiteral("C1")).ok());
        QTRY_COMPARE_WITH_TIMEOUT(
            p.not_metni(), QStringLiteral("'C1' kodlu cari hesap başka bir yerde silindi; hareketleri gösterilmiyor."),
            3000);
        QCOMPARE(p.liste()->topLevelItemCount(), 0);
        QCOMPARE(p.bakiye_metni(), QStringLiteral("0,00"));
        // Another account shown afterwards loses the note.
        p.hesap_ayarla(QStringLiteral("C2"), QStringLiteral("İki"), QStringLiteral("Nakit"));
        // Deleting C1 removed only its own movements; the one of C2 is still there.
        QCOMPARE(p.liste()->topLevelItemCount(), 1);
        QVERIFY(p.not_metni().isEmpty());
    }

    // A reload of the shown account (the watch seeing another process's write) keeps the row
    // the user selected and the scroll position instead of jumping back to the top.
    void yeniden_yukleme_secimi_ve_kaydirmayi_korur()
    {
        GeciciVeri v;
        Json l = Json::array();
        for (int i = 1; i <= 40; ++i) {
            // The day is i % 28 + 1, which stays between 1 and 28 and so is valid in January: 1
            // gives 02, 28 gives 01 and 40 gives 13. Days repeat (1 and 29 both give 02), so the
            // document number, not the date, identifies a row.
            const QString gun = QStringLiteral("%1.01.2025 10:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            l.push_back(Json{{"cari_kodu", "C1"},
                             {"tarih", gun.toStdString()},
                             {"islem_tipi", "SATIŞ"},
                             {"belge_no", "SN" + std::to_string(i)},
                             {"borc", "10,00 TL"},
                             {"alacak", "0,00 TL"}});
        }
        v.yaz_json("cari_hareketler.json", l);
        HareketPaneli p(v.veri());
        // The height is far too small for 40 rows, so the list has to scroll.
        p.resize(900, 220);
        p.show();
        p.hesap_ayarla(QStringLiteral("C1"), QStringLiteral("Bir"), QStringLiteral("Nakit"));
        QTreeWidget* t = p.liste();
        QCOMPARE(t->topLevelItemCount(), 40);
        t->setCurrentItem(t->topLevelItem(30));
        // The document number is kept, not the item: a reload may replace the items, and a pointer
        // to an old one would then dangle.
        const QString secilen = t->currentItem()->text(3);
        t->scrollToItem(t->topLevelItem(35));
        const int kaydirma = t->verticalScrollBar()->value();
        QVERIFY(kaydirma > 0);

        // The added movement belongs to another account. The file really changes, but the 40 rows
        // shown stay the same, so selection and scroll position can be compared exactly.
        l.push_back(Json{{"cari_kodu", "C2"},
                         {"tarih", "01.02.2025 10:00:00"},
                         {"islem_tipi", "SATIŞ"},
                         {"belge_no", "SN99"},
                         {"borc", "5,00 TL"},
                         {"alacak", "0,00 TL"}});
        v.yaz_json("cari_hareketler.json", l);
        // Called directly, so the test does not depend on when the watch notices the write.
        p.hareketleri_yukle();
        QVERIFY(t->currentItem());
        QCOMPARE(t->currentItem()->text(3), secilen);
        QVERIFY(t->currentItem()->isSelected());
        QCOMPARE(t->verticalScrollBar()->value(), kaydirma);

        // Another account starts at the top with nothing selected.
        p.hesap_ayarla(QStringLiteral("C2"), QStringLiteral("İki"), QStringLiteral("Nakit"));
        QCOMPARE(t->topLevelItemCount(), 1);
        QVERIFY(t->selectedItems().isEmpty());
        QCOMPARE(t->verticalScrollBar()->value(), 0);
    }

    // The date column shows the full stored date and time, the number column a paid-part
    // collection number, without being cut off.
    void tarih_ve_belge_sutunlari_kesilmez()
    {
        // The widths are compared with the measured text in the list's own font, so the test holds
        // for whatever font the machine uses. The 12 pixels leave room for the cell's margins.
        Kurulum s;
        QTreeWidget* t = s.w->panel()->liste();
        const QFontMetrics fm = t->fontMetrics();
        QVERIFY(t->columnWidth(0) >= fm.horizontalAdvance(QStringLiteral("18.12.2026 14:09:55")) + 12);
        QVERIFY(t->columnWidth(2) >= fm.horizontalAdvance(QStringLiteral("Banka Havalesi")) + 12);
        QVERIFY(t->columnWidth(3) >= fm.horizontalAdvance(QStringLiteral("T-SN013843")) + 12);
        // The description and the debt column keep their set widths as long as no large amount is
        // shown.
        QCOMPARE(t->columnWidth(4), 360);
        QCOMPARE(t->columnWidth(5), 80);
    }

    // Six- and seven-figure amounts are shown whole; the columns still reach the list's edge.
    void buyuk_tutarlar_kesilmez()
    {
        GeciciVeri v;
        v.yaz_json("cari_hareketler.json", Json::array({Json{{"cari_kodu", "C1"},
                                                             {"tarih", "17.08.2026 12:27:54"},
                                                             {"islem_tipi", "SATIŞ"},
                                                             {"belge_no", "SN000756"},
                                                             {"borc", "117.019,45 TL"},
                                                             {"alacak", "0,00 TL"}},
                                                        Json{{"cari_kodu", "C1"},
                                                             {"tarih", "18.08.2026 09:00:00"},
                                                             {"islem_tipi", "TAHSİLAT"},
                                                             {"belge_no", "T-00001"},
                                                             {"borc", "0,00 TL"},
                                                             {"alacak", "1.234.567,89 TL"}}}));
        HareketPaneli p(v.veri());
        p.resize(1008, 220); // the panel's width in the window
        p.show();
        p.hesap_ayarla(QStringLiteral("C1"), QStringLiteral("Bir"), QStringLiteral("Nakit"));
        QTreeWidget* t = p.liste();
        QCOMPARE(t->topLevelItemCount(), 2);
        const QFontMetrics fm = t->fontMetrics();
        for (int i = 0; i < 2; ++i)
            for (int c : {5, 6}) {
                const QString metin = t->topLevelItem(i)->text(c);
                // Columns 5 and 6 hold debt and credit. The text is measured from the cell itself,
                // and a failure prints the amount that did not fit.
                QVERIFY2(t->columnWidth(c) >= fm.horizontalAdvance(metin) + 12, qPrintable(metin));
            }
        int toplam = 0;
        for (int c = 0; c < t->columnCount(); ++c)
            toplam += t->columnWidth(c);
        // Whatever width the amounts gain has to be taken from other columns, since the sum must
        // still be exactly the viewport's width.
        QCOMPARE(toplam, t->viewport()->width());
    }

    // The window's white label text is for its own blue background: message boxes and the
    // collections window opened over it must not inherit it (white on light grey is unreadable).
    void pencere_yazi_rengi_diyaloglara_gecmez()
    {
        Kurulum s;
        // Returns the colour a widget really draws its text with. Polishing comes first because
        // style sheet colours reach the palette only then, and a widget that was never shown has
        // not been polished yet.
        auto renk = [](QWidget* w) {
            w->ensurePolished();
            return w->palette().color(w->foregroundRole());
        };
        const QColor beyaz(Qt::white);
        QLabel* etiket = nullptr;
        for (QLabel* l : s.w->findChildren<QLabel*>())
            if (test_support::gorunen_metin(l) == QStringLiteral("Cari Hesap Arama:"))
                etiket = l;
        QVERIFY(etiket);
        // Shows that the helper does see the white set for the window. Without this check the
        // comparisons below would also pass if it never returned white.
        QCOMPARE(renk(etiket), beyaz);

        // The window is the parent, which is what lets its style sheet reach the box. The box is
        // only built, not run, so nothing blocks the test.
        QMessageBox kutu(QMessageBox::Information, QStringLiteral("Başarılı"),
                         QStringLiteral("Cari hesap başarıyla kaydedildi!"), QMessageBox::Ok, s.w.get());
        QLabel* metin = nullptr;
        for (QLabel* l : kutu.findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Cari hesap başarıyla kaydedildi!"))
                metin = l;
        QVERIFY(metin);
        QVERIFY(renk(metin) != beyaz);

        TahsilatPenceresi t(s.w.get(), s.v.veri(), QStringLiteral("CARI00002"), QStringLiteral("Nakit"),
                            QStringLiteral("Şahin Ahşap"), QString());
        for (QLabel* l : t.findChildren<QLabel*>()) {
            if (l->text() == QStringLiteral("TAHSİLAT İŞLEMİ"))
                continue; // white on the blue header band
            QVERIFY2(renk(l) != beyaz, qPrintable(l->text()));
        }
    }

    // A movements file that cannot be read must neither crash the window nor be overwritten by it.
    void bozuk_hareket_dosyasi_pencereyi_dusurmez()
    {
        Kurulum s;
        s.w->satir_sec(1);
        // This is 750,00 for the selected account. The panel has to keep showing it when the
        // reload fails, since a zero would look like a settled account.
        const QString bakiye = s.w->panel()->bakiye_metni();
        // An unreadable file empties the list and leaves the bar as it was.
        s.v.yaz("cari_hareketler.json", "[{\"cari_kodu\": \"CARI00002\", ");
        s.w->panel()->hareketleri_yukle();
        QCOMPARE(s.w->panel()->liste()->topLevelItemCount(), 0);
        QCOMPARE(s.w->panel()->bakiye_metni(), bakiye);
        QCOMPARE(s.w->panel()->durum_etiketi_metni(), QStringLiteral("Cari Hesap Borçludur:"));
        QCOMPARE(s.w->panel()->durum_degeri_metni(), bakiye);
        // The loop compares nothing: a crash or an escaping exception is the failure. Each content
        // is read twice, by a direct reload and by moving to another account and back.
        for (const auto& [ad, icerik] : test_support::bozuk_icerikler()) {
            s.v.yaz("cari_hareketler.json", icerik);
            s.w->panel()->hareketleri_yukle();
            s.w->satir_sec(0);
            s.w->satir_sec(1);
        }
        // The file still holds exactly what was last written, so loading and selecting did not
        // replace the broken file with an empty list.
        QVERIFY(s.v.oku("cari_hareketler.json") == test_support::bozuk_icerikler().last().second);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots in the order
// they are declared. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TstUiCariHesap)
#include "tst_ui_cari_hesap.moc"
