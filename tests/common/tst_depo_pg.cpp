// The database store against a real PostgreSQL server: the shared store cases, the same files as the
// file store after the same changes, two stores on one card, eight processes selling to one account,
// a session killed in the middle of a sale, a server restart with the store open, change notices
// between stores and the store chosen by the connection setting.
#include "common/denetim_izi.h"
#include "common/depo_dosya.h"
#include "common/kullanicilar.h"
#include "common/pg/bagli_bilgisayarlar.h"
#include "common/pg/depo_pg.h"
#include "common/pg/pg_baglanti.h"
#include "depo_ortak_durumlar.h"
#include "pg_sunucu.h"
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <set>
#include <thread>

using depo_ortak::D;
using depo_ortak::hareket;
using depo_ortak::hesap;
using depo_ortak::Kayitci;
using test_support::PgSunucu;

namespace {

// One server is shared by the whole run. The cases stay apart because yeni_depo makes a new
// database for each, not because the server is new.
PgSunucu& sunucu()
{
    return PgSunucu::ortak();
}

// Gives a store on a database of its own, or null when that database could not be made, so the
// cases check the pointer first. `metin` returns the connection text for opening a second store or
// a plain connection on the same database; `ad` returns its name for finding its sessions on the
// server.
std::unique_ptr<depo::PgDepo> yeni_depo(std::string* metin = nullptr, std::string* ad = nullptr)
{
    const std::string db = sunucu().yeni_veritabani();
    if (db.empty())
        return nullptr;
    if (ad)
        *ad = db;
    const std::string m = sunucu().baglanti_metni(db);
    if (metin)
        *metin = m;
    return std::make_unique<depo::PgDepo>(m);
}

// One sale as the sales window makes it: the number drawn in the change, its movement at the end,
// the sale record; `tutar` in kuruş.
IslemSonucu satis_yap(depo::Depo& d, const char* kod, long long kurus, long long* no = nullptr)
{
    // The listed kinds cover what the body touches: the movement, the sale and the counter. All
    // three stand or fall together, which the killed-session case relies on.
    return d.islem(D, {depo::Tur::Hareket, depo::Tur::Satis, depo::Tur::Sayac}, [&](depo::Islem& is) {
        const auto n = is.sayac_cek(depo::Sayac::Satis, {});
        // A body that returns a failed result ends the change, so no movement or sale is written
        // without a number.
        if (!n.ok())
            return n.sonuc;
        // Number 1 becomes SN000001. The many-processes case reads the number back by dropping the
        // first two characters, so the prefix must stay two long.
        const std::string belge = QStringLiteral("SN%1").arg(n.deger, 6, 10, QLatin1Char('0')).toStdString();
        depo::Kayit h = hareket(kod, belge.c_str(), 0);
        // Builds the decimal as text and parses it, so no division in floating point is involved.
        // For 1005: 1005 / 100 is 10, 100 + 5 is 105, and without its first digit that is 05,
        // giving 10.05. Adding 100 keeps the leading zero of the kuruş.
        h["borc"] = depo::Kayit::parse(std::to_string(kurus / 100) + "." + std::to_string(100 + kurus % 100).substr(1));
        is.hareket_ekle(h, depo::Konum::Sona);
        depo::Kayit s = h;
        s["genel_toplam"] = h["borc"];
        is.satis_yaz(s);
        // Set inside the body, before the change is committed, so the caller may use it only when
        // the returned result is ok.
        if (no)
            *no = n.deger;
        return IslemSonucu::tamam();
    });
}

// First column of the first row as text; the callers compare it with the exact text PostgreSQL
// gives, digits after the point included.
std::string tek(pg::Baglanti& b, const std::string& sql)
{
    return b.calistir(sql).metin(0, 0);
}

// The child of the many-processes case: 50 sales to C1 through its own store.
int cocuk_calis(const QByteArray& metin, int sira)
{
    // Each child opens its own store, so the eight compete through separate sessions of the server
    // and share nothing in memory.
    depo::PgDepo d(metin.toStdString());
    for (int j = 0; j < 50; ++j) {
        // Runs from 1000 (process 0, sale 0) to 1399 (process 7, sale 49), a different amount for
        // each of the 400 sales. The parent repeats this formula to work out the expected balance,
        // so both must change together.
        const long long kurus = 1000 + sira * 50 + j; // 10,00 TL and a few kuruş more each time
        IslemSonucu r;
        // A refused sale is tried up to five times. That keeps the parent's count at 400 only if a
        // failed attempt leaves nothing behind, neither records nor a used number.
        for (int deneme = 0; deneme < 5; ++deneme) {
            r = satis_yap(d, "C1", kurus);
            if (r.ok())
                break;
        }
        if (!r.ok()) {
            fprintf(stderr, "satis %d/%d: %s\n", sira, j, qPrintable(r.metin));
            return 1;
        }
    }
    return 0;
}

// Name and bytes of the files directly in the folder; one that cannot be opened is left out. The
// map is sorted by name, so the key lists of two folders can be compared directly.
QMap<QString, QByteArray> dosyalar(const QString& klasor)
{
    QMap<QString, QByteArray> m;
    for (const QString& ad : QDir(klasor).entryList(QDir::Files)) {
        QFile f(QDir(klasor).filePath(ad));
        if (f.open(QIODevice::ReadOnly))
            m.insert(ad, f.readAll());
    }
    return m;
}

} // namespace

class TstDepoPg : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    // Qt Test calls this before ortak() and runs that once for each row, so the shared cases are
    // reported one by one.
    void ortak_data() { depo_ortak::satirlar(); }
    void ortak();
    void dosya_deposuyla_ayni_dosyalar();
    void iki_depo_ayni_kart();
    void diger_bilgisayarlar();
    void denetim_izi_zinciri();
    void tutar_sutunlari_kesin();
    void buyuk_liste_degisince_yeniden_okunur();
    void bildirim_baska_depoya_ulasir();
    void sekiz_surec_bir_hesaba_satar();
    void kesilen_baglanti_data();
    void kesilen_baglanti();
    void baglanti_ayari_depoyu_secer();
    // Qt Test runs the slots in the order declared here. This one stops the server the others use,
    // so as the last it cannot leave them without one.
    void sunucu_yeniden_baslar();
};

void TstDepoPg::initTestCase()
{
    // When this check fails Qt Test runs none of the cases, so a missing server gives one message
    // with its reason.
    QVERIFY2(sunucu().hazir(), qPrintable(sunucu().hata()));
}

void TstDepoPg::ortak()
{
    QFETCH(int, durum);
    // The case gets a function that makes stores, not a store; each call gives one on a new, empty
    // database.
    depo_ortak::calistir(durum, [] { return std::unique_ptr<depo::Depo>(yeni_depo()); });
}

void TstDepoPg::dosya_deposuyla_ayni_dosyalar()
{
    // The same changes through both stores: the exports are the same files, byte for byte (order of
    // movements and sales included; the audit trail by its entries: a sale goes in by the text of its date, a replaced
    // one whose date moved is put in again by it).
    auto pg = yeni_depo();
    QVERIFY(pg);
    QTemporaryDir veri;
    depo::DosyaDepo dosya(veri.path());
    // The casts give both list elements one type, the base class. The body must do the same for
    // both stores, as any difference in order or content shows up in the exported bytes.
    for (depo::Depo* d : {static_cast<depo::Depo*>(pg.get()), static_cast<depo::Depo*>(&dosya)}) {
        QVERIFY(d->hesap_kaydet(D, hesap("C1", "Ada Matbaa"), true, {}).ok());
        // Quotes and a letter outside ASCII: both exports must escape and encode them the same
        // way.
        QVERIFY(d->hesap_kaydet(D, hesap("C2", "Bora Ltd. \"Şube\""), true, {}).ok());
        QVERIFY(d->hareketleri_yaz(D, {hareket("C1", "1", 10.5), hareket("C2", "1", 0.1, 3)}, depo::Konum::Sona,
                                   depo::Eslesme::Aynen)
                    .ok());
        // Put in front of the movements already there, so the export shows whether both stores
        // keep that order. The small amount tests that both write numbers alike.
        QVERIFY(d->hareketleri_yaz(D, {hareket("C1", "0", 1e-3)}, depo::Konum::Basa, depo::Eslesme::Aynen).ok());
        QVERIFY(d->ayarlari_yaz(D, depo::Kayit::parse(R"({"sirket":{"unvan":"Ada"},"liste":[1,2.5,"ı"]})")).ok());
        depo::Kayit k = depo::Kayit::object();
        k["stok_kodu"] = "K1";
        k["fiyati"] = 150.25;
        QVERIFY(d->stok_karti_kaydet(D, k, {}).ok());
        // Out of order and with one date twice, so the stores must agree on where a sale goes in
        // and on how equal dates are settled. The counter starts at 1, so sales 1 to 5 take these
        // dates in turn.
        const char* tarihler[] = {"02.01.2027", "05.01.2027", "01.01.2027", "05.01.2027", "03.01.2027"};
        for (int i = 0; i < 5; ++i)
            QVERIFY(d->islem(D, {depo::Tur::Satis, depo::Tur::Sayac, depo::Tur::Kasa}, [&](depo::Islem& is) {
                         const auto n = is.sayac_cek(depo::Sayac::Satis, {});
                         depo::Kayit s = hareket("C1", std::to_string(n.deger).c_str(), 5);
                         s["tarih"] = tarihler[i];
                         is.satis_yaz(s);
                         is.kasa_hareketi_ekle(hareket("", std::to_string(i).c_str(), 1));
                         return n.sonuc;
                     }).ok());
        // Replaced in place; one whose date goes up and one whose date goes down.
        for (auto [no, tarih] :
             {std::pair{"2", "05.01.2027"}, std::pair{"4", "00.01.2027"}, std::pair{"1", "09.01.2027"}})
            QVERIFY(d->islem(D, {depo::Tur::Satis}, [&](depo::Islem& is) {
                         // The sale was saved under C1 and is replaced here under the same code
                         // with a leading space; both stores must treat the two spellings alike.
                         depo::Kayit s = hareket(" C1", no, 7);
                         s["tarih"] = tarih;
                         is.satis_yaz(s);
                         return IslemSonucu::tamam();
                     }).ok());
        QVERIFY(d->islem(D, {depo::Tur::Teklif, depo::Tur::Sayac}, [&](depo::Islem& is) {
                     depo::Kayit t = depo::Kayit::object();
                     t["teklif_no"] = "TK1";
                     t["sira"] = is.sayac_cek(depo::Sayac::Teklif, {}).deger;
                     is.teklif_ekle(t);
                     return IslemSonucu::tamam();
                 }).ok());
        // Here the number is drawn on its own, outside a change with a body, and the counter must
        // still end the same in both exports.
        QVERIFY(d->sayac_cek(D, depo::Sayac::Tahsilat, {}).ok());
    }
    QTemporaryDir a, b;
    QVERIFY(pg->disa_aktar(a.path()).ok());
    QVERIFY(dosya.disa_aktar(b.path()).ok());
    // The loop below may remove from `pa` while it runs, because keys() returns a copy of the
    // names.
    auto pa = dosyalar(a.path()), pb = dosyalar(b.path());
    // The database's export also writes a list that holds nothing (a restore of it then empties that
    // kind); the file store has no file there.
    for (const QString& ad : pa.keys())
        if (!pb.contains(ad) && pa[ad].trimmed() == "[]")
            pa.remove(ad);
    // Checked before the contents: with equal names, looking up a name of `pa` in `pb` cannot
    // quietly add an empty entry.
    QCOMPARE(pa.keys(), pb.keys());
    for (const QString& ad : pa.keys()) {
        if (ad.startsWith(QLatin1String("denetim_izi"))) {
            // Entries carry their moment and PC: the same entries, in the same order, by what they say.
            auto ozu = [](const QByteArray& bayt) {
                // Reduces each entry to kind, key, operation and changed fields, joined by a bar.
                // The moment and the PC are left out as they differ between two stores that did
                // the same.
                QStringList v;
                for (const depo::Kayit& e : depo::Kayit::parse(bayt.toStdString()))
                    v << QString::fromStdString(e.value("tur", "") + "|" + e.value("anahtar", "") + "|" +
                                                e.value("islem", "") + "|" + e.value("alanlar", depo::Kayit()).dump());
                return v;
            };
            QCOMPARE(ozu(pa[ad]), ozu(pb[ad]));
            continue;
        }
        QVERIFY2(pa[ad] == pb[ad], qPrintable(ad + QStringLiteral(":\n") + QString::fromUtf8(pa[ad]) +
                                              QStringLiteral("\n---\n") + QString::fromUtf8(pb[ad])));
    }
}

// A restore waits for the other PCs: the store names the sessions of other PCs, never this PC's own
// (its windows, its listener), and forgets one that has gone.
void TstDepoPg::diger_bilgisayarlar()
{
    std::string metin;
    auto d = yeni_depo(&metin);
    QVERIFY(d);
    // Started before the sessions are asked for, so that the listening connection is among those
    // that must not be named.
    d->izle();
    QVERIFY(d->hesaplar().is_array()); // connected, its session named
    QVERIFY(d->diger_bilgisayarlar().empty());
    {
        // Both connections live only in this block. Their closing at its end is what the wait
        // below looks for.
        pg::Baglanti kasa;
        QVERIFY(kasa.baglan(metin).ok());
        QVERIFY(pg::uygulama_adini_ayarla(kasa, QStringLiteral("KASA-PC"), QStringLiteral("Ayşe Çelik")).ok());
        // A separate session under this PC's own name: it must be left out by the name of the PC,
        // not because it belongs to the store.
        pg::Baglanti ayni_pc;
        QVERIFY(ayni_pc.baglan(metin).ok());
        QVERIFY(pg::uygulama_adini_ayarla(ayni_pc, kullanicilar::bilgisayar_adi(), QStringLiteral("yonetici")).ok());
        QCOMPARE(d->diger_bilgisayarlar(), std::vector<QString>{QStringLiteral("KASA-PC (Ayşe Çelik)")});
    }
    QElapsedTimer t;
    // The server drops a closed session a moment later, so the list is asked again every 50 ms for
    // up to 5 seconds.
    t.start();
    while (!d->diger_bilgisayarlar().empty() && t.elapsed() < 5000)
        QTest::qWait(50);
    QVERIFY(d->diger_bilgisayarlar().empty());
}

void TstDepoPg::iki_depo_ayni_kart()
{
    // Two programs opened the same card: the second save is refused, the first stays, nothing is lost.
    std::string metin;
    auto bir = yeni_depo(&metin);
    QVERIFY(bir);
    depo::PgDepo iki(metin);
    QVERIFY(bir->hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
    const auto a = bir->hesap(QStringLiteral("C1"));
    const auto b = iki.hesap(QStringLiteral("C1"));
    // Both hold the same version of the card, which is what makes the later of the two saves a
    // conflict.
    QVERIFY(a && b && a->surum == b->surum);
    QVERIFY(iki.hesap_kaydet(D, hesap("C1", "İkinci PC"), false, b->surum).ok());
    // `a` was read before the other store saved, so its version is now old. The save must be
    // refused with the conflict text and leave the other PC's name on the card.
    const IslemSonucu r = bir->hesap_kaydet(D, hesap("C1", "Birinci PC"), false, a->surum);
    QVERIFY(depo::cakisma(r));
    QCOMPARE(r.metin, depo::CAKISMA_METNI());
    QCOMPARE(QString::fromStdString(bir->hesap(QStringLiteral("C1"))->kayit["unvan"]), QStringLiteral("İkinci PC"));
    // Reopened, it saves.
    QVERIFY(bir->hesap_kaydet(D, hesap("C1", "Birinci PC"), false, bir->hesap(QStringLiteral("C1"))->surum).ok());
    // Still one card: the saves replaced it and did not add another.
    QCOMPARE(int(iki.hesaplar().size()), 1);
    // The same for a stock card.
    depo::Kayit k = depo::Kayit::object();
    k["stok_kodu"] = "K1";
    QVERIFY(bir->stok_karti_kaydet(D, k, {}).ok());
    // This version is read before the other store saves. That save writes the same content again,
    // yet it must still make the version old, so a version stands for a save and not for what the
    // card says.
    const auto s1 = bir->stok_karti(QStringLiteral("K1"));
    QVERIFY(iki.stok_karti_kaydet(D, k, iki.stok_karti(QStringLiteral("K1"))->surum).ok());
    QVERIFY(depo::cakisma(bir->stok_karti_kaydet(D, k, s1->surum)));
}

void TstDepoPg::denetim_izi_zinciri()
{
    // The store's own changes record their entries in the same transaction, chained as the file trail.
    auto d = yeni_depo();
    QVERIFY(d);
    QVERIFY(d->hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
    // With an empty version the save is not compared with what is stored, unlike in
    // iki_depo_ayni_kart, and goes through on an existing card.
    QVERIFY(d->hesap_kaydet(D, hesap("C1", "Ada Ltd"), false, {}).ok());
    QVERIFY(d->hareketleri_yaz(D, {hareket("C1", "1", 5)}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
    QVERIFY(d->islem(D, {depo::Tur::Satis, depo::Tur::Denetim}, [](depo::Islem& is) {
                 is.satis_yaz(hareket("C1", "SN1", 5));
                 is.denetim_ekle(
                     {QStringLiteral("satis"), QStringLiteral("C1 SN1"), QStringLiteral("ekle"), {}, {}, {}, {}});
                 return IslemSonucu::tamam();
             }).ok());
    // A body's entry without the trail in its kinds is refused, and nothing of it is written.
    QVERIFY(!d->islem(D, {depo::Tur::Satis}, [](depo::Islem& is) {
                  is.satis_yaz(hareket("C1", "SN2", 5));
                  is.denetim_ekle(
                      {QStringLiteral("satis"), QStringLiteral("C1 SN2"), QStringLiteral("ekle"), {}, {}, {}, {}});
                  return IslemSonucu::tamam();
              }).ok());
    // The sale was written in the body before the entry was refused, so its absence shows that the
    // whole change was undone.
    QVERIFY(!d->satis(QStringLiteral("C1"), QStringLiteral("SN2")));
    QVERIFY(d->hesap_sil(D, QStringLiteral("C1")).ok());
    std::vector<Json> girisler;
    QVERIFY(d->denetimi_tara([&](const depo::Satir& s) {
                 girisler.push_back(s.kayit());
                 return true;
             }).ok());
    QStringList ozet;
    for (const Json& g : girisler)
        ozet << QString::fromStdString(g["tur"].get<std::string>() + "/" + g["islem"].get<std::string>());
    // There is a single sale entry: satis_yaz records none by itself, the body's denetim_ekle
    // does, and the refused SN2 left none. The account and movement operations record their own.
    QCOMPARE(ozet, (QStringList{"cari/ekle", "cari/degistir", "hareket/ekle", "satis/ekle", "cari/sil"}));
    QCOMPARE(QString::fromStdString(girisler[1]["alanlar"][0]["alan"]), QStringLiteral("unvan"));
    // The entry of a removal carries the record as it last stood, here with the name given by the
    // second save.
    QCOMPARE(QString::fromStdString(girisler[4]["kayit"]["unvan"]), QStringLiteral("Ada Ltd"));
    const denetim_izi::Dogrulama dg = denetim_izi::dogrula(girisler);
    QVERIFY2(dg.saglam, qPrintable(dg.metin));
    QCOMPARE(dg.sayi, 5LL);
}

void TstDepoPg::tutar_sutunlari_kesin()
{
    // The summed columns read a record's amounts exactly: stored money text and JSON numbers, the
    // record's own text untouched.
    std::string metin;
    auto d = yeni_depo(&metin);
    QVERIFY(d);
    depo::Kayit a = hareket("C1", "1", 0), b = hareket("C1", "2", 0), c = hareket("C1", "3", 0);
    // Money text with dots between thousands and a comma before the kuruş: the column must hold
    // 1234567.89.
    a["borc"] = "1.234.567,89 TL";
    a["alacak"] = "0,00 TL";
    b["borc"] = depo::Kayit::parse("0.1");
    // Text that is no amount counts as 0 in the column and does not make the write fail.
    b["alacak"] = "bozuk";
    c["borc"] = "12,5₺";
    c["alacak"] = depo::Kayit::parse("12345678.91");
    QVERIFY(d->hareketleri_yaz(D, {a, b, c}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
    pg::Baglanti y;
    QVERIFY(y.baglan(metin).ok());
    // Reads the columns as text, so the digits are compared and not rounded values. 0,00 TL keeps
    // its two decimals as 0.00, while the unreadable text gives a bare 0.
    QCOMPARE(tek(y, "SELECT string_agg(borc::text || '/' || alacak::text, ' ' ORDER BY sira) FROM hareket"),
             std::string("1234567.89/0.00 0.1/0 12.5/12345678.91"));
    QCOMPARE(QString::fromStdString(d->hesap_hareketleri(QStringLiteral("C1"))[0]["borc"]),
             QStringLiteral("1.234.567,89 TL"));
}

void TstDepoPg::buyuk_liste_degisince_yeniden_okunur()
{
    // A whole list read once is kept, and read again after any change of it: by another store, by
    // a statement of another program, by a change that rolled back nothing of it.
    std::string metin;
    auto bir = yeni_depo(&metin);
    QVERIFY(bir);
    depo::PgDepo iki(metin);
    // The callback's result is true for every row, so the scan runs to the end and `n` is the
    // number of movements.
    auto say = [](depo::Depo& d) {
        int n = 0;
        d.tum_hareketleri_tara([&](const depo::Satir&) { return ++n > 0; });
        return n;
    };
    QCOMPARE(say(*bir), 0);
    QVERIFY(iki.hareketleri_yaz(D, {hareket("C1", "1", 1)}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
    QCOMPARE(say(*bir), 1);
    // Nothing changed since the last count, so this one may be answered from the kept list and
    // must give the same.
    QCOMPARE(say(*bir), 1);
    pg::Baglanti y;
    QVERIFY(y.baglan(metin).ok());
    // Changes the record text behind both stores, from a plain connection. No store takes part, so
    // `bir` can learn of it only from the database.
    QVERIFY(y.calistir("UPDATE hareket SET kayit = replace(kayit, '\"1\"', '\"9\"')").ok());
    QStringList nolar;
    bir->tum_hareketleri_tara([&](const depo::Satir& s) {
        nolar << QString::fromStdString(s.metin("belge_no"));
        return true;
    });
    QCOMPARE(nolar, QStringList{QStringLiteral("9")});
    QVERIFY(y.calistir("DELETE FROM hareket").ok());
    QCOMPARE(say(*bir), 0);
    // A body that returns a warning is not ok, so the movement it added is rolled back and the
    // count after it stays 0.
    QVERIFY(!iki.islem(D, {depo::Tur::Hareket},
                       [](depo::Islem& is) {
                           is.hareket_ekle(hareket("C1", "2", 1), depo::Konum::Sona);
                           return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("vazgeçildi"));
                       })
                 .ok());
    QCOMPARE(say(*bir), 0);
    QVERIFY(satis_yap(iki, "C1", 100).ok());
    QCOMPARE(say(*bir), 1);
    bool var = false;
    // Without a callback the scan only answers, through the flag, whether there is a sale.
    QVERIFY(bir->satislari_tara({}, &var).ok());
    QVERIFY(var);
    // A change of this store applied to the kept list gives what a fresh read gives.
    auto belgeler = [](depo::Depo& d) {
        QStringList v;
        d.tum_hareketleri_tara([&](const depo::Satir& s) {
            v << QString::fromStdString(s.metin("cari_kodu") + "/" + s.metin("belge_no"));
            return true;
        });
        return v;
    };
    QVERIFY(
        bir->hareketleri_yaz(D, {hareket("C2", "A", 1), hareket("C1", "B", 1)}, depo::Konum::Sona, depo::Eslesme::Aynen)
            .ok());
    (void)belgeler(*bir);
    // The list starts as C1/SN000001, C2/A, C1/B. Round 0 takes out B and A, puts X in front and a
    // new B at the end: X, SN000001, B. Round 1 finds no A, replaces B again and puts Y in front:
    // Y, X, SN000001, B.
    for (int tur = 0; tur < 2; ++tur)
        QVERIFY(bir->islem(D, {depo::Tur::Hareket},
                           [&](depo::Islem& is) {
                               int n = 0;
                               // Scans inside the change before altering anything, so the removals
                               // and additions meet a list that has already been read.
                               is.hareketleri_tara([&](const depo::Satir&) { return ++n > 0; });
                               is.hareketleri_cikar(QStringLiteral("C1"), QStringLiteral(" B"),
                                                    depo::Eslesme::Kirpilmis);
                               is.hareketleri_cikar(QStringLiteral("C2"),
                                                    [](const depo::Satir& s) { return s.metin("belge_no") == "A"; });
                               is.hareket_ekle(hareket("C3", tur ? "Y" : "X", 1), depo::Konum::Basa);
                               is.hareket_ekle(hareket("C1", "B", 2), depo::Konum::Sona);
                               return IslemSonucu::tamam();
                           })
                    .ok());
    // A store that has read nothing yet, so its answer comes from the database and serves as the
    // measure for the kept list of `bir`.
    depo::PgDepo uc(metin);
    QCOMPARE(belgeler(*bir), belgeler(uc));
    QCOMPARE(belgeler(uc), (QStringList{"C3/Y", "C3/X", "C1/SN000001", "C1/B"}));
    // The same for the sales: written, moved by their date, removed.
    auto satislar = [](depo::Depo& d) {
        QStringList v;
        d.satislari_tara([&](const depo::Satir& s) {
            v << QString::fromStdString(s.metin("belge_no") + "@" + s.metin("tarih"));
            return true;
        });
        return v;
    };
    (void)satislar(*bir);
    // Each step is one change. Sales are listed with the latest date first: S1@03, S2@01, then
    // S3@02 between them, then S1 moves to 00 and S2 to 05, leaving S2, S3, S1. The last step
    // stands for the removal, so its pair is not written.
    const std::vector<std::vector<std::pair<const char*, const char*>>> adimlar = {
        {{"S1", "03"}, {"S2", "01"}}, {{"S3", "02"}}, {{"S1", "00"}}, {{"S2", "05"}}, {{"SN000001", ""}}};
    for (size_t a = 0; a < adimlar.size(); ++a)
        QVERIFY(bir->islem(D, {depo::Tur::Satis},
                           [&](depo::Islem& is) {
                               is.satislari_tara([](const depo::Satir&) { return true; });
                               if (a + 1 == adimlar.size()) {
                                   is.satislari_cikar(QStringLiteral("C1"), [](const depo::Satir& s) {
                                       return s.metin("belge_no") == "SN000001";
                                   });
                                   return IslemSonucu::tamam();
                               }
                               for (const auto& [no, tarih] : adimlar[a]) {
                                   depo::Kayit k = hareket("C1", no, 1);
                                   k["tarih"] = tarih;
                                   is.satis_yaz(k);
                               }
                               return IslemSonucu::tamam();
                           })
                    .ok());
    QCOMPARE(satislar(*bir), satislar(uc));
    QCOMPARE(satislar(uc), (QStringList{"S2@05", "S3@02", "S1@00"}));
}

void TstDepoPg::bildirim_baska_depoya_ulasir()
{
    std::string metin, ad;
    auto izleyen = yeni_depo(&metin, &ad);
    QVERIFY(izleyen);
    QVERIFY(izleyen->hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
    // Opens the listening that brings other stores' changes; `baska` below never calls it, so this
    // database has one listening session.
    izleyen->izle();
    Kayitci k;
    izleyen->dinleyici_ekle(&k);
    QTest::qWait(300); // the listening connection subscribes
    depo::PgDepo baska(metin);
    // Matches kind and key exactly. An empty key stands for the whole kind, so it does not count
    // as news of one account.
    auto geldi = [&](depo::Tur t, const QString& a) {
        for (const auto& b : k.gelen)
            if (b.tur == t && b.anahtar == a)
                return true;
        return false;
    };
    QElapsedTimer sure;
    sure.start();
    QVERIFY(baska.hesap_kaydet(D, hesap("C1", "Başka PC"), false, {}).ok());
    QTRY_VERIFY_WITH_TIMEOUT(geldi(depo::Tur::Hesap, QStringLiteral("C1")), 1000);
    qInfo("Bildirim %lld ms'de geldi.", static_cast<long long>(sure.elapsed()));
    QVERIFY(satis_yap(baska, "C1", 500).ok());
    // One sale must give two notices, for the movement and for the sale, both under the account's
    // code.
    QTRY_VERIFY_WITH_TIMEOUT(
        geldi(depo::Tur::Hareket, QStringLiteral("C1")) && geldi(depo::Tur::Satis, QStringLiteral("C1")), 1000);
    QVERIFY(baska
                .uretim_tanimlarini_degistir(D,
                                             [](depo::Kayit& t) {
                                                 t["x"] = 1;
                                                 return true;
                                             })
                .ok());
    QTRY_VERIFY_WITH_TIMEOUT(geldi(depo::Tur::UretimTanimlari, QString()), 1000);
    // Its own changes are told once, at once (not again by the server).
    k.gelen.clear();
    QVERIFY(izleyen->hesap_kaydet(D, hesap("C2", "Bora"), true, {}).ok());
    // Compared before any waiting, so the notice must have come during the save itself. The wait
    // after it gives the server's echo time to arrive and be counted as a second one.
    QCOMPARE(int(k.gelen.size()), 1);
    QTest::qWait(400);
    QCOMPARE(int(k.gelen.size()), 1);
    // The listening connection killed: it comes back and every kind is refreshed.
    pg::Baglanti y;
    // Uses the administrator's connection to end a session. The listener is found by its last
    // statement in this database, and the count of 1 makes sure that exactly one was hit.
    QVERIFY(y.baglan(sunucu().yonetici_metni()).ok());
    k.gelen.clear();
    QCOMPARE(y.calistir("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = $1 AND "
                        "query LIKE 'LISTEN%'",
                        {ad})
                 .metin(0, 0),
             std::string("1"));
    // PostgreSQL does not keep notices for a session that is gone, so changes made meanwhile are
    // unknown. The empty keys tell listeners to read each kind again.
    QTRY_VERIFY_WITH_TIMEOUT(geldi(depo::Tur::Hesap, QString()) && geldi(depo::Tur::Hareket, QString()) &&
                                 geldi(depo::Tur::StokKarti, QString()) && geldi(depo::Tur::Ayarlar, QString()),
                             5000);
    QVERIFY(baska.hesap_kaydet(D, hesap("C3", "Cem"), true, {}).ok());
    QTRY_VERIFY_WITH_TIMEOUT(geldi(depo::Tur::Hesap, QStringLiteral("C3")), 1000);
    // `k` is declared after the store and so destroyed before it; it must be off the listener list
    // by then.
    izleyen->dinleyici_cikar(&k);
}

void TstDepoPg::sekiz_surec_bir_hesaba_satar()
{
    std::string metin;
    auto d = yeni_depo(&metin);
    QVERIFY(d);
    QVERIFY(d->hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
    std::vector<std::unique_ptr<QProcess>> surecler;
    for (int i = 0; i < 8; ++i) {
        auto p = std::make_unique<QProcess>();
        // Starts from the parent's own environment, so that the child still finds its libraries;
        // the two added variables make main() take the child's path.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIZANOR_PG_COCUK"), QString::fromStdString(metin));
        env.insert(QStringLiteral("MIZANOR_PG_COCUK_SIRA"), QString::number(i));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // All eight are started before the first is waited for, otherwise they would sell one
        // after another.
        p->start(QCoreApplication::applicationFilePath(), QStringList());
        surecler.push_back(std::move(p));
    }
    for (auto& p : surecler) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
    }
    // Exactly 400 sales, numbers 1..400 each once, the balance their sum.
    std::set<long long> nolar;
    int satis = 0;
    QVERIFY(d->satislari_tara([&](const depo::Satir& s) {
                 ++satis;
                 nolar.insert(std::stoll(s.metin("belge_no").substr(2)));
                 return true;
             }).ok());
    QCOMPARE(satis, 400);
    // 400 different numbers with 1 the lowest and 400 the highest leave no room for a gap or a
    // repeat.
    QCOMPARE(int(nolar.size()), 400);
    QCOMPARE(*nolar.begin(), 1LL);
    QCOMPARE(*nolar.rbegin(), 400LL);
    long long beklenen = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 50; ++j)
            beklenen += 1000 + i * 50 + j;
    pg::Baglanti b;
    QVERIFY(b.baglan(metin).ok());
    // The sum is 400 x 1000 for the base, 70000 for the process steps and 9800 for the sale steps:
    // 479800 kuruş, compared as 4798.00.
    QCOMPARE(tek(b, "SELECT sum(borc) - sum(alacak) FROM hareket WHERE cari_kodu = 'C1'"),
             std::to_string(beklenen / 100) + "." + std::to_string(100 + beklenen % 100).substr(1));
    QCOMPARE(tek(b, "SELECT count(*) FROM hareket"), std::string("400"));
    // The next number is 401, so attempts that failed and were repeated used up none.
    QCOMPARE(d->sayac_cek(D, depo::Sayac::Satis, {}).deger, 401LL);
}

void TstDepoPg::kesilen_baglanti_data()
{
    // The first three values are the names the store passes to the test hook. The last is not one:
    // the hook below treats it as "commit" but loses the answer instead of ending the session.
    QTest::addColumn<QString>("nokta");
    QTest::newRow("numara çekildikten sonra") << QStringLiteral("sayac");
    QTest::newRow("kayıtlar yazıldıktan sonra") << QStringLiteral("yazildi");
    QTest::newRow("COMMIT gönderildikten sonra") << QStringLiteral("commit");
    QTest::newRow("COMMIT'in yanıtı yolda kayboldu") << QStringLiteral("yanit");
}

void TstDepoPg::kesilen_baglanti()
{
    // The session is killed at a point of a sale: nothing half-saved, and the result says which.
    QFETCH(QString, nokta);
    std::string metin;
    auto d = yeni_depo(&metin);
    QVERIFY(d);
    QVERIFY(d->hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
    // Opened before the sale, as the hook uses both connections in the middle of it: `y` ends the
    // session, `db` sees from outside what has been committed.
    pg::Baglanti y;
    QVERIFY(y.baglan(sunucu().yonetici_metni()).ok());
    pg::Baglanti db;
    QVERIFY(db.baglan(metin).ok());
    bool kesildi = false;
    const bool yanit = nokta == QLatin1String("yanit");
    depo::PgDepo::test_kancasi_kur([&](const char* n, int pid) {
        // Acts once. After that the store's new session passes the same points untouched and can
        // recover.
        if (kesildi || (yanit ? QByteArray("commit") : nokta.toUtf8()) != n)
            return false;
        kesildi = true;
        if (yanit) {
            // The server has saved it; the answer never arrives.
            for (int i = 0; i < 250 && tek(db, "SELECT count(*) FROM satis") != "1"; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return true;
        }
        // This call only signals the session, so the loop waits up to 2 seconds until it has left
        // the server's list. Going on earlier could let the sale finish on a session still alive.
        y.calistir("SELECT pg_terminate_backend($1)", {std::to_string(pid)});
        for (int i = 0;
             i < 100 && tek(y, "SELECT count(*) FROM pg_stat_activity WHERE pid = " + std::to_string(pid)) != "0"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return false;
    });
    const IslemSonucu r = satis_yap(*d, "C1", 1250);
    // The hook holds references to locals of this case, so it is removed as soon as the sale is
    // over.
    depo::PgDepo::test_kancasi_kur({});
    QVERIFY(kesildi);
    pg::Baglanti b;
    QVERIFY(b.baglan(metin).ok());
    // The counter holds the next number: 2 after one saved sale. A missing row is read as 1, the
    // state before any number was drawn.
    const std::string satis = tek(b, "SELECT count(*) FROM satis"), hareket_ = tek(b, "SELECT count(*) FROM hareket"),
                      sayac = tek(b, "SELECT coalesce(max(deger), 1) FROM sayac WHERE ad = 'satis'");
    // After COMMIT is sent the sale may be saved or not, so the expected counts follow from the
    // reported result. Either everything is there or nothing is, the counter included.
    if (r.ok()) {
        QCOMPARE(satis, std::string("1"));
        QCOMPARE(hareket_, std::string("1"));
        QCOMPARE(sayac, std::string("2"));
    } else {
        // Only in the commit case may the text say something other than that nothing was saved,
        // since only there can the outcome be unknown.
        QVERIFY2(nokta == QLatin1String("commit") || r.metin.contains(QStringLiteral("kaydedilmedi")),
                 qPrintable(r.metin));
        QVERIFY2(r.metin.contains(QStringLiteral("kaydedilmedi")) || r.metin.contains(QStringLiteral("denetlenecek")),
                 qPrintable(r.metin));
        QCOMPARE(satis, std::string("0"));
        QCOMPARE(hareket_, std::string("0"));
        QCOMPARE(sayac, std::string("1"));
    }
    if (nokta == QLatin1String("sayac") || nokta == QLatin1String("yazildi"))
        QVERIFY(!r.ok());
    // Saved on the server, the answer lost: recognised after reconnecting, reported saved, not twice.
    if (yanit)
        QVERIFY2(r.ok(), qPrintable(r.metin));
    // The store goes on without a restart: the next sale takes the next free number.
    long long no = 0;
    QVERIFY(satis_yap(*d, "C1", 100, &no).ok());
    // After a saved sale the next number is 2. After a failed one it is 1 again, as the number
    // drawn went back with the rest.
    QCOMPARE(no, r.ok() ? 2LL : 1LL);
}

void TstDepoPg::baglanti_ayari_depoyu_secer()
{
    QTemporaryDir t;
    const QString veri = QDir(t.path()).filePath(QStringLiteral("veri"));
    QDir().mkpath(veri);
    // Without the variable the folder's file store must be chosen; a value left in the environment
    // would decide this check.
    qunsetenv("MIZANOR_VERITABANI");
    QVERIFY(dynamic_cast<depo::DosyaDepo*>(depo::ac(veri).get()));
    const std::string db = sunucu().yeni_veritabani();
    qputenv("MIZANOR_VERITABANI", QByteArray::fromStdString(sunucu().baglanti_metni(db)));
    const auto a = depo::ac(veri), b = depo::ac(veri);
    QVERIFY(dynamic_cast<depo::PgDepo*>(a.get()));
    // The same setting gives the same store object, so everything in the program that opens it
    // shares one.
    QCOMPARE(a.get(), b.get());
    QVERIFY(a->hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
    // The card went to the database: the data folder must have no account file.
    QVERIFY(!QFileInfo::exists(QDir(veri).filePath(QStringLiteral("cari_hesaplar.json"))));
    // Faults of the connection in the user's words.
    const int port = 1; // nothing listens there
    // The setting is read at each opening, so a changed value takes effect without a new process.
    // The time limit keeps the failed attempt short.
    qputenv("MIZANOR_VERITABANI",
            QStringLiteral("host=127.0.0.1 port=%1 dbname=x user=y connect_timeout=3").arg(port).toUtf8());
    IslemSonucu r = depo::ac(veri)->hesap_kaydet(D, hesap("C1", "Ada"), true, {});
    QVERIFY2(r.metin.startsWith(QStringLiteral("Veritabanı sunucusuna ulaşılamıyor (127.0.0.1:%1).").arg(port)),
             qPrintable(r.metin));
    // A read without a server returns an empty list and no error, so an empty answer alone does
    // not mean there are no accounts.
    QVERIFY(depo::ac(veri)->hesaplar().empty());
    // The address stays that of the running server, so it is reached and the fault is the password
    // alone.
    std::string yanlis = sunucu().baglanti_metni(db);
    yanlis += " password=yanlis";
    qputenv("MIZANOR_VERITABANI", QByteArray::fromStdString(yanlis));
    r = depo::ac(veri)->hesap_kaydet(D, hesap("C1", "Ada"), true, {});
    QCOMPARE(r.metin, QString::fromUtf8(pg::SIFRE_METNI));
    qunsetenv("MIZANOR_VERITABANI");
}

void TstDepoPg::sunucu_yeniden_baslar()
{
    // The server restarts while a store is open: operations fail with the message until it is back,
    // then work without a new store; the listener comes back and refreshes everything.
    std::string metin;
    auto d = yeni_depo(&metin);
    QVERIFY(d);
    QVERIFY(d->hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
    d->izle();
    Kayitci k;
    d->dinleyici_ekle(&k);
    QTest::qWait(300);
    QVERIFY(sunucu().durdur());
    const IslemSonucu r = satis_yap(*d, "C1", 100);
    QVERIFY(!r.ok());
    QVERIFY2(r.metin.contains(QStringLiteral("Veritabanı sunucusuna ulaşılamıyor")), qPrintable(r.metin));
    // With the server away the card reads as not there, though it is saved; the same call finds it
    // after the restart.
    QVERIFY(!d->hesap(QStringLiteral("C1")));
    QVERIFY(sunucu().baslat());
    // The first operation after the restart must succeed on the same store, which has to replace
    // its dead connection by itself.
    QVERIFY(satis_yap(*d, "C1", 100).ok());
    QVERIFY(d->hesap(QStringLiteral("C1")));
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(k.gelen.begin(), k.gelen.end(),
                    [](const depo::Bildirim& b) { return b.tur == depo::Tur::Hesap && b.anahtar.isEmpty(); }),
        10000);
    d->dinleyici_cikar(&k);
}

int main(int argc, char** argv)
{
    // Decided before the application object and the tests are made: a started copy only makes its
    // sales, and its return value is the exit code the parent checks.
    const QByteArray cocuk = qgetenv("MIZANOR_PG_COCUK");
    if (!cocuk.isEmpty())
        return cocuk_calis(cocuk, qEnvironmentVariableIntValue("MIZANOR_PG_COCUK_SIRA"));
    QCoreApplication app(argc, argv);
    TstDepoPg t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_depo_pg.moc"
