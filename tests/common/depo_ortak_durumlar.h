/*
 * Holds a table of named test cases and runs one of them against a store made by the caller.
 * satirlar turns the table into rows holding an index, and calistir builds the table again, asks
 * the factory for a store and runs the case at that index, so the order must be the same in both
 * calls. Small helpers build records and read them back, so a case can compare what went in with
 * what the store returns. Several cases also call the base class's own version of a method and
 * expect the answer of the overriding one.
 */
#pragma once
// The store cases every implementation of depo::Depo passes: the domain operations with the
// records they leave, the conflicts and the errors. A test of an implementation gives a factory of
// empty stores and runs the table:
//
//     void ortak_data() { depo_ortak::satirlar(); }
//     void ortak() { depo_ortak::calistir(QFETCH... , [&] { return std::make_unique<MyStore>(...); }); }
//
// Each case starts from an empty store and reaches it only through the interface.
#include "common/depo.h"
#include "common/depo_dosya.h"
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace depo_ortak {

using depo::Kayit;
using Fabrika = std::function<std::unique_ptr<depo::Depo>()>;

// The user and reason handed to the writes. The audit cases look for these two texts in the
// entries, so changing them means changing those expectations.
inline const depo::Degisiklik D{QStringLiteral("test"), QStringLiteral("ortak durumlar")};

// Builds an account card with the keys in a fixed order. Cases compare the stored card as dumped
// text, so a store has to keep the keys and the values as they are.
inline Kayit hesap(const char* kod, const char* unvan)
{
    Kayit h = Kayit::object();
    h["cari_kodu"] = kod;
    h["unvan"] = unvan;
    h["musteri_grubu"] = "Müşteri";
    h["aciklama"] = "";
    return h;
}

// Builds a movement with a fixed date, so that two calls with the same account and number differ
// only in the amounts. Sales and cash entries are made with it as well; the cases overwrite the
// date where the order depends on it.
inline Kayit hareket(const char* kod, const char* no, double borc, double alacak = 0)
{
    Kayit h = Kayit::object();
    h["cari_kodu"] = kod;
    h["tarih"] = "02.01.2027 10:00:00";
    h["belge_no"] = no;
    h["borc"] = borc;
    h["alacak"] = alacak;
    return h;
}

// The document numbers of one account, in the order the store returns them. Comparing this list
// checks membership and order in one step; a record without a number shows as an empty text.
inline QStringList belgeler(const depo::Depo& d, const QString& kod)
{
    QStringList v;
    for (const Kayit& h : d.hesap_hareketleri(kod))
        v << QString::fromStdString(h.value("belge_no", std::string()));
    return v;
}

// The audit trail's entries of kind `tur` ("" for every kind), oldest first, read through the store.
inline std::vector<Kayit> izdeki(const depo::Depo& d, const char* tur = "")
{
    std::vector<Kayit> v;
    // The callback returns true to go on with the scan. A failed scan only warns and leaves the
    // list short, so the size check in the calling case is what fails.
    const IslemSonucu r = d.denetimi_tara([&](const depo::Satir& s) {
        if (!*tur || s.metin("tur") == tur)
            v.push_back(s.kayit());
        return true;
    });
    if (!r.ok())
        qWarning("denetimi_tara: %s", qPrintable(r.metin));
    return v;
}

// The old -> new of field `ad` in an entry ("" pair when the field is not among its changes).
inline std::pair<Kayit, Kayit> alan_degisimi(const Kayit& giris, const char* ad)
{
    // Walks the entry's list of changes. A side missing from the change comes back as null, which
    // is how an added field without an old value looks.
    for (const Kayit& a : giris.value("alanlar", Kayit::array()))
        if (a.value("alan", std::string()) == ad)
            return {a.value("eski", Kayit()), a.value("yeni", Kayit())};
    // A field that is not among the changes gives the text "yok" on both sides, which cannot be
    // confused with a null or with a real value in the cases.
    return {Kayit("yok"), Kayit("yok")};
}

// Collects the notifications in the order they arrive. The store is given a pointer to it, so a
// case has to remove it with dinleyici_cikar before it goes out of scope.
struct Kayitci : depo::Dinleyici
{
    std::vector<depo::Bildirim> gelen;
    void degisti(const depo::Bildirim& b) override { gelen.push_back(b); }
};

using Durum = std::function<void(depo::Depo&)>;

// Builds the whole table anew on each call. A case is its name and a body that receives an empty
// store. QVERIFY and QCOMPARE inside a body return from that body, which ends the case since
// calistir does nothing after it.
inline std::vector<std::pair<const char*, Durum>> durumlar()
{
    using depo::Surum;
    std::vector<std::pair<const char*, Durum>> v;

    // A card saved as new must come back with the same text, including the order of its keys, and
    // with a version that is not empty. That version is what later saves hand back to prove which
    // state they started from.
    v.emplace_back("hesap: eklenen kart aynen okunur", [](depo::Depo& d) {
        QVERIFY(!d.hesap(QStringLiteral("C1")));
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada Matbaa"), true, {}).ok());
        const auto h = d.hesap(QStringLiteral("C1"));
        QVERIFY(h);
        QCOMPARE(QString::fromStdString(h->kayit.dump()), QString::fromStdString(hesap("C1", "Ada Matbaa").dump()));
        QVERIFY(!h->surum.bos());
        QCOMPARE(int(d.hesaplar().size()), 1);
    });
    // The third argument says the card is new. For a code that exists this must be refused with a
    // warning, and the stored card must keep its old name instead of being overwritten.
    v.emplace_back("hesap: var olan kod yeni olarak reddedilir", [](depo::Depo& d) {
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
        const IslemSonucu r = d.hesap_kaydet(D, hesap("C1", "Başka"), true, {});
        QCOMPARE(r.tur, SonucTuru::Uyari);
        QCOMPARE(r.metin, QStringLiteral("Bu cari kodu zaten mevcut!"));
        QCOMPARE(QString::fromStdString(d.hesap(QStringLiteral("C1"))->kayit["unvan"]), QStringLiteral("Ada"));
    });
    // A save with the version read on opening is accepted and gives the card a different version.
    // If the version stayed the same, a second window holding the old one could overwrite this
    // change unnoticed.
    v.emplace_back("hesap: açıldığı sürümle kaydedilir, sürüm değişir", [](depo::Depo& d) {
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
        const auto once = d.hesap(QStringLiteral("C1"));
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada Ltd"), false, once->surum).ok());
        const auto sonra = d.hesap(QStringLiteral("C1"));
        QCOMPARE(QString::fromStdString(sonra->kayit["unvan"]), QStringLiteral("Ada Ltd"));
        QVERIFY(sonra->surum != once->surum);
    });
    // Two windows read the same version. The second saves first, which changes the version, so the
    // first window's save arrives with an outdated one and is refused as a conflict. The stored
    // name stays the second window's, and the other account is still there.
    v.emplace_back("hesap: arada değişen kart reddedilir, iki taraf da kaybolmaz", [](depo::Depo& d) {
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
        QVERIFY(d.hesap_kaydet(D, hesap("C2", "Bora"), true, {}).ok());
        const auto pencere1 = d.hesap(QStringLiteral("C1"));
        const auto pencere2 = d.hesap(QStringLiteral("C1"));
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "İkinci pencere"), false, pencere2->surum).ok());
        const IslemSonucu r = d.hesap_kaydet(D, hesap("C1", "Birinci pencere"), false, pencere1->surum);
        QVERIFY(depo::cakisma(r));
        QCOMPARE(r.tur, SonucTuru::Uyari);
        QCOMPARE(r.metin, QStringLiteral("Bu kayıt siz açtıktan sonra başka bir pencerede değiştirildi. Kaydınız "
                                         "yapılmadı; kaydı yeniden açıp değişikliğinizi tekrar yapın."));
        QCOMPARE(QString::fromStdString(d.hesap(QStringLiteral("C1"))->kayit["unvan"]),
                 QStringLiteral("İkinci pencere"));
        QCOMPARE(int(d.hesaplar().size()), 2);
    });
    // A save with a version means an existing card, so one deleted in the meantime is a conflict.
    // Adding it again would silently undo the deletion.
    v.emplace_back("hesap: arada silinen kart geri getirilmez", [](depo::Depo& d) {
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
        const auto acik = d.hesap(QStringLiteral("C1"));
        QVERIFY(d.hesap_sil(D, QStringLiteral("C1")).ok());
        QVERIFY(depo::cakisma(d.hesap_kaydet(D, hesap("C1", "Ada"), false, acik->surum)));
        QVERIFY(!d.hesap(QStringLiteral("C1")));
    });
    // Without a version and without the new flag the save is unconditional. C2 does not exist and
    // is added at the end; C1 exists and is replaced where it stands, so the list is still C1, C2
    // with C1 renamed to "Ada 2".
    v.emplace_back("hesap: sürümsüz kayıt yerine geçer, yoksa sona eklenir", [](depo::Depo& d) {
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
        QVERIFY(d.hesap_kaydet(D, hesap("C2", "Bora"), false, {}).ok());
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada 2"), false, {}).ok());
        const Kayit l = d.hesaplar();
        QCOMPARE(int(l.size()), 2);
        QCOMPARE(QString::fromStdString(l[0]["unvan"]), QStringLiteral("Ada 2"));
        QCOMPARE(QString::fromStdString(l[1]["cari_kodu"]), QStringLiteral("C2"));
    });
    // Both accounts have a movement numbered S1, so deleting by number alone would also hit C2.
    // After C1 is removed with its movements, C2 still has its own.
    v.emplace_back("hesap: silme hareketleriyle birlikte, başka hesaba dokunmadan", [](depo::Depo& d) {
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
        QVERIFY(d.hesap_kaydet(D, hesap("C2", "Bora"), true, {}).ok());
        QVERIFY(d.hareketleri_yaz(D, {hareket("C1", "S1", 10), hareket("C2", "S1", 20)}, depo::Konum::Sona,
                                  depo::Eslesme::Aynen)
                    .ok());
        QVERIFY(d.hesap_sil(D, QStringLiteral("C1")).ok());
        QVERIFY(!d.hesap(QStringLiteral("C1")));
        QVERIFY(d.hesap_hareketleri(QStringLiteral("C1")).empty());
        QCOMPARE(belgeler(d, QStringLiteral("C2")), QStringList{QStringLiteral("S1")});
        // An unknown code is an error with the code in its text, not a silent success.
        const IslemSonucu r = d.hesap_sil(D, QStringLiteral("C9"));
        QCOMPARE(r.tur, SonucTuru::Hata);
        QCOMPARE(r.metin, QStringLiteral("Seçili cari kodu 'C9' bulunamadı veya silinemedi!"));
    });
    // The first write gives A1, B1, A2, and the next puts A0 in front of everything. Reading
    // account A must then give 0, 1, 2, with the movement of B neither mixed in nor lost.
    v.emplace_back("hareket: başa ve sona, hesabın sırasıyla", [](depo::Depo& d) {
        QVERIFY(d.hareketleri_yaz(D, {hareket("A", "1", 1), hareket("B", "1", 1), hareket("A", "2", 2)},
                                  depo::Konum::Sona, depo::Eslesme::Aynen)
                    .ok());
        QVERIFY(d.hareketleri_yaz(D, {hareket("A", "0", 5)}, depo::Konum::Basa, depo::Eslesme::Aynen).ok());
        QCOMPARE(belgeler(d, QStringLiteral("A")),
                 (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(belgeler(d, QStringLiteral("B")), QStringList{QStringLiteral("1")});
        int n = 0;
        // The scan goes on while fewer than 100 records were seen, so it reaches the end and
        // counts four.
        QVERIFY(d.tum_hareketleri_tara([&](const depo::Satir&) { return ++n < 100; }).ok());
        QCOMPARE(n, 4);
    });
    // Account and document number together identify a movement, and writing an existing pair
    // replaces it instead of adding a second one. How exactly the pair must agree is chosen per
    // call.
    v.emplace_back("hareket: aynı çift yerine geçer; kırpılmış eşleşme boşlukları yok sayar", [](depo::Depo& d) {
        QVERIFY(d.hareketleri_yaz(D, {hareket("A", "T-1", 1), hareket("A", "T-2", 2)}, depo::Konum::Sona,
                                  depo::Eslesme::Aynen)
                    .ok());
        QVERIFY(d.hareketleri_yaz(D, {hareket("A", "T-1", 0, 9)}, depo::Konum::Basa, depo::Eslesme::Aynen).ok());
        auto l = d.hesap_hareketleri(QStringLiteral("A"));
        QCOMPARE(int(l.size()), 2);
        QCOMPARE(l[0]["alacak"].get<double>(), 9.0);
        // " T-2 " matches "T-2" only when trimmed.
        QVERIFY(d.hareketleri_yaz(D, {hareket(" A", " T-2 ", 3)}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
        QCOMPARE(int(d.hesap_hareketleri(QStringLiteral("A")).size()), 2);
        QVERIFY(d.hareketleri_yaz(D, {hareket("A", "T-2", 4)}, depo::Konum::Sona, depo::Eslesme::Kirpilmis).ok());
        l = d.hesap_hareketleri(QStringLiteral("A"));
        QCOMPARE(int(l.size()), 2);
        QCOMPARE(l[1]["borc"].get<double>(), 4.0);
    });
    v.emplace_back("hareket: çifte göre silme sayar", [](depo::Depo& d) {
        QVERIFY(d.hareketleri_yaz(D, {hareket("A", "1", 1), hareket("A", "2", 1), hareket("B", "1", 1)},
                                  depo::Konum::Sona, depo::Eslesme::Aynen)
                    .ok());
        // Starts at -1 so that the 0 of the second deletion must have been written by the store.
        // Removing a pair that does not exist is a success with a count of 0.
        int silinen = -1;
        QVERIFY(d.hareket_sil(D, QStringLiteral("A"), QStringLiteral("1"), depo::Eslesme::Aynen, &silinen).ok());
        QCOMPARE(silinen, 1);
        QCOMPARE(belgeler(d, QStringLiteral("A")), QStringList{QStringLiteral("2")});
        QCOMPARE(belgeler(d, QStringLiteral("B")), QStringList{QStringLiteral("1")});
        QVERIFY(d.hareket_sil(D, QStringLiteral("A"), QStringLiteral("9"), depo::Eslesme::Aynen, &silinen).ok());
        QCOMPARE(silinen, 0);
    });
    // The card is found by its code even with blanks around it. The save with the first version
    // raises the price to 175.5; another save with that same version is then a conflict, so the
    // price of 1.0 never reaches the store.
    v.emplace_back("stok kartı: kayıt, kırpılmış kod, sürüm çatışması", [](depo::Depo& d) {
        Kayit k = Kayit::object();
        k["stok_kodu"] = "K1";
        k["stok_adi"] = "Kartvizit";
        k["fiyati"] = 150.0;
        QVERIFY(d.stok_karti_kaydet(D, k, {}).ok());
        const auto a = d.stok_karti(QStringLiteral(" K1 "));
        QVERIFY(a);
        QCOMPARE(QString::fromStdString(a->kayit.dump()), QString::fromStdString(k.dump()));
        Kayit k2 = k;
        k2["fiyati"] = 175.5;
        QVERIFY(d.stok_karti_kaydet(D, k2, a->surum).ok());
        k["fiyati"] = 1.0;
        QVERIFY(depo::cakisma(d.stok_karti_kaydet(D, k, a->surum)));
        QCOMPARE(d.stok_karti(QStringLiteral("K1"))->kayit["fiyati"].get<double>(), 175.5);
        QCOMPARE(int(d.stok_kartlari().size()), 1);
    });
    // The callback tells which numbers are already in use. The first draw gives 1; the next would
    // give 2, but 2 and 3 are taken, so it gives 4 and the one after it 5. The Tahsilat counter is
    // separate and still starts at 1.
    v.emplace_back("sayaç: 1'den başlar, dolu numaraları atlar", [](depo::Depo& d) {
        auto a = d.sayac_cek(D, depo::Sayac::Satis, {});
        QVERIFY(a.ok());
        QCOMPARE(a.deger, 1LL);
        a = d.sayac_cek(D, depo::Sayac::Satis, [](long long n) { return n == 2 || n == 3; });
        QCOMPARE(a.deger, 4LL);
        QCOMPARE(d.sayac_cek(D, depo::Sayac::Satis, {}).deger, 5LL);
        QCOMPARE(d.sayac_cek(D, depo::Sayac::Tahsilat, {}).deger, 1LL);
    });
    // One change touches movements, sales and a counter together, and has to name those kinds up
    // front. The case checks what the body sees while it runs, what is stored afterwards and which
    // notifications follow.
    v.emplace_back("işlem: hareket, satış ve sayaç birlikte yazılır", [](depo::Depo& d) {
        QVERIFY(d.hareketleri_yaz(D, {hareket("C1", "SN000001", 5), hareket("C2", "X", 1)}, depo::Konum::Sona,
                                  depo::Eslesme::Aynen)
                    .ok());
        Kayitci k;
        // Added after the setup, so it hears of the change below and not of the movements written
        // before it.
        d.dinleyici_ekle(&k);
        long long no = 0;
        const auto r = d.islem(D, {depo::Tur::Hareket, depo::Tur::Satis, depo::Tur::Sayac}, [&](depo::Islem& is) {
            // Number 1 is reported as taken, so the draw gives 2. The draw of 3 after the change
            // shows that the counter was stored along with the records.
            const auto n = is.sayac_cek(depo::Sayac::Satis, [](long long x) { return x == 1; });
            if (!n.ok())
                return n.sonuc;
            no = n.deger;
            int gorulen = 0;
            const auto t = is.hareketleri_tara([&](const depo::Satir&) { return ++gorulen < 10; });
            // The scan must see both movements of the setup. Returning an error here fails the
            // whole change, which the case reports with its text.
            if (!t.ok() || gorulen != 2)
                return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("tarama"));
            is.hareketleri_cikar(QStringLiteral("C1"),
                                 [](const depo::Satir& s) { return s.metin("belge_no") == "SN000001"; });
            is.hareket_ekle(hareket("C1", "SN000002", 7), depo::Konum::Sona);
            is.hareket_ekle(hareket("C1", "A0", 1), depo::Konum::Basa);
            // The pair is written with blanks on purpose: the sale has to be found later by the
            // trimmed account and number.
            Kayit s1 = hareket(" C1 ", " SN000002 ", 7);
            s1["tarih"] = "01.01.2027";
            is.satis_yaz(s1);
            Kayit s2 = hareket("C1", "SN000003", 8);
            s2["tarih"] = "03.01.2027";
            is.satis_yaz(s2);
            // Reads inside the change see the data as it stood when it began.
            int satislar = 0;
            // The comparison is true for each record, so the scan would run through all of them.
            // The count must still be 0, although two sales were handed over just before.
            is.satislari_tara([&](const depo::Satir&) { return ++satislar > 0; });
            return satislar == 0 ? IslemSonucu::tamam()
                                 : IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("okuma"));
        });
        QVERIFY2(r.ok(), qPrintable(r.metin));
        QCOMPARE(no, 2LL);
        QCOMPARE(belgeler(d, QStringLiteral("C1")), (QStringList{QStringLiteral("A0"), QStringLiteral("SN000002")}));
        QCOMPARE(belgeler(d, QStringLiteral("C2")), QStringList{QStringLiteral("X")});
        // The record with the same trimmed pair is replaced in place; the list is newest first.
        QVERIFY(d.satis(QStringLiteral("C1"), QStringLiteral("SN000002")));
        QVERIFY(d.satis(QStringLiteral("C1"), QStringLiteral("SN000003")));
        QCOMPARE(d.sayac_cek(D, depo::Sayac::Satis, {}).deger, 3LL);
        bool hareket = false, satis = false;
        // Looks for a movement and a sale notification with the key C1. Their number and order are
        // left open, because stores may group them differently.
        for (const auto& b : k.gelen) {
            hareket = hareket || (b.tur == depo::Tur::Hareket && b.anahtar == QStringLiteral("C1"));
            satis = satis || (b.tur == depo::Tur::Satis && b.anahtar == QStringLiteral("C1"));
        }
        QVERIFY(hareket && satis);
        d.dinleyici_cikar(&k);
    });
    // The body removes the movement and the sale, draws a number and then returns a warning. A
    // result that is not ok discards all three steps, sends no notification and comes back to the
    // caller unchanged.
    v.emplace_back("işlem: gövdenin hatası hiçbir şey yazmaz; satış silinir", [](depo::Depo& d) {
        QVERIFY(d.hareketleri_yaz(D, {hareket("C1", "S1", 5)}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
        QVERIFY(d.islem(D, {depo::Tur::Satis}, [](depo::Islem& is) {
                     is.satis_yaz(hareket("C1", "S1", 5));
                     return IslemSonucu::tamam();
                 }).ok());
        Kayitci k;
        d.dinleyici_ekle(&k);
        const auto r = d.islem(D, {depo::Tur::Hareket, depo::Tur::Satis, depo::Tur::Sayac}, [](depo::Islem& is) {
            is.hareketleri_cikar(QStringLiteral("C1"), [](const depo::Satir&) { return true; });
            is.satislari_cikar(QStringLiteral("C1"), [](const depo::Satir&) { return true; });
            (void)is.sayac_cek(depo::Sayac::Satis, {});
            return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("vazgeçildi"));
        });
        QCOMPARE(r.metin, QStringLiteral("vazgeçildi"));
        QVERIFY(k.gelen.empty());
        QCOMPARE(belgeler(d, QStringLiteral("C1")), QStringList{QStringLiteral("S1")});
        QVERIFY(d.satis(QStringLiteral("C1"), QStringLiteral("S1")));
        // The draw gives 1, so the number taken inside the abandoned change was not used up.
        QCOMPARE(d.sayac_cek(D, depo::Sayac::Satis, {}).deger, 1LL);
        // A kind outside the change is refused, not reached.
        QVERIFY(!d.islem(D, {depo::Tur::Hareket}, [](depo::Islem& is) { return is.satislari_tara({}); }).ok());
        // Removal by pair, trimmed: another account's movement with the number stays.
        QVERIFY(d.hareketleri_yaz(D, {hareket("C2", "S1", 1)}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
        // The blanks in " C1 " and "S1 " check trimmed removal. C2 has a movement with the same
        // number, which must stay because the account is part of the pair.
        QVERIFY(d.islem(D, {depo::Tur::Hareket, depo::Tur::Satis}, [](depo::Islem& is) {
                     is.hareketleri_cikar(QStringLiteral(" C1 "), QStringLiteral("S1 "), depo::Eslesme::Kirpilmis);
                     is.satislari_cikar(QStringLiteral("C1"),
                                        [](const depo::Satir& s) { return s.metin("belge_no") == "S1"; });
                     return IslemSonucu::tamam();
                 }).ok());
        QVERIFY(d.hesap_hareketleri(QStringLiteral("C1")).empty());
        QCOMPARE(belgeler(d, QStringLiteral("C2")), QStringList{QStringLiteral("S1")});
        QVERIFY(!d.satis(QStringLiteral("C1"), QStringLiteral("S1")));
        d.dinleyici_cikar(&k);
    });
    // Two separate changes each append one cash entry, and the scan returns them in that order.
    // The draw at the end shows the receipt counter skipping the taken 1 and giving 2.
    v.emplace_back("kasa: sona eklenir, sırayla okunur, tahsilat sayacı rakam değilse 1'den", [](depo::Depo& d) {
        Kayitci k;
        d.dinleyici_ekle(&k);
        for (const char* no : {"K-00001", "K-00002"})
            QVERIFY(d.islem(D, {depo::Tur::Kasa}, [no](depo::Islem& is) {
                         is.kasa_hareketi_ekle(hareket("", no, 0, 5));
                         return IslemSonucu::tamam();
                     }).ok());
        QStringList nolar;
        // The return value tests the fields as well: a record must have belge_no and lack
        // vade_tarihi. If var() answered wrongly the scan would stop early and the list of numbers
        // would be short.
        QVERIFY(d.kasa_hareketlerini_tara([&](const depo::Satir& s) {
                     nolar << QString::fromStdString(s.metin("belge_no"));
                     return s.var("belge_no") && !s.var("vade_tarihi");
                 }).ok());
        QCOMPARE(nolar, (QStringList{QStringLiteral("K-00001"), QStringLiteral("K-00002")}));
        QVERIFY(!k.gelen.empty());
        QCOMPARE(int(k.gelen.back().tur), int(depo::Tur::Kasa));
        // Cash entries carry an empty account code, yet asking for the movements of the empty
        // account must not return them, because they are a kind of their own.
        QVERIFY(d.hesap_hareketleri(QString()).empty());
        d.dinleyici_cikar(&k);
        QCOMPARE(d.sayac_cek(D, depo::Sayac::Tahsilat, [](long long n) { return n == 1; }).deger, 2LL);
    });
    // Starting from an empty object, the first change stores a set with a key the program does not
    // know. The second touches one price alone, so the unknown key must survive it, and the export
    // too.
    v.emplace_back("üretim tanımları: bilinmeyen anahtar kalır, dışa aktarılır", [](depo::Depo& d) {
        QVERIFY(d.uretim_tanimlari().is_object() && d.uretim_tanimlari().empty());
        const Kayit t = Kayit::parse(R"({"makineler":[{"ad":"GTO"}],"yeni_surum":{"x":1}})");
        QVERIFY(d.uretim_tanimlarini_degistir(D, [&](Kayit& n) {
                     n = t;
                     return true;
                 }).ok());
        QVERIFY(d.uretim_tanimlarini_degistir(D, [](Kayit& n) {
                     n["kalip_fiyati"] = 12.5;
                     return true;
                 }).ok());
        Kayit beklenen = t;
        beklenen["kalip_fiyati"] = 12.5;
        QCOMPARE(QString::fromStdString(d.uretim_tanimlari().dump()), QString::fromStdString(beklenen.dump()));
        QTemporaryDir hedef;
        QVERIFY(d.disa_aktar(hedef.path()).ok());
        // The export is read through the file store whatever store is being tested, which shows
        // that the files written are the ones that store understands.
        QCOMPARE(QString::fromStdString(depo::DosyaDepo(hedef.path()).uretim_tanimlari().dump()),
                 QString::fromStdString(beklenen.dump()));
    });
    // Drawing the number and adding the offer happen in one change, so they succeed or fail
    // together. TK1 gets 1; the refused TK2 draws 2 but gives it back; the second try for TK2 gets
    // 2; saving TK1 again gets 3.
    v.emplace_back("teklif: numara aynı değişiklikte, kayıt başa; reddedilen kayıt numara harcamaz", [](depo::Depo& d) {
        auto kaydet = [&](const char* no, bool reddet) {
            return d.islem(D, {depo::Tur::Teklif, depo::Tur::Sayac}, [&](depo::Islem& is) {
                const auto n = is.sayac_cek(depo::Sayac::Teklif, {});
                if (!n.ok())
                    return n.sonuc;
                if (reddet)
                    return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("red"));
                // Removing the earlier offer with this number first turns a second save into a
                // replacement. The new record goes to the front, so TK1 moves ahead of TK2.
                is.teklifleri_cikar([no](const depo::Satir& s) { return s.metin("teklif_no") == no; });
                Kayit t = Kayit::object();
                t["teklif_no"] = no;
                t["sira"] = n.deger;
                is.teklif_ekle(t);
                return IslemSonucu::tamam();
            });
        };
        QVERIFY(kaydet("TK1", false).ok());
        QVERIFY(!kaydet("TK2", true).ok());
        QVERIFY(kaydet("TK2", false).ok());
        QVERIFY(kaydet("TK1", false).ok());
        QStringList sira;
        QVERIFY(d.teklifleri_tara([&](const depo::Satir& s) {
                     double n = 0;
                     // Joins the offer number and its counter value: "TK13" is TK1 with 3 and
                     // "TK22" is TK2 with 2. A value that is not a number would show as -1.
                     sira << QString::fromStdString(s.metin("teklif_no")) + QString::number(s.sayi("sira", n) ? n : -1);
                     return true;
                 }).ok());
        QCOMPARE(sira, (QStringList{QStringLiteral("TK13"), QStringLiteral("TK22")}));
        // The counters are separate.
        QCOMPARE(d.sayac_cek(D, depo::Sayac::Satis, {}).deger, 1LL);
    });
    // Settings start as an empty object and must keep the order of their keys, unknown ones
    // included, which is why the comparison is made on the dumped text.
    v.emplace_back("ayarlar: anahtar sırası korunur", [](depo::Depo& d) {
        QVERIFY(d.ayarlar().is_object() && d.ayarlar().empty());
        Kayit a = Kayit::parse(R"({"sirket":{"unvan":"Ada"},"format":{"ondalik":2},"bilinmeyen":[1,2]})");
        QVERIFY(d.ayarlari_yaz(D, a).ok());
        QCOMPARE(QString::fromStdString(d.ayarlar().dump()), QString::fromStdString(a.dump()));
        // A change sees what is stored now and keeps what it does not touch; false writes nothing.
        QVERIFY(d.ayarlari_degistir(D, [](Kayit& s) {
                     s["format"]["ondalik"] = 3;
                     return true;
                 }).ok());
        // The body empties its copy and returns false. Nothing may be written, so the next read
        // still shows the settings with the one changed value.
        QVERIFY(d.ayarlari_degistir(D, [](Kayit& s) {
                     s.clear();
                     return false;
                 }).ok());
        a["format"]["ondalik"] = 3;
        QCOMPARE(QString::fromStdString(d.ayarlar().dump()), QString::fromStdString(a.dump()));
    });
    // A successful save is announced with its kind and key. The two refused ones, a duplicate and
    // an invented version, must leave the count as it was, and after the listener is removed no
    // further save reaches it.
    v.emplace_back("bildirim: tür ve anahtar; reddedilen kayıtta yok", [](depo::Depo& d) {
        Kayitci k;
        d.dinleyici_ekle(&k);
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
        QVERIFY(!k.gelen.empty());
        QCOMPARE(int(k.gelen.back().tur), int(depo::Tur::Hesap));
        QCOMPARE(k.gelen.back().anahtar, QStringLiteral("C1"));
        const auto n = k.gelen.size();
        QVERIFY(!d.hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
        QVERIFY(depo::cakisma(d.hesap_kaydet(D, hesap("C1", "X"), false, Surum{"eski"})));
        QCOMPARE(k.gelen.size(), n);
        d.dinleyici_cikar(&k);
        QVERIFY(d.hesap_kaydet(D, hesap("C2", "Bora"), true, {}).ok());
        QCOMPARE(k.gelen.size(), n);
    });
    // Exports to an empty folder and opens it with the file store. Accounts and settings are
    // compared as text and the movement by its number, so an exported folder can be used as a data
    // folder.
    v.emplace_back("dışa aktarma: bugünkü dosyalar, dosya deposunda aynen okunur", [](depo::Depo& d) {
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
        QVERIFY(d.hareketleri_yaz(D, {hareket("C1", "S1", 10)}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
        QVERIFY(d.ayarlari_yaz(D, Kayit::parse(R"({"format":{"ondalik":2}})")).ok());
        QTemporaryDir hedef;
        QVERIFY(d.disa_aktar(hedef.path()).ok());
        depo::DosyaDepo geri(hedef.path());
        QCOMPARE(QString::fromStdString(geri.hesaplar().dump()), QString::fromStdString(d.hesaplar().dump()));
        QCOMPARE(belgeler(geri, QStringLiteral("C1")), QStringList{QStringLiteral("S1")});
        QCOMPARE(QString::fromStdString(geri.ayarlar().dump()), QString::fromStdString(d.ayarlar().dump()));
    });
    // Reads movements through a list with positions instead of a scan: whole, by range, several
    // fields at a time and in parallel pieces. An empty store must still give a list, one of size
    // 0, and not a null pointer.
    v.emplace_back("liste: hareketler sırasıyla, birkaç alan bir arada, tek kayda dönülür", [](depo::Depo& d) {
        const depo::ListeOkuma bos = d.hareket_listesi();
        QVERIFY(bos.ok() && bos.deger && bos.deger->boyut() == 0);
        Kayit k = hareket("C1", "S1", 10.5);
        // The values are picked to strain the raw reading: a text with quotes that need escaping,
        // an array with an object inside and a key that is present but null.
        k["aciklama"] = "Afiş \"50x70\"";
        k["stok_listesi"] = Kayit::array({Kayit{{"stok_adi", "Kuşe"}, {"adet", "2"}}});
        k["bos"] = nullptr;
        QVERIFY(d.hareketleri_yaz(D, {k, hareket("C2", "S2", 1), hareket("C1", "T-1", 0, 4)}, depo::Konum::Sona,
                                  depo::Eslesme::Aynen)
                    .ok());
        const depo::ListeOkuma o = d.hareket_listesi();
        QVERIFY(o.ok() && o.deger);
        const depo::Liste& l = *o.deger;
        QCOMPARE(int(l.boyut()), 3);
        QStringList sira;
        // The range takes its start and leaves out its end, and the callback receives the position
        // in the list along with the record.
        l.tara(0, l.boyut(), [&](size_t i, const depo::Satir& s) {
            sira << QStringLiteral("%1:%2").arg(i).arg(QString::fromStdString(s.metin("belge_no")));
            return true;
        });
        QCOMPARE(sira, (QStringList{"0:S1", "1:S2", "2:T-1"}));
        int okunan = 0;
        l.tara(0, 0, [&](size_t, const depo::Satir&) { return ++okunan > 0; });
        QCOMPARE(okunan, 0); // an empty range reads nothing
        // Several fields of one record at once, as raw JSON values.
        std::vector<std::string> ham;
        std::vector<bool> eksik;
        bool icerebilir = false;
        l.tara(0, 1, [&](size_t i, const depo::Satir& s) {
            // Adds the position plus one, so the expected total of 1 proves that record 0 alone
            // was read.
            okunan += int(i) + 1;
            std::string_view a[6];
            s.alanlar({"aciklama", "borc", "yok", "stok_listesi", "bos", "cari_kodu"}, a);
            for (std::string_view x : a) {
                // The views are copied into strings because they are used after the callback has
                // returned. Whether a field was missing has to be noted here, since a copy of a
                // missing view and one of an empty view look the same.
                ham.emplace_back(x);
                eksik.push_back(x.data() == nullptr);
            }
            icerebilir = s.icerebilir("C1");
            return true;
        });
        QCOMPARE(okunan, 1);
        // A scan's records give the same fields.
        std::vector<std::string> taranan;
        // Returning false ends the scan after the first record, so exactly six fields are
        // collected for the comparison.
        d.tum_hareketleri_tara([&](const depo::Satir& s) {
            std::string_view a[6];
            s.alanlar({"aciklama", "borc", "yok", "stok_listesi", "bos", "cari_kodu"}, a);
            for (std::string_view x : a)
                taranan.emplace_back(depo::ham_metin(x));
            return false;
        });
        QCOMPARE(int(taranan.size()), 6);
        for (size_t i = 0; i < ham.size(); ++i)
            if (i != 3) // an array's text may be spaced differently
                QCOMPARE(QString::fromStdString(taranan[i]), QString::fromStdString(depo::ham_metin(ham[i])));
        // A missing key gives a view without data, while a key holding null does not: "yok" at
        // index 2 counts as missing and "bos" at index 4 does not. Both read as an empty text
        // through ham_metin, so this is the place to tell them apart.
        QCOMPARE(eksik, (std::vector<bool>{false, false, true, false, false, false}));
        QCOMPARE(QString::fromStdString(depo::ham_metin(ham[0])), QStringLiteral("Afiş \"50x70\""));
        double borc = 0;
        QVERIFY(depo::ham_sayi(ham[1], borc));
        QCOMPARE(borc, 10.5);
        QCOMPARE(Kayit::parse(ham[3]), k["stok_listesi"]);
        QVERIFY(depo::ham_metin(ham[4]).empty());
        // The field holds the text C1, and ham_sayi must refuse it instead of giving 0.
        QVERIFY(!depo::ham_sayi(ham[5], borc));
        QCOMPARE(QString::fromStdString(depo::ham_metin(ham[5])), QStringLiteral("C1"));
        QVERIFY(icerebilir);
        // One record by its position.
        QString son;
        l.tara(2, 3, [&](size_t i, const depo::Satir& s) {
            son = QStringLiteral("%1:%2").arg(i).arg(QString::fromStdString(s.metin("belge_no")));
            return true;
        });
        QCOMPARE(son, QStringLiteral("2:T-1"));
        // Read in pieces side by side: every record once, a piece's records in order.
        std::vector<int> goruldu(l.boyut(), 0);
        std::vector<std::vector<size_t>> parcalar(3);
        // Pieces may run at the same time without a lock here: each position has its own counter
        // and each piece its own vector, both sized beforehand. Counters of 1, 1, 1 mean that no
        // record was skipped or read twice.
        depo::yan_yana_tara(l, 3, [&](size_t p, size_t i, const depo::Satir&) {
            ++goruldu[i];
            parcalar[p].push_back(i);
        });
        QCOMPARE(goruldu, (std::vector<int>{1, 1, 1}));
        for (const auto& p : parcalar)
            QVERIFY(std::is_sorted(p.begin(), p.end()));
        // The list is the data as it was read: a later change does not move it.
        QVERIFY(d.hareket_sil(D, QStringLiteral("C2"), QStringLiteral("S2"), depo::Eslesme::Aynen).ok());
        // The list in hand keeps its three records after the deletion, and a newly requested one
        // has two. Code holding a list therefore works on a fixed state and has to ask again to
        // see changes.
        QCOMPARE(int(l.boyut()), 3);
        QCOMPARE(int(d.hareket_listesi().deger->boyut()), 2);
    });
    // The list of sales follows the date, newest first: SN1 of 1 January is written before SN2 of
    // 2 January and comes out after it.
    v.emplace_back("liste: satışlar sırasıyla, kayıt numarasıyla okunur", [](depo::Depo& d) {
        bool var = true;
        const depo::ListeOkuma bos = d.satis_listesi(&var);
        QVERIFY(bos.ok() && bos.deger->boyut() == 0);
        const IslemSonucu r = d.islem(D, {depo::Tur::Satis}, [](depo::Islem& is) {
            Kayit s1 = hareket("C1", "SN1", 5);
            s1["tarih"] = "01.01.2027";
            s1["satirlar"] = Kayit::array({Kayit{{"stok_kodu", "K1"}, {"miktar", 2}}});
            is.satis_yaz(s1);
            Kayit s2 = hareket("C2", "SN2", 6);
            s2["tarih"] = "02.01.2027";
            is.satis_yaz(s2);
            return IslemSonucu::tamam();
        });
        QVERIFY2(r.ok(), qPrintable(r.metin));
        const depo::ListeOkuma o = d.satis_listesi(&var);
        QVERIFY(o.ok() && var);
        QCOMPARE(int(o.deger->boyut()), 2);
        QStringList nolar;
        Kayit satirlar;
        o.deger->tara(0, 2, [&](size_t, const depo::Satir& s) {
            std::string_view a[2];
            s.alanlar({"belge_no", "satirlar"}, a);
            nolar << QString::fromStdString(depo::ham_metin(a[0]));
            // Only SN1 has lines, so for SN2 the view has no data and must not be parsed. The
            // value is parsed inside the callback, while the record is being read.
            if (a[1].data())
                satirlar = Kayit::parse(a[1].begin(), a[1].end());
            return true;
        });
        // Newest first, as satis_yaz keeps the list.
        QCOMPARE(nolar, (QStringList{"SN2", "SN1"}));
        QCOMPARE(satirlar, Kayit::array({Kayit{{"stok_kodu", "K1"}, {"miktar", 2}}}));
    });
    // Changes to the user list are recorded in the audit trail within the same change. Of the four
    // changes here, only the one that edits a user and adds another leaves entries, two in all.
    v.emplace_back("kullanıcılar: okunur, değişiklik denetime aynı değişiklikte girer", [](depo::Depo& d) {
        QCOMPARE(d.kullanicilar(), Kayit::array());
        auto kullanici = [](const char* ad, const char* rol, const char* parola) {
            return Kayit{{"kullanici_adi", ad}, {"ad_soyad", ad}, {"rol", rol}, {"etkin", true}, {"parola", parola}};
        };
        // The first list over none records no entry; false writes nothing.
        QVERIFY(d.kullanicilari_degistir(D, [&](Kayit& l) {
                     l.push_back(kullanici("yonetici", "Yönetici", ""));
                     return true;
                 }).ok());
        QVERIFY(d.kullanicilari_degistir(D, [](Kayit& l) {
                     l.clear();
                     return false;
                 }).ok());
        QCOMPARE(int(d.kullanicilar().size()), 1);
        // Adding one and changing the other's password: one entry each, the hash never in it.
        QVERIFY(d.kullanicilari_degistir(D, [&](Kayit& l) {
                     l[0]["parola"] = "pbkdf2$gizli-ozet";
                     l.push_back(kullanici("Çırak Ali", "Tezgâh", ""));
                     return true;
                 }).ok());
        // The sign-in counters alone record nothing.
        QVERIFY(d.kullanicilari_degistir(D, [](Kayit& l) {
                     l[1]["hatali_deneme"] = 2;
                     return true;
                 }).ok());
        const Kayit l = d.kullanicilar();
        QCOMPARE(int(l.size()), 2);
        QCOMPARE(QString::fromStdString(l[1]["kullanici_adi"]), QStringLiteral("Çırak Ali"));
        QCOMPARE(int(l[1]["hatali_deneme"]), 2);
        std::vector<Kayit> iz;
        QVERIFY(d.denetimi_tara([&](const depo::Satir& s) {
                     iz.push_back(s.kayit());
                     return true;
                 }).ok());
        // The first entry is the password change of yonetici and the second the added user. The
        // trail may say that a password changed but must not hold its hash, so a placeholder
        // stands in as the new value.
        QCOMPARE(int(iz.size()), 2);
        QCOMPARE(QString::fromStdString(iz[0]["tur"]), QStringLiteral("kullanici"));
        QCOMPARE(QString::fromStdString(iz[0]["anahtar"]), QStringLiteral("yonetici"));
        QCOMPARE(QString::fromStdString(iz[0]["islem"]), QStringLiteral("degistir"));
        QCOMPARE(QString::fromStdString(iz[0]["kullanici"]), D.kullanici); // who made the change
        QCOMPARE(QString::fromStdString(iz[1]["anahtar"]), QStringLiteral("Çırak Ali"));
        QCOMPARE(QString::fromStdString(iz[1]["islem"]), QStringLiteral("ekle"));
        for (const Kayit& g : iz)
            QVERIFY(g.dump().find("gizli-ozet") == std::string::npos);
        QCOMPARE(QString::fromStdString(iz[0]["alanlar"][0]["yeni"]), QStringLiteral("(değiştirildi)"));
    });
    // Adds three entries, each together with a movement in one change. They must be read in the
    // order they were added, numbered from 1, and linked to one another.
    v.emplace_back("denetim izi: kayıtlar eklendiği sırayla, zincirli okunur", [](depo::Depo& d) {
        for (const char* no : {"S1", "S2", "S3"})
            QVERIFY(
                d.islem(D, {depo::Tur::Hareket, depo::Tur::Denetim}, [&](depo::Islem& is) {
                     is.hareket_ekle(hareket("C1", no, 1), depo::Konum::Sona);
                     is.denetim_ekle(
                         {QStringLiteral("hareket"), QString::fromUtf8(no), QStringLiteral("ekle"), {}, {}, {}, {}});
                     return IslemSonucu::tamam();
                 }).ok());
        QStringList sira;
        std::string onceki;
        QVERIFY(d.denetimi_tara([&](const depo::Satir& s) {
                     sira << QString::fromStdString(s.metin("anahtar")) + QLatin1Char('/') +
                                 QString::fromStdString(s.metin("sira"));
                     // Each entry repeats the digest of the one before it, and the first has none
                     // to repeat. A broken link adds an extra text to the list, so the comparison
                     // below fails and shows where.
                     if (s.metin("onceki_ozet") != onceki)
                         sira << QStringLiteral("bağ kopuk");
                     onceki = s.metin("ozet");
                     return true;
                 }).ok());
        QCOMPARE(sira, (QStringList{QStringLiteral("S1/1"), QStringLiteral("S2/2"), QStringLiteral("S3/3")}));
        // A scan that stops is not continued.
        int n = 0;
        // The callback asks to stop at the second of three entries, so the count must stay at 2.
        QVERIFY(d.denetimi_tara([&](const depo::Satir&) { return ++n < 2; }).ok());
        QCOMPARE(n, 2);
    });
    // Exports the data, changes accounts, movements and settings, and imports the export. C2,
    // movement S2 and the changed setting must be gone again: an import replaces what is stored
    // and does not merge with it.
    v.emplace_back("içe aktarma: dışa aktarılan küme eskisinin yerine geçer", [](depo::Depo& d) {
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
        QVERIFY(d.hareketleri_yaz(D, {hareket("C1", "S1", 10)}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
        QVERIFY(d.ayarlari_yaz(D, Kayit::parse(R"({"format":{"ondalik":2}})")).ok());
        QTemporaryDir yedek;
        QVERIFY(d.disa_aktar(yedek.path()).ok());
        // Later work, then the export put back.
        QVERIFY(d.hesap_kaydet(D, hesap("C2", "Bora"), true, {}).ok());
        QVERIFY(d.hareketleri_yaz(D, {hareket("C1", "S2", 5)}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
        QVERIFY(d.ayarlari_yaz(D, Kayit::parse(R"({"format":{"ondalik":3}})")).ok());
        Kayitci k;
        d.dinleyici_ekle(&k);
        QVERIFY(d.ice_aktar({QStringLiteral("test"), QStringLiteral("geri yükleme")}, yedek.path()).ok());
        d.dinleyici_cikar(&k);
        QCOMPARE(int(d.hesaplar().size()), 1);
        QCOMPARE(belgeler(d, QStringLiteral("C1")), QStringList{QStringLiteral("S1")});
        QCOMPARE(int(d.ayarlar()["format"]["ondalik"]), 2);
        // Listeners must hear of an import too, at least for the accounts, so that open windows
        // can read their data again.
        QVERIFY(std::any_of(k.gelen.begin(), k.gelen.end(),
                            [](const depo::Bildirim& b) { return b.tur == depo::Tur::Hesap; }));
        // An empty folder imports nothing and says so.
        QTemporaryDir bos;
        // Without files to import, the call fails before touching anything: the one account is
        // still there. Treating an empty folder as an empty data set would wipe the store.
        QVERIFY(!d.ice_aktar(D, bos.path()).ok());
        QCOMPARE(int(d.hesaplar().size()), 1);
    });
    // Follows one account from adding to deletion and reads its three entries. The two refused
    // saves in between must not appear, so the trail tells what happened and not what was tried.
    v.emplace_back("denetim: hesap ekle, değiştir, sil; eski → yeni, giden hareket ve satış sayılı", [](depo::Depo& d) {
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada"), true, {}).ok());
        const auto acik = d.hesap(QStringLiteral("C1"));
        QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada Ltd"), false, acik->surum).ok());
        // A refused save leaves no entry.
        QVERIFY(depo::cakisma(d.hesap_kaydet(D, hesap("C1", "Eski pencere"), false, acik->surum)));
        QVERIFY(!d.hesap_kaydet(D, hesap("C1", "Yine"), true, {}).ok());
        QVERIFY(d.hareketleri_yaz(D, {hareket("C1", "S1", 10), hareket("C1", "S2", 5)}, depo::Konum::Sona,
                                  depo::Eslesme::Aynen)
                    .ok());
        QVERIFY(d.islem(D, {depo::Tur::Satis}, [](depo::Islem& is) {
                     is.satis_yaz(hareket("C1", "S1", 10));
                     return IslemSonucu::tamam();
                 }).ok());
        QVERIFY(d.hesap_sil(D, QStringLiteral("C1")).ok());
        const auto iz = izdeki(d, "cari");
        QCOMPARE(int(iz.size()), 3);
        QCOMPARE(iz[0]["islem"], "ekle");
        QCOMPARE(iz[0]["anahtar"], "C1");
        QCOMPARE(iz[0]["kullanici"], "test");
        QCOMPARE(alan_degisimi(iz[0], "unvan").second, Kayit("Ada"));
        QCOMPARE(iz[1]["islem"], "degistir");
        QCOMPARE(alan_degisimi(iz[1], "unvan"), std::make_pair(Kayit("Ada"), Kayit("Ada Ltd")));
        // The card was saved whole, but only its name differs, so the entry lists a single field.
        QCOMPARE(int(iz[1]["alanlar"].size()), 1); // only what changed
        QCOMPARE(iz[2]["islem"], "sil");
        // The entry for a deletion keeps the removed card, and gives the number of movements and
        // sales that went with it as old values: two movements and one sale.
        QCOMPARE(iz[2]["kayit"]["unvan"], "Ada Ltd");
        QCOMPARE(alan_degisimi(iz[2], "hareket_sayisi").first, Kayit(2));
        QCOMPARE(alan_degisimi(iz[2], "satis_sayisi").first, Kayit(1));
        QCOMPARE(iz[2]["kullanici"], "test");
        QCOMPARE(iz[2]["neden"], "ortak durumlar");
    });
    // Checks the entries of the other writes. A movement's key is account and number with a space
    // between, "A T-1". Writing the same pair again counts as a change from 5 to 7, and removing
    // it keeps the last state in the entry.
    v.emplace_back("denetim: hareket yazma ve silme, stok kartı, ayarlar, üretim tanımları", [](depo::Depo& d) {
        QVERIFY(d.hareketleri_yaz(D, {hareket("A", "T-1", 5)}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
        QVERIFY(d.hareketleri_yaz(D, {hareket("A", "T-1", 7)}, depo::Konum::Basa, depo::Eslesme::Aynen).ok());
        QVERIFY(d.hareket_sil(D, QStringLiteral("A"), QStringLiteral("T-1"), depo::Eslesme::Aynen).ok());
        // Nothing to remove: nothing changes, no entry.
        QVERIFY(d.hareket_sil(D, QStringLiteral("A"), QStringLiteral("T-1"), depo::Eslesme::Aynen).ok());
        auto iz = izdeki(d, "hareket");
        QCOMPARE(int(iz.size()), 3);
        QCOMPARE(iz[0]["islem"], "ekle");
        QCOMPARE(iz[0]["anahtar"], "A T-1");
        QCOMPARE(iz[1]["islem"], "degistir");
        QCOMPARE(alan_degisimi(iz[1], "borc"), std::make_pair(Kayit(5.0), Kayit(7.0)));
        QCOMPARE(iz[2]["islem"], "sil");
        QCOMPARE(iz[2]["kayit"]["borc"], 7.0);

        Kayit k = Kayit::object();
        k["stok_kodu"] = "K1";
        k["fiyati"] = 150.0;
        QVERIFY(d.stok_karti_kaydet(D, k, {}).ok());
        k["fiyati"] = 175.5;
        // The version is read again right before the save, since the first save set one and an
        // outdated one would be a conflict.
        QVERIFY(d.stok_karti_kaydet(D, k, d.stok_karti(QStringLiteral("K1"))->surum).ok());
        iz = izdeki(d, "stok");
        QCOMPARE(int(iz.size()), 2);
        QCOMPARE(iz[0]["islem"], "ekle");
        QCOMPARE(iz[1]["anahtar"], "K1");
        QCOMPARE(alan_degisimi(iz[1], "fiyati"), std::make_pair(Kayit(150.0), Kayit(175.5)));

        QVERIFY(d.ayarlari_yaz(D, Kayit::parse(R"({"sirket":{"unvan":"Ada"},"sifre":{"parola":"pbkdf2$x"}})")).ok());
        // The changed values lie inside nested objects and are recorded by their path, such as
        // "sirket.unvan".
        QVERIFY(d.ayarlari_degistir(D, [](Kayit& a) {
                     a["sirket"]["unvan"] = "Ada Ltd";
                     a["sifre"]["parola"] = "pbkdf2$y";
                     return true;
                 }).ok());
        // Giving up a change must leave no entry, so the settings have two: the first write and
        // the one change.
        QVERIFY(d.ayarlari_degistir(D, [](Kayit&) { return false; }).ok());
        iz = izdeki(d, "ayar");
        QCOMPARE(int(iz.size()), 2);
        QCOMPARE(iz[1]["islem"], "degistir");
        QCOMPARE(alan_degisimi(iz[1], "sirket.unvan"), std::make_pair(Kayit("Ada"), Kayit("Ada Ltd")));
        // A password's hash never goes into the trail, only that it changed.
        QCOMPARE(alan_degisimi(iz[1], "sifre.parola").second, Kayit("(değiştirildi)"));
        for (const Kayit& g : izdeki(d))
            QVERIFY(g.dump().find("pbkdf2$") == std::string::npos);

        QVERIFY(d.uretim_tanimlarini_degistir(D, [](Kayit& t) {
                     t["kalip_fiyati"] = 12.5;
                     return true;
                 }).ok());
        iz = izdeki(d, "uretim_tanimlari");
        QCOMPARE(int(iz.size()), 1);
        QCOMPARE(alan_degisimi(iz[0], "kalip_fiyati").second, Kayit(12.5));
        for (const Kayit& g : izdeki(d))
            QCOMPARE(g["kullanici"], "test");
    });
    // The body gets the list of cards and may rearrange it freely; the store works out what was
    // added, changed or removed. The version of the list lets a reader notice a change without
    // comparing the cards.
    v.emplace_back("stok kartları: bütün liste tek değişiklikte; işaret yalnız değişince değişir", [](depo::Depo& d) {
        auto kart = [](const char* kod, double fiyat) {
            Kayit k = Kayit::object();
            k["stok_kodu"] = kod;
            k["stok_adi"] = "Afiş";
            k["fiyati"] = fiyat;
            return k;
        };
        Kayitci dinleyen;
        d.dinleyici_ekle(&dinleyen);
        QVERIFY(d.stok_kartlarini_degistir(D, [&](Kayit& l) {
                     l.push_back(kart("A", 1));
                     l.push_back(kart("B", 2));
                     return true;
                 }).ok());
        d.dinleyici_cikar(&dinleyen);
        QVERIFY(!dinleyen.gelen.empty());
        QCOMPARE(int(dinleyen.gelen.back().tur), int(depo::Tur::StokKarti));
        const depo::Surum ilk = d.stok_kartlari_surumu();
        QVERIFY(!ilk.bos());
        // Reading the version twice without a change in between must give the same value, or
        // readers would reload for nothing.
        QCOMPARE(d.stok_kartlari_surumu(), ilk);
        // Cards deleted, reordered and added in one change.
        int okunan = 0;
        QVERIFY(d.stok_kartlarini_degistir(D, [&](Kayit& l) {
                     okunan = int(l.size());
                     // The right side is built before the assignment, so l[0] is still the old
                     // first card. Of A and B this leaves C, A: B is deleted, C is new and A has
                     // only moved.
                     l = Kayit::array({kart("C", 3), l[0]});
                     return true;
                 }).ok());
        QCOMPARE(okunan, 2);
        QCOMPARE(QString::fromStdString(d.stok_kartlari().dump()),
                 QString::fromStdString(Kayit::array({kart("C", 3), kart("A", 1)}).dump()));
        QVERIFY(d.stok_kartlari_surumu() != ilk);
        // Each card added, changed or removed has its entry in the trail.
        const auto iz = izdeki(d, "stok");
        QStringList islemler;
        for (const Kayit& g : iz)
            islemler << QString::fromStdString(g["islem"].get<std::string>() + " " + g["anahtar"].get<std::string>());
        // A changed its place but not its content, so it has no entry beyond its first. The
        // deletion of B comes after the addition of C.
        QCOMPARE(islemler, (QStringList{QStringLiteral("ekle A"), QStringLiteral("ekle B"), QStringLiteral("ekle C"),
                                        QStringLiteral("sil B")}));
        // A change that gives up writes nothing.
        const depo::Surum ikinci = d.stok_kartlari_surumu();
        // The body empties the list but returns false, so the cards and the version must both stay
        // as they were.
        QVERIFY(d.stok_kartlarini_degistir(D, [](Kayit& l) {
                     l = Kayit::array();
                     return false;
                 }).ok());
        QCOMPARE(int(d.stok_kartlari().size()), 2);
        QCOMPARE(d.stok_kartlari_surumu(), ikinci);
    });
    // Naming the base class skips the override, so this tests the version a store gets when it
    // does not write its own. It saves card by card and has no way to express a deletion, so it
    // must refuse one and leave both cards in place.
    v.emplace_back("stok kartları: kart kart yazan varsayılan yerinde değiştirir, sona ekler, silmeyi reddeder",
                   [](depo::Depo& d) {
                       Kayit a = Kayit::object();
                       a["stok_kodu"] = "A";
                       a["fiyati"] = 1.0;
                       QVERIFY(d.stok_karti_kaydet(D, a, {}).ok());
                       QVERIFY(d.depo::Depo::stok_kartlarini_degistir(D, [](Kayit& l) {
                                    l[0]["fiyati"] = 5.0;
                                    Kayit b = Kayit::object();
                                    b["stok_kodu"] = "B";
                                    l.push_back(b);
                                    return true;
                                }).ok());
                       QCOMPARE(int(d.stok_kartlari().size()), 2);
                       QCOMPARE(d.stok_karti(QStringLiteral("A"))->kayit["fiyati"].get<double>(), 5.0);
                       const IslemSonucu r = d.depo::Depo::stok_kartlarini_degistir(D, [](Kayit& l) {
                           l.erase(l.begin());
                           return true;
                       });
                       QVERIFY(!r.ok());
                       QCOMPARE(int(d.stok_kartlari().size()), 2);
                       // The default version is computed from the content of the list, so it
                       // equals the version of the same list computed directly.
                       QCOMPARE(d.depo::Depo::stok_kartlari_surumu(), depo::surum(d.stok_kartlari()));
                   });
    // Reads chosen fields of whole lists without building full records. The same questions go to
    // the store's own version and to the base class's, and both must give the same rows.
    v.emplace_back(
        "alanlar: büyük listelerin alanları sırayla, eksik alan boş görünüm, varsayılanla aynı", [](depo::Depo& d) {
            QVERIFY(d.hesap_kaydet(D, hesap("C1", "Ada Matbaa"), true, {}).ok());
            QVERIFY(d.hesap_kaydet(D, hesap("C2", "Bora"), true, {}).ok());
            Kayit h2 = hareket("C2", "SN2", 0, 12.5);
            h2["aciklama"] = "Çift \"tırnak\"";
            QVERIFY(d.hareketleri_yaz(D, {hareket("C1", "SN1", 10), h2}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
            QVERIFY(d.islem(D, {depo::Tur::Kasa, depo::Tur::Satis}, [](depo::Islem& is) {
                         is.kasa_hareketi_ekle(hareket("", "K-00001", 0, 5));
                         is.satis_yaz(hareket("C1", "SN1", 10));
                         return IslemSonucu::tamam();
                     }).ok());
            // What each read lends: the stored JSON text of each key (texts unescaped by metin_degeri).
            auto oku = [&](bool varsayilan, depo::Tur tur, const std::vector<std::string>& anahtarlar) {
                QStringList satirlar;
                auto isle = [&](const depo::AlanListesi& l) {
                    std::vector<std::string_view> deg(anahtarlar.size());
                    for (size_t i = 0; i < l.boyut(); ++i) {
                        l.alanlar(i, deg.data());
                        QStringList hucre;
                        for (const std::string_view& h : deg) {
                            double n = 0;
                            hucre << (h.data() == nullptr ? QStringLiteral("<yok>")
                                      : depo::AlanListesi::sayi_degeri(h, n)
                                          ? QString::number(n)
                                          : QString::fromStdString(depo::AlanListesi::metin_degeri(h)));
                        }
                        // The first key alone gives the same first field.
                        std::vector<std::string_view> ilk(anahtarlar.size());
                        // Asking for one field alone must give the same value as asking for all of
                        // them. A difference adds a marker to the line and so fails the
                        // comparison.
                        l.alanlar(i, ilk.data(), 1);
                        if (ilk[0] != deg[0])
                            hucre << QStringLiteral("<ilk farklı>");
                        const std::string_view ham = l.ham(i);
                        // A store may have no raw text to lend, and then the view has no data and
                        // the check is skipped. Where there is one, it must parse to the same
                        // record.
                        if (ham.data() && Kayit::parse(ham) != l.kayit(i))
                            hucre << QStringLiteral("<ham farklı>");
                        satirlar << hucre.join(QLatin1Char('|'));
                    }
                };
                const IslemSonucu r = varsayilan ? d.depo::Depo::alanlari_oku(tur, anahtarlar, isle)
                                                 : d.alanlari_oku(tur, anahtarlar, isle);
                // A failed read gives a line of its own, so it cannot pass for an empty list.
                return r.ok() ? satirlar : QStringList{QStringLiteral("<hata>")};
            };
            for (const bool varsayilan : {false, true}) {
                QCOMPARE(
                    oku(varsayilan, depo::Tur::Hareket, {"belge_no", "borc", "vade_tarihi", "aciklama"}),
                    (QStringList{QStringLiteral("SN1|10|<yok>|<yok>"), QStringLiteral("SN2|0|<yok>|Çift \"tırnak\"")}));
                QCOMPARE(oku(varsayilan, depo::Tur::Hesap, {"unvan", "cari_kodu"}),
                         (QStringList{QStringLiteral("Ada Matbaa|C1"), QStringLiteral("Bora|C2")}));
                QCOMPARE(oku(varsayilan, depo::Tur::Kasa, {"belge_no", "alacak"}),
                         QStringList{QStringLiteral("K-00001|5")});
                QCOMPARE(oku(varsayilan, depo::Tur::Satis, {"belge_no"}), QStringList{QStringLiteral("SN1")});
            }
        });
    // The narrow reads find sales by pair or by offer and movements by the start of their number.
    // A store may answer them from an index, so the base class's answer by scanning serves as the
    // reference.
    v.emplace_back("işlem: bir satışın dar okumaları (çift, teklif, belge öneki) taramayla aynı", [](depo::Depo& d) {
        const char* nbsp = "\u00a0";
        auto satis = [](const char* kod, const char* no, const char* tarih, const char* teklif) {
            Kayit s = hareket(kod, no, 10);
            s["tarih"] = tarih;
            if (teklif)
                s["teklif_no"] = teklif;
            return s;
        };
        // The blanks, the tab and the no-break space in these values must be ignored in the
        // comparison, while the records come back as they were written.
        QVERIFY(d.islem(D, {depo::Tur::Satis}, [&](depo::Islem& is) {
                     is.satis_yaz(satis(" C1 ", "SN1\t", "01.01.2027", " TK1 "));
                     is.satis_yaz(satis("C2", "SN1", "02.01.2027", "TK1"));
                     is.satis_yaz(satis("C1", "SN2", "03.01.2027", (std::string(nbsp) + "TK2").c_str()));
                     is.satis_yaz(satis("C1", "SN3", "04.01.2027", nullptr));
                     return IslemSonucu::tamam();
                 }).ok());
        std::vector<Kayit> h;
        // Numbers for the prefix search. T-SN1 must match those with blanks in front or behind,
        // and T-SN10 too, since a prefix is plain text. It must not match a different letter in
        // place of the dash, a prefix in the middle, or lower case. "T_%" looks like a database
        // pattern but has to be taken literally.
        for (const std::string& no :
             {std::string("T-SN1"), std::string(" T-SN1-1"), std::string("T-SN10"), std::string("T-SN1") + nbsp,
              std::string(nbsp) + "T-SN1-2", std::string("TXSN1"), std::string("X-T-SN1"), std::string("t-SN1"),
              std::string("T_%1"), std::string("T_%1-1"), std::string("SN1")})
            h.push_back(hareket(no == "X-T-SN1" ? "C2" : "C1", no.c_str(), 0, 5));
        QVERIFY(d.hareketleri_yaz(D, h, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
        auto liste = [](QStringList& l, const char* alan) {
            // Makes a callback that adds "account/number" to the list. It holds the list by
            // reference, so the list must outlive the scan.
            return [&l, alan](const depo::Satir& s) {
                l << QString::fromStdString(s.metin("cari_kodu") + "/" + s.metin(alan));
                return true;
            };
        };
        QStringList dar, tam;
        const auto r = d.islem(D, {depo::Tur::Hareket, depo::Tur::Satis}, [&](depo::Islem& is) {
            // The pointer serves only as a switch and is never followed: the first round asks the
            // store's own version, the second, with null, calls the base class's version on the
            // same object.
            for (depo::Islem* hangi : {&is, static_cast<depo::Islem*>(nullptr)}) {
                QStringList& l = hangi ? dar : tam;
                auto cift = [&](const char* kod, const char* no) {
                    return hangi ? is.satis_ciftini_tara(QString::fromUtf8(kod), QString::fromUtf8(no),
                                                         liste(l, "belge_no"))
                                 : is.depo::Islem::satis_ciftini_tara(QString::fromUtf8(kod), QString::fromUtf8(no),
                                                                      liste(l, "belge_no"));
                };
                auto teklif = [&](const char* no) {
                    return hangi ? is.teklif_satislarini_tara(QString::fromUtf8(no), liste(l, "belge_no"))
                                 : is.depo::Islem::teklif_satislarini_tara(QString::fromUtf8(no), liste(l, "belge_no"));
                };
                auto onek = [&](const char* o) {
                    return hangi ? is.onekli_hareketleri_tara(QString::fromUtf8(o), liste(l, "belge_no"))
                                 : is.depo::Islem::onekli_hareketleri_tara(QString::fromUtf8(o), liste(l, "belge_no"));
                };
                // Covers a pair with and without blanks, the same number under another account, a
                // number that does not exist and one that belongs to a different account. The last
                // two must give nothing.
                for (const auto& [kod, no] : std::vector<std::pair<const char*, const char*>>{
                         {"C1", "SN1"}, {" C1", "SN1 "}, {"C2", "SN1"}, {"C1", "SN9"}, {"C2", "SN2"}}) {
                    if (!cift(kod, no).ok())
                        return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("çift"));
                    l << QStringLiteral("|");
                }
                for (const char* no : {"TK1", "TK2", "TK3"}) {
                    if (!teklif(no).ok())
                        return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("teklif"));
                    // The separator closes each answer, so an empty one is still visible as two
                    // bars in a row and cannot be mistaken for a shifted result.
                    l << QStringLiteral("|");
                }
                for (const char* o : {"T-SN1", "T-SN10", "T_%", "T-SN9"}) {
                    if (!onek(o).ok())
                        return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("önek"));
                    l << QStringLiteral("|");
                }
                // A stop after the first record is kept.
                int ilk = 0;
                (void)(hangi
                           ? is.onekli_hareketleri_tara(QStringLiteral("T-SN1"),
                                                        [&](const depo::Satir&) {
                                                            ++ilk;
                                                            return false;
                                                        })
                           : is.depo::Islem::onekli_hareketleri_tara(QStringLiteral("T-SN1"), [&](const depo::Satir&) {
                                 ++ilk;
                                 return false;
                             }));
                // Five numbers match the prefix, but the callback stops at the first, so the value
                // is 1 in both rounds.
                l << QString::number(ilk);
            }
            return IslemSonucu::tamam();
        });
        QVERIFY2(r.ok(), qPrintable(r.metin));
        // Equal answers alone could both be wrong, so the reference is then compared with the list
        // written out below. TK1 gives the sale of 2 January before that of 1 January, since sales
        // are newest first.
        QCOMPARE(dar, tam);
        const QString n = QString::fromUtf8("\u00a0");
        QCOMPARE(tam, (QStringList{QStringLiteral(" C1 /SN1\t"),
                                   QStringLiteral("|"),
                                   QStringLiteral(" C1 /SN1\t"),
                                   QStringLiteral("|"),
                                   QStringLiteral("C2/SN1"),
                                   QStringLiteral("|"),
                                   QStringLiteral("|"),
                                   QStringLiteral("|"),
                                   QStringLiteral("C2/SN1"),
                                   QStringLiteral(" C1 /SN1\t"),
                                   QStringLiteral("|"),
                                   QStringLiteral("C1/SN2"),
                                   QStringLiteral("|"),
                                   QStringLiteral("|"),
                                   QStringLiteral("C1/T-SN1"),
                                   QStringLiteral("C1/ T-SN1-1"),
                                   QStringLiteral("C1/T-SN10"),
                                   QStringLiteral("C1/T-SN1") + n,
                                   QStringLiteral("C1/") + n + QStringLiteral("T-SN1-2"),
                                   QStringLiteral("|"),
                                   QStringLiteral("C1/T-SN10"),
                                   QStringLiteral("|"),
                                   QStringLiteral("C1/T_%1"),
                                   QStringLiteral("C1/T_%1-1"),
                                   QStringLiteral("|"),
                                   QStringLiteral("|"),
                                   QStringLiteral("1")}));
        // A kind outside the change is refused, not reached.
        QVERIFY(!d.islem(D, {depo::Tur::Hareket}, [](depo::Islem& is) {
                      return is.satis_ciftini_tara(QStringLiteral("C1"), QStringLiteral("SN1"), {});
                  }).ok());
        // The reverse of the check above: with only sales declared, movements may not be read. The
        // empty callback does no harm, because the refusal comes before a record is handed over.
        QVERIFY(!d.islem(D, {depo::Tur::Satis}, [](depo::Islem& is) {
                      return is.onekli_hareketleri_tara(QStringLiteral("T-"), {});
                  }).ok());
    });
    return v;
}

// Rows of the table, for a test's _data(): column "durum" holds the case's index.
inline void satirlar()
{
    // Each row is named after its case, so a failure shows which rule was broken, and a single
    // case can be run by that name.
    QTest::addColumn<int>("durum");
    const auto v = durumlar();
    for (int i = 0; i < int(v.size()); ++i)
        QTest::newRow(v[size_t(i)].first) << i;
}

// Runs one case. The index must come from satirlar, as it is used without a range check. The
// factory is called once per case, so what one case writes cannot reach the next, and a factory
// that returns null fails here instead of inside the case.
inline void calistir(int durum, const Fabrika& fabrika)
{
    const auto v = durumlar();
    std::unique_ptr<depo::Depo> d = fabrika();
    QVERIFY(d);
    v[size_t(durum)].second(*d);
}

} // namespace depo_ortak
