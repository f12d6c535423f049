// Account and movement store over small fixture folders.
#include "accounts/cari_deposu.h"
#include "common/denetim_izi.h"
#include "common/kullanicilar.h"
#include "test_support.h"
#include <QtTest>

using test_support::GeciciVeri;

namespace {

// Builds an account through the store's own hesap_kaydi(), filling three of the twelve slots:
// code, title and, in slot 2, musteri_grubu. The other nine stay empty texts, which the store
// accepts.
Json hesap(const char* kod, const char* unvan = "Ünvan")
{
    cari::HesapAlanlari a;
    a.deger[0] = QString::fromUtf8(kod);
    a.deger[1] = QString::fromUtf8(unvan);
    a.deger[2] = QStringLiteral("Nakit");
    return cari::hesap_kaydi(a);
}

// Written by hand rather than through the store, so a test can give codes and document numbers
// with stray blanks. borc and alacak are money texts such as "10,00 TL". Movements share one
// default date, so the expected orders below come from array positions.
Json hareket(const char* kod, const char* belge, const char* tip, const char* borc, const char* alacak,
             const char* tarih = "01.02.2025 10:00:00")
{
    return Json{{"cari_kodu", kod},  {"unvan", "U"},   {"tarih", tarih}, {"islem_tipi", tip}, {"odeme_sekli", "Nakit"},
                {"belge_no", belge}, {"aciklama", ""}, {"borc", borc},   {"alacak", alacak}};
}

// Reduces a list to "code/document" texts in file order, so one comparison checks both which
// records remain and where they stand. A missing key gives an empty part instead of failing.
QStringList belgeler(const Json& liste)
{
    QStringList l;
    for (const Json& h : liste)
        l << QString::fromStdString(h.value("cari_kodu", "") + "/" + h.value("belge_no", ""));
    return l;
}

} // namespace

// Each test works in its own GeciciVeri folder, so no files pass from one to the next. The
// signed-in user is not tied to a folder, so a test that changes the role must put a manager back.
class TstCariStore : public QObject
{
    Q_OBJECT
  private slots:
    // The next code is the highest CARI number found in accounts, movements and sales, plus one,
    // padded to at least five digits. An empty cell means that the file is not written.
    void sonraki_kod_data()
    {
        QTest::addColumn<QByteArray>("hesaplar");
        QTest::addColumn<QByteArray>("hareketler");
        QTest::addColumn<QByteArray>("satislar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("dosya yok") << QByteArray() << QByteArray() << QByteArray() << "CARI00001";
        // The numbers are 7, 12 and 3, so the result is 13. The 12 counts although its code is in
        // lower case and ends in a blank; "M-5" has another prefix and is ignored.
        QTest::newRow("uc dosyadan en buyuk") << QByteArray(R"([{"cari_kodu":"CARI00007"},{"cari_kodu":"M-5"}])")
                                              << QByteArray(R"([{"cari_kodu":"cari00012 "}])")
                                              << QByteArray(R"([{"cari_kodu":"CARI00003"}])") << "CARI00013";
        // 99999 + 1 needs six digits: the five are a minimum width, not a limit.
        QTest::newRow("bes haneyi asar") << QByteArray(R"([{"cari_kodu":"CARI99999"}])") << QByteArray() << QByteArray()
                                         << "CARI100000";
        // The account file does not parse and the sales file holds an object instead of a list.
        // Neither adds a number or stops the search, so 41 from the movements gives 42.
        QTest::newRow("bozuk dosya katkisiz, digerleri sayilir")
            << QByteArray("[{bozuk") << QByteArray(R"([{"cari_kodu":"CARI00041"}])") << QByteArray("{}") << "CARI00042";
        // No digits, a letter after the digits, another prefix, a number instead of text, and 21
        // digits, which do not fit into 64 bits. None of them counts, so numbering starts at 1.
        QTest::newRow("yabanci sekiller yok sayilir")
            << QByteArray(R"([{"cari_kodu":"CARI"},{"cari_kodu":"CARI12A"},{"cari_kodu":"ABC-1"},{"cari_kodu":5},)"
                          R"({"cari_kodu":"CARI123456789012345678901"}])")
            << QByteArray() << QByteArray() << "CARI00001";
    }
    void sonraki_kod()
    {
        QFETCH(QByteArray, hesaplar);
        QFETCH(QByteArray, hareketler);
        QFETCH(QByteArray, satislar);
        QFETCH(QString, beklenen);
        GeciciVeri v;
        if (!hesaplar.isEmpty())
            v.yaz("cari_hesaplar.json", hesaplar);
        if (!hareketler.isEmpty())
            v.yaz("cari_hareketler.json", hareketler);
        if (!satislar.isEmpty())
            v.yaz("satis_kayitlari.json", satislar);
        QCOMPARE(cari::generate_cari_kodu(v.veri()), beklenen);
    }

    // The record must hold the twelve keys in the order of HESAP_ANAHTARLARI, each with a text
    // value. Slot i goes under key i, so moving a key in that table moves the data with it.
    void kayit_on_iki_anahtar_ve_kirpma()
    {
        cari::HesapAlanlari a;
        for (int i = 0; i < 12; ++i)
            a.deger[i] = QStringLiteral("  d%1 ").arg(i);
        const Json j = cari::hesap_kaydi(a);
        QCOMPARE(int(j.size()), 12);
        int i = 0;
        // The index runs beside the iterator, so this checks the order in which the keys are
        // stored and not just their presence.
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            QCOMPARE(QString::fromStdString(it.key()), QString::fromUtf8(cari::anahtar::HESAP_ANAHTARLARI[i]));
            QVERIFY(it->is_string());
        }
        QCOMPARE(QString::fromStdString(j["cari_kodu"]), QStringLiteral("d0"));
        QCOMPARE(QString::fromStdString(j["musteri_grubu"]), QStringLiteral("d2"));
        // Slot 10 keeps its outer blanks as typed, while slots 0 and 2 above lose theirs.
        QCOMPARE(QString::fromStdString(j["adres"]), QStringLiteral("  d10 "));
    }

    void kaydet_ekle_degistir_reddet()
    {
        GeciciVeri v;
        // The last argument is true for a new account and false for an edit. It decides whether a
        // code that is already stored is an error or marks the record to replace.
        QCOMPARE(cari::hesap_kaydet(v.veri(), hesap("CARI00001", "Bir"), true).tur, SonucTuru::Tamam);
        QCOMPARE(cari::hesap_kaydet(v.veri(), hesap("CARI00002", "İki"), true).tur, SonucTuru::Tamam);
        // Taken before the refused save, to show that a duplicate code leaves the file as it was,
        // byte for byte.
        const QByteArray once = v.oku("cari_hesaplar.json");
        QCOMPARE(cari::hesap_kaydet(v.veri(), hesap("CARI00001", "Başka"), true).metin,
                 QStringLiteral("Bu cari kodu zaten mevcut!"));
        QCOMPARE(v.oku("cari_hesaplar.json"), once);
        // Codes compare exactly: another case is another account.
        QCOMPARE(cari::hesap_kaydet(v.veri(), hesap("cari00001", "Küçük"), true).tur, SonucTuru::Tamam);
        // Editing keeps the place in the array.
        QCOMPARE(cari::hesap_kaydet(v.veri(), hesap("CARI00001", "Bir Yeni"), false).tur, SonucTuru::Tamam);
        const Json l = v.oku_json("cari_hesaplar.json");
        // Two new accounts and the lower-case one make three; the edit added none. It stayed at
        // index 0, ahead of the two saved after it.
        QCOMPARE(int(l.size()), 3);
        QCOMPARE(QString::fromStdString(l[0]["unvan"]), QStringLiteral("Bir Yeni"));
        QCOMPARE(QString::fromStdString(l[2]["cari_kodu"]), QStringLiteral("cari00001"));
        // An edited account that is gone is appended.
        QCOMPARE(cari::hesap_kaydet(v.veri(), hesap("CARI00009"), false).tur, SonucTuru::Tamam);
        QCOMPARE(QString::fromStdString(v.oku_json("cari_hesaplar.json")[3]["cari_kodu"]), QStringLiteral("CARI00009"));
        // hesap_kaydi() trims the code to an empty text, and that is refused. The nine slots
        // hesap() leaves empty do not cause this refusal, as the saves above show.
        QCOMPARE(cari::hesap_kaydet(v.veri(), hesap("  ", "x"), true).metin,
                 QStringLiteral("Tüm alanlar doldurulmalıdır!"));
    }

    void kaydet_bozuk_dosyayi_saklar()
    {
        GeciciVeri v;
        // A damaged account file is not replaced: the save is refused and recovery offered.
        v.yaz("cari_hesaplar.json", "[{\"cari_kodu\": \"CARI00007\", \"unvan\": \"Eski\"},\n{yarım");
        const QByteArray once = v.oku("cari_hesaplar.json");
        // The save has to read the existing list first, so it fails here before writing.
        // bozuk_dosya carries the full path of the damaged file, which is what json_file::kurtar()
        // takes below.
        const IslemSonucu r = cari::hesap_kaydet(v.veri(), hesap("CARI00001"), true);
        QCOMPARE(r.tur, SonucTuru::Hata);
        QCOMPARE(r.bozuk_dosya, v.yol("cari_hesaplar.json"));
        QCOMPARE(v.oku("cari_hesaplar.json"), once);
        const json_file::Kurtarma k = json_file::kurtar(r.bozuk_dosya);
        QVERIFY(k.ok);
        // One element is complete before the text breaks off at "{yarım", so one is recovered.
        QCOMPARE(k.kurtarilan, 1);
        // k.asil names a copy of the damaged file with the same bytes, so the tail that could not
        // be recovered is still on disk.
        QFile kopya(k.asil);
        QVERIFY(kopya.open(QIODevice::ReadOnly));
        QCOMPARE(kopya.readAll(), once);
        // Then the save goes through, and the earlier account is still there.
        QCOMPARE(cari::hesap_kaydet(v.veri(), hesap("CARI00001"), true).tur, SonucTuru::Tamam);
        const Json l = v.oku_json("cari_hesaplar.json");
        // One recovered account plus the new one; the recovered one keeps its place in front.
        QCOMPARE(int(l.size()), 2);
        QCOMPARE(QString::fromStdString(l[0]["cari_kodu"]), QStringLiteral("CARI00007"));
    }

    // Deleting an account takes its movements and sales along and leaves records of other accounts
    // in place. The role check, the audit entry and the callback belong to the same call.
    void sil_zincirleme()
    {
        GeciciVeri v;
        v.yaz_json("cari_hesaplar.json", Json::array({hesap("CARI00001"), hesap("CARI00002")}));
        v.yaz_json("cari_hareketler.json",
                   Json::array({hareket("CARI00002", "SN000001", "SATIŞ", "10,00 TL", "0,00 TL"),
                                hareket("CARI00001", "SN000002", "SATIŞ", "5,00 TL", "0,00 TL"),
                                hareket("CARI00002", "T-00001", "TAHSİLAT", "0,00 TL", "1,00 TL")}));
        v.yaz_json("satis_kayitlari.json", Json::array({Json{{"cari_kodu", "CARI00002"}, {"belge_no", "SN000001"}},
                                                        Json{{"cari_kodu", "CARI00001"}, {"belge_no", "SN000002"}}}));
        v.yaz("tahsilat_kayitlari.json", "[{\"cari_kodu\": \"CARI00002\"}]");
        // -1 is neither of the expected values, so a callback that is not called shows up as a
        // failure.
        int gorulen = -1;
        const IslemSonucu r = cari::hesap_sil(v.veri(), QStringLiteral("CARI00002"), [&](int k) { gorulen = k; });
        QCOMPARE(r.tur, SonucTuru::Tamam);
        // The callback's number is not a count of removed records: it is 1 here although two
        // movements go, and 0 after the second successful delete.
        QCOMPARE(gorulen, 1);
        QCOMPARE(belgeler(v.oku_json("cari_hareketler.json")), QStringList{"CARI00001/SN000002"});
        QCOMPARE(belgeler(v.oku_json("satis_kayitlari.json")), QStringList{"CARI00001/SN000002"});
        QCOMPARE(int(v.oku_json("cari_hesaplar.json").size()), 1);
        // This file also names the deleted code, yet the delete leaves it untouched.
        QCOMPARE(v.oku("tahsilat_kayitlari.json"), QByteArray("[{\"cari_kodu\": \"CARI00002\"}]"));
        // The number of the deleted highest account is free again.
        QCOMPARE(cari::generate_cari_kodu(v.veri()), QStringLiteral("CARI00002"));
        QCOMPARE(cari::hesap_sil(v.veri(), QStringLiteral("CARI00002")).metin,
                 QStringLiteral("Seçili cari kodu 'CARI00002' bulunamadı veya silinemedi!"));
        QCOMPARE(cari::hesap_sil(v.veri(), QStringLiteral("CARI00001"), [&](int k) { gorulen = k; }).tur,
                 SonucTuru::Tamam);
        QCOMPARE(gorulen, 0);
        // After the last account goes, the file remains and holds an empty list.
        QCOMPARE(v.oku_json("cari_hesaplar.json"), Json::array());
        // Each delete left its audit entry with the account whole, in one sound chain.
        const std::vector<Json> iz = denetim_izi::tumunu_oku(v.veri());
        // Three deletes were called so far but two entries exist: the one that found no account
        // wrote none.
        QCOMPARE(iz.size(), size_t(2));
        QCOMPARE(iz[0]["islem"], "sil");
        QCOMPARE(iz[0]["anahtar"], "CARI00002");
        QCOMPARE(iz[0]["kayit"]["cari_kodu"], "CARI00002");
        QVERIFY(denetim_izi::zinciri_dogrula(v.veri()).saglam);
        // A role without the right is refused by the store itself.
        kullanicilar::oturum_ac({QStringLiteral("çırak"), {}, QString::fromUtf8(yetki::TEZGAH)});
        // Written directly to the file, so the account exists and the refusal below can come from
        // the role alone.
        v.yaz_json("cari_hesaplar.json", Json::array({hesap("CARI00003")}));
        QCOMPARE(cari::hesap_sil(v.veri(), QStringLiteral("CARI00003")).metin,
                 QStringLiteral("Bu işlem için yetkiniz yok: Cari hesap veya stok kartı silme"));
        QCOMPARE(int(v.oku_json("cari_hesaplar.json").size()), 1);
        // Puts a manager back for the tests that follow. Without it, the next deletes would be
        // refused for the missing right and would not reach the damaged files they are about.
        kullanicilar::oturum_ac({QStringLiteral("yonetici"), {}, QString::fromUtf8(yetki::YONETICI)});
    }

    // One row for each of the three files the delete touches, with the start of the message that
    // names the step which failed.
    void sil_bozuk_dosyada_durur_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("onek");
        QTest::newRow("hareketler") << "cari_hareketler.json"
                                    << "Cari hareketleri silinemedi: ";
        QTest::newRow("satislar") << "satis_kayitlari.json"
                                  << "Satış kayıtları silinemedi: ";
        QTest::newRow("hesaplar") << "cari_hesaplar.json"
                                  << "JSON dosyası okunamadı: ";
    }
    void sil_bozuk_dosyada_durur()
    {
        QFETCH(QString, dosya);
        QFETCH(QString, onek);
        GeciciVeri v;
        v.yaz_json("cari_hesaplar.json", Json::array({hesap("CARI00001")}));
        v.yaz_json("cari_hareketler.json", Json::array({hareket("CARI00001", "SN1", "SATIŞ", "1,00 TL", "0,00 TL")}));
        // Overwrites one of the sound files with text that breaks off. In the "hesaplar" row this
        // is the account file itself, so the snapshot below must come after this line.
        v.yaz(dosya, "[{\"cari_kodu\": ");
        const QByteArray hesaplar = v.oku("cari_hesaplar.json");
        const IslemSonucu r = cari::hesap_sil(v.veri(), QStringLiteral("CARI00001"));
        QCOMPARE(r.tur, SonucTuru::Hata);
        // The prefix alone is not enough: a reason must follow it.
        QVERIFY2(r.metin.startsWith(onek) && r.metin.size() > onek.size(), qPrintable(r.metin));
        // Holds for the three rows: when movements or sales cannot be read, the account stays in
        // its file, so no records are left behind without their account.
        QCOMPARE(v.oku("cari_hesaplar.json"), hesaplar);
        QCOMPARE(v.oku(dosya), QByteArray("[{\"cari_kodu\": "));
    }

    // A movement is identified by account code and document number together. Writing one removes
    // the records that match this pair and then inserts the new one, at the front or at the end.
    // Aynen compares the texts as they are, Kirpilmis without outer blanks.
    void cift_ile_degistir_ve_sil()
    {
        GeciciVeri v;
        v.yaz_json("cari_hareketler.json", Json::array({hareket("C1", "T-00001", "TAHSİLAT", "0,00 TL", "1,00 TL"),
                                                        hareket("C2", "T-00001", "TAHSİLAT", "0,00 TL", "2,00 TL"),
                                                        hareket("C1", " T-00001", "SATIŞ", "3,00 TL", "0,00 TL"),
                                                        hareket("C1", "T-00001", "SATIŞ", "4,00 TL", "0,00 TL")}));
        const QByteArray once = v.oku("cari_hareketler.json");
        // The raw text of the C2 element. The std::string copies it within the same statement,
        // while the temporary list made by bayttan() still exists.
        const QByteArray c2 =
            QByteArray::fromStdString(std::string(json_file::BuyukListe::bayttan(once).eleman(1).ham()));
        // Collections window: as typed, to the front.
        QVERIFY(cari::hareket_yaz(v.veri(), hareket("C1", "T-00001", "TAHSİLAT", "0,00 TL", "9,00 TL"),
                                  cari::Konum::Basa, cari::Karsilastirma::Aynen)
                    .ok());
        Json l = v.oku_json("cari_hareketler.json");
        // Four records minus two plus one. The SATIŞ with the same pair goes as well, since the
        // type plays no part in the match; " T-00001" stays because its leading blank makes it
        // another number under Aynen.
        QCOMPARE(belgeler(l), (QStringList{"C1/T-00001", "C2/T-00001", "C1/ T-00001"}));
        QCOMPARE(QString::fromStdString(l[0]["alacak"]), QStringLiteral("9,00 TL"));
        // Untouched elements keep their bytes.
        QVERIFY(v.oku("cari_hareketler.json").contains(c2));
        // Sales window: trimmed, to the end.
        QVERIFY(cari::hareket_yaz(v.veri(), hareket("C1 ", "T-00001", "SATIŞ", "5,00 TL", "0,00 TL"), cari::Konum::Sona,
                                  cari::Karsilastirma::Kirpilmis)
                    .ok());
        l = v.oku_json("cari_hareketler.json");
        // Trimmed, both remaining C1 records match "C1 " and "T-00001" and are removed. Trimming
        // applies to the comparison alone: the new record is stored with its code as typed, "C1 ".
        QCOMPARE(belgeler(l), (QStringList{"C2/T-00001", "C1 /T-00001"}));
        int silinen = -1;
        QVERIFY(cari::hareket_sil(v.veri(), "C2", "T-00001", cari::Karsilastirma::Aynen, &silinen).ok());
        QCOMPARE(silinen, 1);
        QCOMPARE(belgeler(v.oku_json("cari_hareketler.json")), QStringList{"C1 /T-00001"});
    }

    // The number of a collection made with a sale is "T-" plus the sale's number. If that is
    // taken, -1, -2 and so on are tried in turn. A damaged file counts as one without numbers.
    void satis_tahsilat_numarasi_data()
    {
        QTest::addColumn<QByteArray>("dosya");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("dosya yok") << QByteArray() << "T-SN000005";
        QTest::newRow("bos") << QByteArray("[]") << "T-SN000005";
        QTest::newRow("taban alinmis, baska cari")
            << QByteArray(R"([{"cari_kodu":"X","belge_no":"T-SN000005"}])") << "T-SN000005-1";
        // Neither record has an account code and the suffixed one comes first, so the search
        // depends neither on the account nor on the order in the file.
        QTest::newRow("ilk iki alinmis") << QByteArray(R"([{"belge_no":"T-SN000005-1"},{"belge_no":"T-SN000005"}])")
                                         << "T-SN000005-2";
        QTest::newRow("bozuk") << QByteArray("[{") << "T-SN000005";
    }
    void satis_tahsilat_numarasi()
    {
        QFETCH(QByteArray, dosya);
        QFETCH(QString, beklenen);
        GeciciVeri v;
        if (!dosya.isNull())
            v.yaz("cari_hareketler.json", dosya);
        QCOMPARE(cari::_tahsilat_belge_no_uret(v.veri(), QStringLiteral("SN000005")), beklenen);
        // The second overload works on a list that is already read and must give the same number.
        // The damaged row has no list to pass, hence the condition.
        const depo::ListeOkuma okunan = depo::ac(v.veri())->hareket_listesi();
        if (okunan.ok())
            QCOMPARE(cari::_tahsilat_belge_no_uret(*okunan.deger, QStringLiteral("SN000005")), beklenen);
    }

    // Two windows compute a balance from the same movements by different rules, and the rows fix
    // where they differ. Swapping one function for the other would change the amounts shown.
    void bakiyeler_data()
    {
        QTest::addColumn<QByteArray>("dosya");
        QTest::addColumn<double>("cari_penceresi");
        QTest::addColumn<double>("tahsilat_penceresi");
        // bakiye_cari() prefers the number in borc_raw, 100; bakiye_tahsilat() reads the money
        // text, 50.
        QTest::newRow("ham tutar once gelir")
            << QByteArray(R"([{"cari_kodu":"C","borc_raw":100,"borc":"50,00 TL","alacak":"0,00 TL"}])") << 100.0
            << 50.0;
        QTest::newRow("kapanan hesap") << QByteArray(R"([{"cari_kodu":"C","borc":"1.000,00 TL","alacak":"0,00 TL"},)"
                                                     R"({"cari_kodu":"C","borc":"0,00 TL","alacak":"1.000,00 TL"}])")
                                       << 0.0 << 0.0;
        // bakiye_cari() reads "1.234" as a decimal: 500 - 1.234 = 498.766, rounded to 498.77.
        // bakiye_tahsilat() reads the point as a thousands mark: 500 - 1234 = -734. The 9 of
        // account D counts in neither.
        QTest::newRow("hosgoru okumasi")
            << QByteArray(R"([{"cari_kodu":"C","borc":"500,00","alacak":"1.234"},{"cari_kodu":"D","borc":"9"}])")
            << 498.77 << -734.0;
        // bakiye_cari() takes "abc" as 0 and still counts the 5: 0 - 5 + 7 = 2. bakiye_tahsilat()
        // drops the whole movement, which leaves 7.
        QTest::newRow("okunamayan tutar hareketi sifirlar")
            << QByteArray(R"([{"cari_kodu":"C","borc":"abc","alacak":"5,00 TL"},{"cari_kodu":"C","borc":"7,00 TL",)"
                          R"("alacak":"0,00 TL"}])")
            << 2.0 << 7.0;
        QTest::newRow("iki basamaga yuvarlanir")
            << QByteArray(R"([{"cari_kodu":"C","borc":"0,10 TL","alacak":"0,00 TL"},)"
                          R"({"cari_kodu":"C","borc":"0,20 TL","alacak":"0,00 TL"}])")
            << 0.3 << 0.3;
    }
    void bakiyeler()
    {
        QFETCH(QByteArray, dosya);
        QFETCH(double, cari_penceresi);
        QFETCH(double, tahsilat_penceresi);
        GeciciVeri v;
        v.yaz("cari_hareketler.json", dosya);
        const depo::ListeOkuma okunan = depo::ac(v.veri())->hareket_listesi();
        QVERIFY(okunan.ok());
        QCOMPARE(cari::bakiye_cari(*okunan.deger, QStringLiteral("C")), cari_penceresi);
        QCOMPARE(cari::bakiye_tahsilat(*okunan.deger, QStringLiteral("C")), tahsilat_penceresi);
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstCariStore)
#include "tst_cari_deposu.moc"
