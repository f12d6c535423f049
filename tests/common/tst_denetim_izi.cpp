/*
 * Tests an audit trail whose JSON entries each carry their own hash and the hash of the entry
 * before, so a later change shows up as a break at a known position. Two helpers build sample
 * changes and a linked chain in memory; the tests check one entry's form, damage that chain in
 * several ways, repeat the check on entries stored across files, and filter a list. Tests that
 * depend on the time hold a fixed clock while they build entries.
 */
#include "common/denetim_izi.h"
#include "common/json_file.h"
#include "common/saat.h"
#include "test_support.h"
#include <QtTest>

using test_support::GeciciVeri;

namespace D = denetim_izi;
namespace DA = denetim_izi::anahtar;

namespace {

// The index makes both the key and the balance differ: giris(1) is key C1 with bakiye going from 1
// to 2. No user, reason or record is set, so a test adds those it needs.
D::Giris giris(int i)
{
    D::Giris g;
    g.tur = QStringLiteral("cari");
    g.anahtar = QStringLiteral("C%1").arg(i);
    g.islem = QStringLiteral("degistir");
    g.alanlar = D::alan_farki(Json{{"unvan", "Eski"}, {"bakiye", i}}, Json{{"unvan", "Yeni Ünvan"}, {"bakiye", i + 1}});
    return g;
}

// Numbers start at 1 and the first entry links to an empty hash, so the entry at index k has
// number k + 1.
std::vector<Json> zincir(int n)
{
    std::vector<Json> v;
    std::string onceki;
    for (int i = 1; i <= n; ++i) {
        v.push_back(D::kayit_olustur(giris(i), i, onceki));
        onceki = v.back()[DA::ozet].get<std::string>();
    }
    return v;
}

} // namespace

class TstDenetimIzi : public QObject
{
    Q_OBJECT

  private slots:
    void kayit_bicimi()
    {
        saat::SabitSaat s(QDateTime(QDate(2026, 12, 18), QTime(14, 15, 16)));
        D::Giris g = giris(1);
        // The blanks at both ends are there to be trimmed; the comparison below expects none.
        g.neden = QStringLiteral("  müşteri vazgeçti ");
        g.kayit = Json{{"belge_no", "S-1"}, {"satirlar", Json::array({Json{{"urun", "Kartvizit"}}})}};
        const Json k = D::kayit_olustur(g, 1, "");
        QCOMPARE(k[DA::zaman], "2026-12-18T14:15:16");
        QCOMPARE(k[DA::kullanici], "yonetici");
        QVERIFY(!k[DA::bilgisayar].get<std::string>().empty());
        QCOMPARE(k[DA::neden], "müşteri vazgeçti");
        QCOMPARE(k[DA::kayit]["belge_no"], "S-1");
        QCOMPARE(k[DA::onceki_ozet], "");
        QCOMPARE(k[DA::ozet].get<std::string>().size(), size_t(64));
        QCOMPARE(D::alanlar_metni(k), QStringLiteral("unvan: Eski → Yeni Ünvan; bakiye: 1 → 2"));
        // Only differing fields are listed: b is equal and left out, a is gone and gets a null new
        // value, c is new.
        const Json fark = D::alan_farki(Json{{"a", 1}, {"b", 2}}, Json{{"b", 2}, {"c", 3}});
        QCOMPARE(fark.size(), size_t(2));
        QCOMPARE(fark[0][DA::alan], "a");
        QVERIFY(fark[0][DA::yeni].is_null());
        QCOMPARE(fark[1][DA::alan], "c");
    }

    // Each way of tampering is found at the entry where the chain breaks.
    void kurcalama_data()
    {
        QTest::addColumn<QString>("tur");
        // The 1-based position in the damaged list where the break is expected, 0 for a whole
        // chain. The values need the LL suffix because QTest requires the exact column type.
        QTest::addColumn<long long>("bozuk");
        QTest::newRow("saglam") << "yok" << 0LL;
        QTest::newRow("alan degisti") << "alan" << 4LL;
        QTest::newRow("ilk kayit silindi") << "ilk sil" << 1LL;
        QTest::newRow("kayit silindi") << "sil" << 4LL;
        QTest::newRow("yer degisti") << "yer" << 4LL;
        QTest::newRow("ozet yeniden hesaplandi") << "yeniden" << 5LL;
        QTest::newRow("kayit araya eklendi") << "ekle" << 5LL;
        QTest::newRow("ozet silindi") << "ozetsiz" << 4LL;
    }
    void kurcalama()
    {
        QFETCH(QString, tur);
        QFETCH(long long, bozuk);
        std::vector<Json> v = zincir(8);
        if (tur == "alan")
            v[3][DA::alanlar][0][DA::yeni] = "Başka";
        else if (tur == "ilk sil")
            v.erase(v.begin());
        else if (tur == "sil")
            v.erase(v.begin() + 3);
        else if (tur == "yer")
            std::swap(v[3], v[4]);
        else if (tur == "yeniden") {
            // With its hash recomputed, entry 4 agrees with itself again. Entry 5 still holds the
            // old hash of entry 4, so the break moves to 5.
            v[3][DA::kullanici] = "başkası";
            v[3][DA::ozet] = D::ozet_hesapla(v[3]);
        } else if (tur == "ekle") {
            // The false entry has the right number and links to entry 3, so it passes at position
            // 4. The real entry 4, pushed to position 5, no longer follows what stands before it.
            Json sahte = D::kayit_olustur(giris(99), 4, v[2][DA::ozet].get<std::string>());
            v.insert(v.begin() + 3, sahte);
        } else if (tur == "ozetsiz")
            v[3].erase(DA::ozet);
        const D::Dogrulama d = D::dogrula(v);
        QCOMPARE(d.bozuk, bozuk);
        QCOMPARE(d.saglam, bozuk == 0);
        if (bozuk == 0)
            QCOMPARE(d.metin, QStringLiteral("Denetim izi sağlam (8 kayıt)."));
        else
            QVERIFY2(d.metin.startsWith(QStringLiteral("Denetim izi %1. kayıtta bozulmuş: ").arg(bozuk)),
                     qPrintable(d.metin));
    }

    // Entries added through the files: pieces of PARCA entries, one chain across them, the newest
    // hash for a backup, and a change in a file found as in memory.
    void dosyalar()
    {
        GeciciVeri v;
        QCOMPARE(D::zinciri_dogrula(v.veri()).metin, QStringLiteral("Denetim izi sağlam (0 kayıt)."));
        QCOMPARE(D::son_ozet(v.veri()), std::string());
        // Five more than one piece holds, so the trail must spill into a second file.
        const int n = D::PARCA + 5;
        for (int i = 0; i < n; i += 3) {
            std::vector<D::Giris> g;
            for (int j = i; j < std::min(n, i + 3); ++j)
                g.push_back(giris(j));
            QVERIFY(D::ekle(v.veri(), g).ok());
        }
        const QStringList parcalar = D::parca_dosyalari(v.veri());
        QCOMPARE(parcalar.size(), 2);
        QVERIFY(parcalar[0].endsWith(QStringLiteral("denetim_izi-000001.json")));
        const D::Dogrulama d = D::zinciri_dogrula(v.veri());
        QVERIFY2(d.saglam, qPrintable(d.metin));
        QCOMPARE(d.sayi, static_cast<long long>(n));
        QCOMPARE(D::son_ozet(v.veri()), d.son_ozet);
        const std::vector<Json> hepsi = D::tumunu_oku(v.veri());
        for (size_t i = 0; i < hepsi.size(); ++i)
            QCOMPARE(hepsi[i][DA::sira].get<long long>(), static_cast<long long>(i) + 1);

        // A field changed by hand in the open piece.
        Json acik = v.oku_json(QString::fromUtf8(DA::dosya));
        // Guards the write to index 1 below.
        QVERIFY(acik.is_array() && acik.size() >= 2);
        acik[1][DA::anahtar] = "C-elle";
        v.yaz_json(QString::fromUtf8(DA::dosya), acik);
        const D::Dogrulama b = D::zinciri_dogrula(v.veri());
        // Index 1 is the second entry of the open file, so its chain position is the count of
        // entries in the closed piece plus 2.
        QCOMPARE(b.bozuk, static_cast<long long>(hepsi.size() - acik.size() + 2));
        // A whole piece removed breaks the chain at the first entry after it.
        QFile::remove(parcalar[0]);
        // The earlier edit is still there, but the first break is the one reported: what remains
        // starts with a number above 1.
        QCOMPARE(D::zinciri_dogrula(v.veri()).bozuk, 1LL);
    }

    void suzgec()
    {
        saat::SabitSaat s(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        std::vector<Json> v;
        v.push_back(D::kayit_olustur(giris(1), 1, ""));
        saat::ilerlet(3 * 86400);
        D::Giris satis;
        satis.tur = QStringLiteral("satis");
        satis.anahtar = QStringLiteral("S-000123");
        satis.islem = QStringLiteral("iptal");
        // The empty previous hash does no harm here, since filtering does not check the chain.
        v.push_back(D::kayit_olustur(satis, 2, ""));
        D::Suzgec f;
        QCOMPARE(D::suz(v, f).size(), size_t(2));
        f.bas = QDate(2026, 12, 2);
        QCOMPARE(D::suz(v, f).size(), size_t(1));
        f = {};
        // The end day is included: the entry made at 09:00 on 1 December stays, the one three days
        // later goes.
        f.bit = QDate(2026, 12, 1);
        QCOMPARE(D::suz(v, f).size(), size_t(1));
        f = {};
        f.tur = QStringLiteral("satis");
        // Part of the key in another letter case is enough to find S-000123.
        f.anahtar = QStringLiteral("s-000");
        QCOMPARE(D::suz(v, f).size(), size_t(1));
        f.kullanici = QStringLiteral("ali");
        QCOMPARE(D::suz(v, f).size(), size_t(0));
    }
};

QTEST_GUILESS_MAIN(TstDenetimIzi)
#include "tst_denetim_izi.moc"
