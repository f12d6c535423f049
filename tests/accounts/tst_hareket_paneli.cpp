// Rows, colours and bar texts of the movements panel.
#include "accounts/hareket_paneli.h"
#include "test_support.h"
#include <QtTest>

using cari::HareketGorunumu;

namespace {

// Movement with a fixed payment type and description; the tests vary the fields that the panel
// matches, sorts or sums.
Json h(const char* kod, const char* tarih, const char* tip, const char* belge, const char* borc, const char* alacak)
{
    return Json{{"cari_kodu", kod},  {"tarih", tarih},  {"islem_tipi", tip}, {"odeme_sekli", "Nakit"},
                {"belge_no", belge}, {"aciklama", "a"}, {"borc", borc},      {"alacak", alacak}};
}

// The texts of one column from top to bottom, sub-rows included, so a comparison also checks the
// row order.
QStringList sutun(const HareketGorunumu& g, int c)
{
    QStringList l;
    for (const auto& s : g.satirlar)
        l << s.hucre[c];
    return l;
}

// The movements as the store reads them from the data folder's file.
HareketGorunumu yukle_bayt(const QByteArray& bayt, const QString& kod)
{
    // v ends with this function, so the returned view must hold its own texts and cannot refer
    // back to the file.
    test_support::GeciciVeri v;
    v.yaz("cari_hareketler.json", bayt);
    return cari::hareketleri_yukle(v.veri(), kod);
}

// Goes through a real file, so reading and parsing are tested together with the view.
HareketGorunumu yukle(const Json& liste, const char* kod = "C1")
{
    return yukle_bayt(QByteArray::fromStdString(json_file::dump(liste)), QString::fromUtf8(kod));
}

} // namespace

class TstHareketPaneli : public QObject
{
    Q_OBJECT
  private slots:
    // A missing file is not an error: the state is Okundu, with no rows and the label of a closed
    // account.
    void dosya_yok()
    {
        test_support::GeciciVeri v;
        const HareketGorunumu g = cari::hareketleri_yukle(v.veri(), QStringLiteral("C1"));
        QCOMPARE(g.durum, HareketGorunumu::Durum::Okundu);
        QVERIFY(g.satirlar.empty());
        // The same form as for an account with movements ("750,00"), never "0,00 TL" beside it.
        QCOMPARE(g.bakiye_degeri, QStringLiteral("0,00"));
        QCOMPARE(g.durum_degeri, QStringLiteral("0,00"));
        QCOMPARE(g.durum_etiketi, QStringLiteral("Cari Hesap Kapandı:"));
    }

    void satis_ve_tahsilat_sirasi_ve_bakiye()
    {
        // The day and month "2.3.2025" have no leading zeros but still sort as 2 March, above the
        // sale of 1 March. C10 begins with C1 and must not be taken for it.
        Json l = Json::array({h("C1", "01.03.2025 10:00:00", "SATIŞ", "SN1", "1.000,00 TL", "0,00 TL"),
                              h("C10", "05.03.2025 10:00:00", "SATIŞ", "SN9", "9,00 TL", "0,00 TL"),
                              h("C1", "2.3.2025 09:05:00", "TAHSİLAT", "T-00001", "0,00 TL", "250,00 TL")});
        HareketGorunumu g = yukle(l);
        QCOMPARE(sutun(g, cari::BelgeNo), (QStringList{"T-00001", "SN1"}));
        // A zero amount appears as an empty cell, and the others lose their " TL".
        QCOMPARE(sutun(g, cari::Borc), (QStringList{"", "1.000,00"}));
        QCOMPARE(sutun(g, cari::Alacak), (QStringList{"250,00", ""}));
        QCOMPARE(g.bakiye_degeri, QStringLiteral("750,00"));
        QCOMPARE(g.durum_degeri, QStringLiteral("750,00"));
        QCOMPARE(g.durum_etiketi, QStringLiteral("Cari Hesap Borçludur:"));
        l.push_back(h("C1", "03.03.2025 10:00:00", "TAHSİLAT", "T-00002", "0,00 TL", "1.000,00 TL"));
        g = yukle(l);
        // 1000 - 250 - 1000 = -250. The value is shown without a sign; the label alone tells that
        // the account is in credit. The sale added next brings the sum to 0 and the label to
        // closed.
        QCOMPARE(g.bakiye_degeri, QStringLiteral("250,00"));
        QCOMPARE(g.durum_etiketi, QStringLiteral("Cari Hesap Alacaklıdır:"));
        l.push_back(h("C1", "04.03.2025 10:00:00", "SATIŞ", "SN2", "250,00 TL", "0,00 TL"));
        g = yukle(l);
        QCOMPARE(g.bakiye_degeri, QStringLiteral("0,00"));
        QCOMPARE(g.durum_etiketi, QStringLiteral("Cari Hesap Kapandı:"));
    }

    void esit_tarih_dosya_sirasi_okunamayan_en_sonda()
    {
        const Json l = Json::array({h("C1", "bozuk", "SATIŞ", "B0", "5,00 TL", "0,00 TL"),
                                    h("C1", "01.01.2025 10:00:00", "SATIŞ", "B1", "1,00 TL", "0,00 TL"),
                                    h("C1", "01.01.2025 10:00:00", "SATIŞ", "B2", "1,00 TL", "0,00 TL"),
                                    h("C1", "02.01.2025 10:00:00", "SATIŞ", "B3", "1,00 TL", "0,00 TL"),
                                    // A date without its time fields is not the full form: oldest too.
                                    h("C1", "05.01.2025", "SATIŞ", "B4", "1,00 TL", "0,00 TL")});
        const HareketGorunumu g = yukle(l);
        // Newest first. B1 and B2 share a date and keep their file order. B0 and B4 have no
        // readable full date, so they come last, also in file order.
        QCOMPARE(sutun(g, cari::BelgeNo), (QStringList{"B3", "B1", "B2", "B0", "B4"}));
        // Rows without a readable date still count: 5 + 1 + 1 + 1 + 1 = 9.
        QCOMPARE(g.bakiye_degeri, QStringLiteral("9,00"));
    }

    void alt_satirlar_ve_renkler()
    {
        Json satis = h("C1", "02.01.2025 10:00:00", "SATIŞ", "SN1", "10,00 TL", "0,00 TL");
        // Each item of a sale becomes a sub-row under it, with its quantity in the payment column.
        // The second item has no "adet", so that cell stays empty.
        satis["stok_listesi"] =
            Json::array({Json{{"stok_adi", "Kartvizit"}, {"adet", 1000}}, Json{{"stok_adi", "Zarf"}}});
        // Lower case and a trailing blank: the cell shows the type as stored, yet the row still
        // gets the red of a collection.
        Json ham = h("C1", "03.01.2025 10:00:00", "tahsilat ", "T-1", "0,00 TL", "0,00 TL");
        // The number wins over the text "0,00 TL", so the cell reads "3,00".
        ham["borc_raw"] = 3;
        const HareketGorunumu g =
            yukle(Json::array({satis, ham, h("C1", "01.01.2025 10:00:00", "TAHSİLAT", "T-2", "0,00 TL", "1,00 TL")}));
        QCOMPARE(sutun(g, cari::IslemTipi),
                 (QStringList{"tahsilat ", "SATIŞ", "🟦 Kartvizit", "🟦 Zarf", "TAHSİLAT"}));
        QCOMPARE(sutun(g, cari::OdemeSekli), (QStringList{"Nakit", "Nakit", "1000", "", "Nakit"}));
        QCOMPARE(sutun(g, cari::Borc).first(), QStringLiteral("3,00"));
        const QColor gri(0xDC, 0xDC, 0xDC), beyaz(Qt::white), mavi(0, 0, 0xFF), kirmizi(0xB3, 0, 0);
        // The background alternates from row to row, sub-rows included, starting with grey. The
        // text colour follows the movement's type, and sub-rows take the blue of their sale.
        const QList<QColor> arka{gri, beyaz, gri, beyaz, gri}, yazi{kirmizi, mavi, mavi, mavi, kirmizi};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(g.satirlar[size_t(i)].arka, arka[i]);
            QCOMPARE(g.satirlar[size_t(i)].yazi, yazi[i]);
        }
        QVERIFY(g.satirlar[2].alt_satir && !g.satirlar[1].alt_satir);
    }

    void kod_tam_eslesir_kacisli_metin_de()
    {
        // The code in escaped form still matches; a longer code that contains it does not.
        const QByteArray b = R"([{"cari_kodu":"\u00c7ARI1","tarih":"01.01.2025 10:00:00","borc":"2,00 TL"},
                                 {"cari_kodu":"ÇARI10","borc":"5,00 TL"},{"cari_kodu":" ÇARI1","borc":"7,00 TL"}])";
        const HareketGorunumu g = yukle_bayt(b, QStringLiteral("ÇARI1"));
        QCOMPARE(int(g.satirlar.size()), 1);
        QCOMPARE(g.bakiye_degeri, QStringLiteral("2,00"));
    }

    void bozuk_dosya()
    {
        for (const auto& [ad, icerik] : test_support::bozuk_icerikler()) {
            const HareketGorunumu g = yukle_bayt(icerik, QStringLiteral("C"));
            // A damaged text need not be unreadable as a whole, so the check covers the contents
            // reported as Okunamadi: these must show neither rows nor a balance that could be
            // mistaken for a real one.
            if (g.durum == HareketGorunumu::Durum::Okunamadi)
                QVERIFY2(g.satirlar.empty() && g.bakiye_degeri.isEmpty(), qPrintable(ad));
        }
    }

    // The action of a double click is chosen from the row's cell texts: the type at index 1, with
    // at least four cells, so that the document number at index 3 exists. The type must match
    // exactly; "tahsilat" gives no action here, although the colours accept that spelling.
    void cift_tiklama_eylemi_data()
    {
        QTest::addColumn<QStringList>("degerler");
        QTest::addColumn<int>("eylem");
        QTest::newRow("tahsilat") << QStringList{"t", "TAHSİLAT", "Nakit", "T-1"} << int(cari::SatirEylemi::Tahsilat);
        QTest::newRow("satis") << QStringList{"t", "SATIŞ", "Nakit", "SN1", "", "", ""}
                               << int(cari::SatirEylemi::Satis);
        QTest::newRow("alt satir") << QStringList{"", "🟦 Zarf", "1", "", "", "", ""} << int(cari::SatirEylemi::Yok);
        QTest::newRow("eksik") << QStringList{"t", "SATIŞ", "x"} << int(cari::SatirEylemi::Yok);
        QTest::newRow("baska tip") << QStringList{"t", "tahsilat", "x", "1"} << int(cari::SatirEylemi::Yok);
    }
    void cift_tiklama_eylemi()
    {
        QFETCH(QStringList, degerler);
        QFETCH(int, eylem);
        QCOMPARE(int(cari::satir_eylemi(degerler)), eylem);
    }
};

// No GUI application is needed: QColor is a plain value and works without one.
QTEST_GUILESS_MAIN(TstHareketPaneli)
#include "tst_hareket_paneli.moc"
