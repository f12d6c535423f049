// Collections: counter, amount reading, save/cancel/edit loading.
#include "accounts/tahsilat.h"
#include "common/denetim_izi.h"
#include "common/kullanicilar.h"
#include "common/yetkiler.h"
#include "test_support.h"
#include <QtTest>
#include <set>
#include <thread>

using test_support::GeciciVeri;

// The tests share two files of the data folder: tahsilat_belge_no.txt, which holds the next number
// to hand out, and cari_hareketler.json, where collections are stored among the other movements.
class TstTahsilat : public QObject
{
    Q_OBJECT
  private slots:
    // Columns: the counter file before the draw, the number drawn, and the file after it. "7"
    // gives T-00007 and leaves "8".
    void sayac_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QByteArray>("kalan");
        QTest::newRow("yedi") << QByteArray("7") << "T-00007" << QByteArray("8");
        QTest::newRow("bosluklu") << QByteArray(" 12\n") << "T-00012" << QByteArray("13");
        // A text that is not a number is treated like a missing file: counting starts at 1.
        QTest::newRow("harf") << QByteArray("abc") << "T-00001" << QByteArray("2");
        QTest::newRow("dosya yok") << QByteArray() << "T-00001" << QByteArray("2");
        // Five digits are the minimum width, so a longer number appears in full.
        QTest::newRow("alti hane") << QByteArray("123456") << "T-123456" << QByteArray("123457");
    }
    void sayac()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, no);
        QFETCH(QByteArray, kalan);
        GeciciVeri v;
        if (!icerik.isNull())
            v.yaz("tahsilat_belge_no.txt", icerik);
        QCOMPARE(cari::generate_belge_no(v.veri()).deger, no);
        QCOMPARE(v.oku("tahsilat_belge_no.txt"), kalan);
    }

    // Four threads draw six numbers each. Reading the counter and writing it back must happen
    // under one lock; otherwise two threads could read the same value and hand out the same
    // number.
    void sayac_kilit_altinda_cekilir()
    {
        GeciciVeri v;
        // Sized in advance, so the threads do not make it grow. Thread t writes slots t * 6 to t *
        // 6 + 5, for example 12 to 17 for t = 2, and no two threads share a slot.
        std::vector<QString> cekilen(24);
        std::vector<std::thread> isler;
        // t is captured by value because the loop changes it while the threads run. The other
        // captured variables are references, which stay valid because the threads are joined
        // below.
        for (int t = 0; t < 4; ++t)
            isler.emplace_back([&, t] {
                for (int i = 0; i < 6; ++i)
                    cekilen[size_t(t * 6 + i)] = cari::generate_belge_no(v.veri()).deger;
            });
        // The results may be read only after each thread has ended.
        for (auto& i : isler)
            i.join();
        const std::set<QString> farkli(cekilen.begin(), cekilen.end());
        QCOMPARE(int(farkli.size()), 24);
        // One empty text could hide among the 24 distinct ones, so it is ruled out separately.
        QVERIFY(!farkli.count(QString()));
        // The draws used 1 to 24 without gaps, so 25 comes next.
        QCOMPARE(v.oku("tahsilat_belge_no.txt"), QByteArray("25"));
    }

    void yeni_tahsilat_numarasi()
    {
        // A new collection draws its number: a fresh folder starts at T-00001 and moves on.
        GeciciVeri v;
        // Drawing uses the number up: the file moves on at once, although no collection has been
        // saved.
        QCOMPARE(cari::yeni_tahsilat_no(v.veri()), QStringLiteral("T-00001"));
        QCOMPARE(v.oku("tahsilat_belge_no.txt"), QByteArray("2"));
        QCOMPARE(cari::yeni_tahsilat_no(v.veri()), QStringLiteral("T-00002"));
        // A counter set by hand is followed. The unused 3 and 4 are not looked for.
        v.yaz("tahsilat_belge_no.txt", "5");
        QCOMPARE(cari::yeni_tahsilat_no(v.veri()), QStringLiteral("T-00005"));
        QCOMPARE(v.oku("tahsilat_belge_no.txt"), QByteArray("6"));
    }

    // The movements already use 1, 2, 3 and 6. A draw starts at the counter and goes up to the
    // first free number, then stores the one after it.
    void kayitli_numaralar_atlanir_data()
    {
        QTest::addColumn<QByteArray>("sayac");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QByteArray>("sonra");
        QTest::newRow("dosya yok") << QByteArray() << "T-00004" << QByteArray("5");
        QTest::newRow("bos") << QByteArray("") << "T-00004" << QByteArray("5");
        QTest::newRow("harf") << QByteArray("x1") << "T-00004" << QByteArray("5");
        // 2 and 3 are taken, so 4 is drawn and 5 stored.
        QTest::newRow("geride") << QByteArray("2") << "T-00004" << QByteArray("5");
        // 5 is free and is drawn as it stands. The file then holds 6 although that number is
        // taken; the next draw skips it, as the row below shows.
        QTest::newRow("bosluk arasi") << QByteArray("5") << "T-00005" << QByteArray("6");
        QTest::newRow("kullanilan") << QByteArray("6") << "T-00007" << QByteArray("8");
    }
    void kayitli_numaralar_atlanir()
    {
        QFETCH(QByteArray, sayac);
        QFETCH(QString, no);
        QFETCH(QByteArray, sonra);
        GeciciVeri v;
        // Numbers of any account count, as typed with blanks too.
        v.yaz("cari_hareketler.json",
              R"([{"cari_kodu":"C1","belge_no":"T-00001"},{"cari_kodu":"C2","belge_no":"T-00002"},
            {"cari_kodu":"C3","belge_no":" T-00003"},{"cari_kodu":"C3","belge_no":"T-00006"},
            {"cari_kodu":"C1","belge_no":"SN000004"}])");
        // Tests for null, not for empty: the "bos" row holds QByteArray(""), which is not null, so
        // it does write a file, an empty one.
        if (!sayac.isNull())
            v.yaz("tahsilat_belge_no.txt", sayac);
        QCOMPARE(cari::generate_belge_no(v.veri()).deger, no);
        QCOMPARE(v.oku("tahsilat_belge_no.txt"), sonra);
    }

    // The check for a used number and the save belong to one call. The first flag asks for the
    // check; the second allows a collection of the same account to be replaced. A number found
    // under another account blocks the save even with both flags set.
    void numara_kontrolu_tek_okumada()
    {
        GeciciVeri v;
        v.yaz("cari_hareketler.json",
              R"([{"cari_kodu":"C1","belge_no":"T-00001","borc":"0,00 TL","alacak":"100,00 TL"},
                  {"cari_kodu":"C1","belge_no":"SN1","borc":"500,00 TL","alacak":"0,00 TL"},
                  {"cari_kodu":"C2","belge_no":"T-00002","borc":"0,00 TL","alacak":"9,00 TL"}])");
        const QByteArray once = v.oku("cari_hareketler.json");
        cari::TahsilatGirdisi g;
        g.cari_kodu = "C1";
        g.belge_no = "T-00002";
        g.tutar = 50;
        g.zaman = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 0));
        cari::TahsilatKaydi r = cari::tahsilat_kaydet(v.veri(), g, true, true);
        // A taken number is not a failure: sonuc stays ok, and yazildi tells whether something was
        // written. A caller has to look at both.
        QVERIFY(r.sonuc.ok() && !r.yazildi);
        QCOMPARE(int(r.no), int(cari::NoDurumu::BaskaHesaptaVar));
        QCOMPARE(r.baska_kod, QStringLiteral("C2"));
        g.belge_no = "T-00001";
        r = cari::tahsilat_kaydet(v.veri(), g, true, false);
        QVERIFY(r.sonuc.ok() && !r.yazildi);
        QCOMPARE(int(r.no), int(cari::NoDurumu::HesaptaVar));
        // The same bytes after two calls: neither blocked save touched the file.
        QCOMPARE(v.oku("cari_hareketler.json"), once);
        r = cari::tahsilat_kaydet(v.veri(), g, true, true);
        QVERIFY(r.sonuc.ok() && r.yazildi);
        // The call fills this field of the passed g. 500 - 100 = 400 still contains the collection
        // that is about to be replaced.
        QCOMPARE(g.hesap_bakiye, 400.0); // before the save, the replaced collection included
        QCOMPARE(r.bakiye_sonra, 450.0); // after: 500 - 50
        const Json l = v.oku_json("cari_hareketler.json");
        // The number of records is unchanged: the old collection goes and the new one takes the
        // front.
        QCOMPARE(int(l.size()), 3);
        QCOMPARE(l[0]["alacak"].get<std::string>(), std::string("50,00 TL"));
        // The record keeps the balance before the save, 400, and not the 450 that holds
        // afterwards.
        QCOMPARE(l[0]["hesap_bakiye"].get<double>(), 400.0);
        // Computing the balance again from the file must agree with the value the save returned.
        QCOMPARE(cari::hesap_bakiyesi_hesapla(v.veri(), "C1"), r.bakiye_sonra);
    }

    // The direction is written as a word in place of a sign. An amount that rounds to zero gets
    // neither: -0.001 gives "0,00 TL".
    void bakiye_yonuyle_data()
    {
        QTest::addColumn<double>("bakiye");
        QTest::addColumn<QString>("metin");
        QTest::newRow("borçlu") << 750.0 << "750,00 TL (Borçlu)";
        QTest::newRow("peşin ödemiş: alacaklı") << -250.0 << "250,00 TL (Alacaklı)";
        QTest::newRow("kapalı") << 0.0 << "0,00 TL";
        QTest::newRow("yarım kuruş altı sıfır") << -0.001 << "0,00 TL";
        QTest::newRow("binlik") << 1234567.891 << "1.234.567,89 TL (Borçlu)";
    }
    void bakiye_yonuyle()
    {
        QFETCH(double, bakiye);
        QFETCH(QString, metin);
        QCOMPARE(cari::bakiye_metni(bakiye), metin);
    }

    // Reads an amount as typed or as the program displays it, and gives no value when the text is
    // not a clear amount.
    void tutar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("gecerli");
        QTest::addColumn<double>("deger");
        QTest::newRow("virgul") << "1250,5" << true << 1250.5;
        // The same sign has two meanings: here the point is the decimal mark, in "1.250,50" and
        // "1.000.000" it separates thousands.
        QTest::newRow("nokta") << "1250.50" << true << 1250.5;
        QTest::newRow("binlikli") << "1.250,50" << true << 1250.5;
        QTest::newRow("gosterildigi gibi") << "1.069,00 TL" << true << 1069.0;
        QTest::newRow("milyon") << "1.000.000" << true << 1000000.0;
        // The group after the point has four digits, so it is no thousands group and the text is
        // refused rather than guessed at.
        QTest::newRow("bozuk gruplar") << "1.2345,00" << false << 0.0;
        QTest::newRow("iki virgul") << "1,2,3" << false << 0.0;
        // Zero and negative amounts are valid readings. This function just reads; a caller that
        // needs a positive amount must check for it.
        QTest::newRow("sifir") << "0,00" << true << 0.0;
        QTest::newRow("eksi") << "-5" << true << -5.0;
        QTest::newRow("bos") << "" << false << 0.0;
        QTest::newRow("harf") << "abc" << false << 0.0;
        QTest::newRow("sonsuz") << "inf" << false << 0.0;
    }
    void tutar()
    {
        QFETCH(QString, metin);
        QFETCH(bool, gecerli);
        QFETCH(double, deger);
        const auto t = cari::tutar_oku(metin);
        QCOMPARE(bool(t), gecerli);
        if (t)
            QCOMPARE(*t, deger);
    }

    void kaydet_iptal_duzenle()
    {
        GeciciVeri v;
        // C2 already has a collection numbered T-00001. The steps below use the same number for
        // C1, so each of them must go by account and number together.
        v.yaz("cari_hareketler.json",
              R"([{"cari_kodu":"C1","belge_no":"SN1","islem_tipi":"SATIŞ","borc":"2.000,00 TL","alacak":"0,00 TL"},
                  {"cari_kodu":"C2","belge_no":"T-00001","islem_tipi":"TAHSİLAT","borc":"0,00 TL","alacak":"9,00 TL",
                   "tarih":"05.05.2025 10:00:00","odeme_sekli":"Kredi Kartı","aciklama":"başka"}])");
        cari::TahsilatGirdisi g;
        g.cari_kodu = "C1";
        g.grup = "Nakit";
        g.unvan = "Ünvan";
        g.odeme_sekli = "Banka Havalesi";
        g.belge_no = "T-00001";
        g.aciklama = "ilk";
        g.tutar = 1250.5;
        g.zaman = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 0));
        // Without the flags there is no check of the number: the save goes through although C2
        // uses it too.
        QVERIFY(cari::tahsilat_kaydet(v.veri(), g).ok());
        Json l = v.oku_json("cari_hareketler.json");
        QCOMPARE(int(l.size()), 3);
        const Json beklenen = {{"cari_kodu", "C1"},        {"grup", "Nakit"},
                               {"unvan", "Ünvan"},         {"tarih", "07.03.2025 09:05:00"},
                               {"islem_tipi", "TAHSİLAT"}, {"odeme_sekli", "Banka Havalesi"},
                               {"belge_no", "T-00001"},    {"aciklama", "ilk"},
                               {"borc", "0,00 TL"},        {"alacak", "1.250,50 TL"},
                               {"hesap_bakiye", 2000.0}};
        // Compared as text, so the order of the keys counts as well as the values. hesap_bakiye is
        // 2000.0, the sale alone, without this collection's 1.250,50.
        QCOMPARE(QString::fromStdString(l[0].dump()), QString::fromStdString(beklenen.dump()));
        QVERIFY(cari::tahsilat_no_kullanilmis(v.veri(), "C1", "T-00001"));
        // This check compares exactly, so a trailing blank makes another number, whereas drawing a
        // number disregards such blanks.
        QVERIFY(!cari::tahsilat_no_kullanilmis(v.veri(), "C1", "T-00001 "));

        // Edit loading takes the account's own collection, not another account's with the same number.
        const auto d = cari::tahsilat_duzenleme_yukle(v.veri(), "C1", "T-00001");
        QVERIFY(d);
        // The edit field gets the amount without " TL".
        QCOMPARE(d->tutar, QStringLiteral("1.250,50"));
        QCOMPARE(d->odeme_sekli, QStringLiteral("Banka Havalesi"));
        QCOMPARE(d->aciklama, QStringLiteral("ilk"));
        QCOMPARE(*d->tarih, QDate(2025, 3, 7));
        // C3 has no such collection, so nothing is loaded even though two other accounts have the
        // number.
        QVERIFY(!cari::tahsilat_duzenleme_yukle(v.veri(), "C3", "T-00001"));

        // Saving again replaces and puts it at the front; the balance still counts the replaced one.
        g.tutar = 100;
        QVERIFY(cari::tahsilat_kaydet(v.veri(), g).ok());
        l = v.oku_json("cari_hareketler.json");
        QCOMPARE(int(l.size()), 3);
        QCOMPARE(QString::fromStdString(l[0]["alacak"]), QStringLiteral("100,00 TL"));
        // 2000 - 1250.5 = 749.5; the new 100 is not in it yet.
        QCOMPARE(l[0]["hesap_bakiye"].get<double>(), 749.5);

        QVERIFY(cari::tahsilat_iptal(v.veri(), "C1", "T-00001").ok());
        l = v.oku_json("cari_hareketler.json");
        QCOMPARE(int(l.size()), 2);
        // The sale of C1 and the collection of C2 remain in their old order, so C2 stands at index
        // 1.
        QCOMPARE(QString::fromStdString(l[1]["cari_kodu"]), QStringLiteral("C2"));
        QCOMPARE(cari::bakiye_metni(-12.5), QStringLiteral("12,50 TL (Alacaklı)"));
    }

    // The cancel asks for the right in the logic too: a counter user needs the approval, a designer
    // is refused even with one; a refused cancel removes nothing.
    void iptal_yetkisi_data()
    {
        QTest::addColumn<QString>("rol");
        QTest::addColumn<bool>("onayli");
        // The expected start of the refusal; an empty text means that the cancel must succeed.
        QTest::addColumn<QString>("red");
        const QString onay = QString::fromUtf8(yetki::ONAY_METNI);
        QTest::newRow("yönetici") << QString::fromUtf8(yetki::YONETICI) << false << QString();
        QTest::newRow("tezgâh onaysız") << QString::fromUtf8(yetki::TEZGAH) << false << onay;
        QTest::newRow("tezgâh onaylı") << QString::fromUtf8(yetki::TEZGAH) << true << QString();
        QTest::newRow("tasarım onaylı") << QString::fromUtf8(yetki::TASARIM) << true
                                        << QStringLiteral("Bu işlem için yetkiniz yok: ");
    }
    void iptal_yetkisi()
    {
        QFETCH(QString, rol);
        QFETCH(bool, onayli);
        QFETCH(QString, red);
        GeciciVeri v;
        cari::TahsilatGirdisi g;
        g.cari_kodu = "C1";
        g.belge_no = "T-00001";
        g.odeme_sekli = "Nakit";
        g.tutar = 50;
        g.zaman = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 0));
        // Saved before the role is signed in, so the role affects the cancel alone.
        QVERIFY(cari::tahsilat_kaydet(v.veri(), g).ok());
        kullanicilar::oturum_ac({QStringLiteral("kullanıcı"), {}, rol});
        // Starts as true, so a refused cancel must set it to false itself.
        bool kaldirildi = true;
        const IslemSonucu r = cari::tahsilat_iptal(v.veri(), "C1", "T-00001", "yanlış", &kaldirildi, onayli);
        // Comes before the checks because a failing QCOMPARE leaves the function at once, and the
        // role would then stay signed in for the tests that follow.
        kullanicilar::oturum_sifirla();
        QCOMPARE(r.ok(), red.isEmpty());
        QVERIFY2(r.metin.startsWith(red), qPrintable(r.metin));
        QCOMPARE(kaldirildi, red.isEmpty());
        QCOMPARE(int(v.oku_json("cari_hareketler.json").size()), red.isEmpty() ? 0 : 1);
    }

    void denetim_izine_yazilir()
    {
        // Save, save again and cancel: one entry each, in the same change as the movement.
        GeciciVeri v;
        cari::TahsilatGirdisi g;
        g.cari_kodu = "CARI00001";
        g.belge_no = "T-00004";
        g.odeme_sekli = "Nakit";
        g.tutar = 250;
        g.zaman = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 0));
        QVERIFY(cari::tahsilat_kaydet(v.veri(), g).ok());
        g.tutar = 300;
        QVERIFY(cari::tahsilat_kaydet(v.veri(), g).ok());
        bool kaldirildi = false;
        QVERIFY(cari::tahsilat_iptal(v.veri(), "CARI00001", "T-00004", "Yanlış cari", &kaldirildi).ok());
        QVERIFY(kaldirildi);
        // Nothing left to cancel: no change, no entry.
        QVERIFY(cari::tahsilat_iptal(v.veri(), "CARI00001", "T-00004", "Yine", &kaldirildi).ok());
        QVERIFY(!kaldirildi);
        const std::vector<Json> izler = denetim_izi::tumunu_oku(v.veri());
        // Four calls succeeded but three entries exist, since the second cancel changed nothing.
        QCOMPARE(int(izler.size()), 3);
        QStringList islemler;
        for (const Json& e : izler) {
            QCOMPARE(QString::fromStdString(e["tur"]), QStringLiteral("tahsilat"));
            QCOMPARE(QString::fromStdString(e["anahtar"]), QStringLiteral("CARI00001 T-00004"));
            islemler << QString::fromStdString(e["islem"]);
        }
        QCOMPARE(islemler, (QStringList{"ekle", "degistir", "iptal"}));
        QString alacak;
        // An entry for a change lists fields with their old and new values. The loop looks for
        // "alacak" by name and does not rely on its position.
        for (const Json& a : izler[1]["alanlar"])
            if (a["alan"] == "alacak")
                alacak = QString::fromStdString(a["eski"].get<std::string>() + " -> " + a["yeni"].get<std::string>());
        QCOMPARE(alacak, QStringLiteral("250,00 TL -> 300,00 TL"));
        QCOMPARE(QString::fromStdString(izler[2]["neden"]), QStringLiteral("Yanlış cari"));
        QVERIFY(denetim_izi::zinciri_dogrula(v.veri()).saglam);
        QVERIFY(v.oku_json("cari_hareketler.json").empty());
    }

    void duzenleme_tutari_data()
    {
        // The cell is a raw piece of JSON: with inner quotes it is a text, without them a number.
        // Both forms of 1250.5 must show as "1.250,50".
        QTest::addColumn<QByteArray>("alacak");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<double>("deger");
        QTest::newRow("para metni") << QByteArray(R"("1.250,50 TL")") << "1.250,50" << 1250.5;
        QTest::newRow("sayi") << QByteArray("1250.5") << "1.250,50" << 1250.5;
        QTest::newRow("tam sayi") << QByteArray("40") << "40,00" << 40.0;
        QTest::newRow("anahtar yok") << QByteArray() << "0,00" << 0.0;
    }
    void duzenleme_tutari()
    {
        // The edit field shows the stored amount as the program shows amounts (decimal comma), and
        // reads it back as the same amount, never a multiple of it.
        QFETCH(QByteArray, alacak);
        QFETCH(QString, tutar);
        QFETCH(double, deger);
        GeciciVeri v;
        // Put together as text so that alacak enters the file exactly as the row gives it, or is
        // left out entirely when the cell is null.
        QByteArray kayit = R"([{"cari_kodu":"C1","belge_no":"T-00003","islem_tipi":"TAHSİLAT")";
        if (!alacak.isNull())
            kayit += R"(,"alacak":)" + alacak;
        v.yaz("cari_hareketler.json", kayit + "}]");
        const auto d = cari::tahsilat_duzenleme_yukle(v.veri(), "C1", "T-00003");
        QVERIFY(d);
        QCOMPARE(d->tutar, tutar);
        // The record has no odeme_sekli, so this is the value used in its place.
        QCOMPARE(d->odeme_sekli, QStringLiteral("Nakit"));
        // No row expects -1, so a text that cannot be read back fails the comparison.
        QCOMPARE(cari::tutar_oku(d->tutar).value_or(-1), deger);
    }

    void iptal_dosya_yoksa_bir_sey_yapmaz()
    {
        GeciciVeri v;
        // With no file there is nothing to cancel, which counts as success. The check below makes
        // sure that the call does not create the file either.
        QVERIFY(cari::tahsilat_iptal(v.veri(), "C1", "T-1").ok());
        QVERIFY(!QFile::exists(v.yol("cari_hareketler.json")));
    }
};

QTEST_GUILESS_MAIN(TstTahsilat)
#include "tst_tahsilat.moc"
