// The file store: the shared store cases, then what only the files show (bytes kept, damaged files,
// faults on the way, notices of another process's change).
#include "common/denetim_izi.h"
#include "common/depo_dosya.h"
#include "common/json_file.h"
#include "depo_ortak_durumlar.h"
#include "test_support.h"
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <list>

namespace {

// A record seen only through the four reads every store must give: what Satir does by default.
class SadeSatir : public depo::Satir
{
  public:
    explicit SadeSatir(const depo::Satir& s) : m_s(s) {}
    std::string metin(std::string_view a) const override { return m_s.metin(a); }
    bool sayi(std::string_view a, double& d) const override { return m_s.sayi(a, d); }
    bool var(std::string_view a) const override { return m_s.var(a); }
    depo::Kayit kayit() const override { return m_s.kayit(); }

  private:
    const depo::Satir& m_s;
};

using Gor = std::function<bool(const depo::Satir&)>;
Gor sade(const Gor& gor)
{
    return [gor](const depo::Satir& s) { return gor(SadeSatir(s)); };
}

// The file store without its own big-list reads: those and a record's several fields (raw) come
// from Depo's and Satir's defaults, as a store that does not offer them gets them.
class VarsayilanDepo : public depo::Depo, public depo::Dinleyici
{
  public:
    explicit VarsayilanDepo(const QString& klasor) : m_d(klasor) { m_d.dinleyici_ekle(this); }
    ~VarsayilanDepo() override { m_d.dinleyici_cikar(this); }
    void degisti(const depo::Bildirim& b) override { bildir(b); }

    depo::Kayit ayarlar() const override { return m_d.ayarlar(); }
    IslemSonucu ayarlari_degistir(const depo::Degisiklik& d, const std::function<bool(depo::Kayit&)>& f) override
    {
        return m_d.ayarlari_degistir(d, f);
    }
    depo::Kayit uretim_tanimlari() const override { return m_d.uretim_tanimlari(); }
    IslemSonucu uretim_tanimlarini_degistir(const depo::Degisiklik& d,
                                            const std::function<bool(depo::Kayit&)>& f) override
    {
        return m_d.uretim_tanimlarini_degistir(d, f);
    }
    depo::Kayit hesaplar() const override { return m_d.hesaplar(); }
    std::optional<depo::SurumluKayit> hesap(const QString& kod) const override { return m_d.hesap(kod); }
    IslemSonucu hesap_kaydet(const depo::Degisiklik& d, const depo::Kayit& k, bool yeni, const depo::Surum& s) override
    {
        return m_d.hesap_kaydet(d, k, yeni, s);
    }
    IslemSonucu hesap_sil(const depo::Degisiklik& d, const QString& kod) override { return m_d.hesap_sil(d, kod); }
    IslemSonucu hareketleri_tara(const QString& kod, const Gor& gor) const override
    {
        return m_d.hareketleri_tara(kod, sade(gor));
    }
    IslemSonucu tum_hareketleri_tara(const Gor& gor) const override { return m_d.tum_hareketleri_tara(sade(gor)); }
    IslemSonucu hareketleri_yaz(const depo::Degisiklik& d, const std::vector<depo::Kayit>& k, depo::Konum konum,
                                depo::Eslesme e) override
    {
        return m_d.hareketleri_yaz(d, k, konum, e);
    }
    IslemSonucu hareket_sil(const depo::Degisiklik& d, const QString& kod, const QString& no, depo::Eslesme e,
                            int* silinen) override
    {
        return m_d.hareket_sil(d, kod, no, e, silinen);
    }
    std::optional<depo::SurumluKayit> satis(const QString& kod, const QString& no) const override
    {
        return m_d.satis(kod, no);
    }
    IslemSonucu satislari_tara(const Gor& gor, bool* var) const override { return m_d.satislari_tara(sade(gor), var); }
    IslemSonucu kasa_hareketlerini_tara(const Gor& gor) const override
    {
        return m_d.kasa_hareketlerini_tara(sade(gor));
    }
    IslemSonucu teklifleri_tara(const Gor& gor) const override { return m_d.teklifleri_tara(sade(gor)); }
    depo::Kayit stok_kartlari() const override { return m_d.stok_kartlari(); }
    std::optional<depo::SurumluKayit> stok_karti(const QString& kod) const override { return m_d.stok_karti(kod); }
    IslemSonucu stok_karti_kaydet(const depo::Degisiklik& d, const depo::Kayit& k, const depo::Surum& s) override
    {
        return m_d.stok_karti_kaydet(d, k, s);
    }
    IslemSonucu stok_kartlarini_degistir(const depo::Degisiklik& d, const std::function<bool(depo::Kayit&)>& f) override
    {
        return m_d.stok_kartlarini_degistir(d, f);
    }
    depo::Surum stok_kartlari_surumu() const override { return m_d.stok_kartlari_surumu(); }
    depo::Deger<long long> sayac_cek(const depo::Degisiklik& d, depo::Sayac s,
                                     const std::function<bool(long long)>& dolu) override
    {
        return m_d.sayac_cek(d, s, dolu);
    }
    IslemSonucu islem(const depo::Degisiklik& d, const std::vector<depo::Tur>& t,
                      const std::function<IslemSonucu(depo::Islem&)>& g) override
    {
        return m_d.islem(d, t, g);
    }
    depo::Kayit kullanicilar() const override { return m_d.kullanicilar(); }
    IslemSonucu kullanicilari_degistir(const depo::Degisiklik& d, const std::function<bool(depo::Kayit&)>& f) override
    {
        return m_d.kullanicilari_degistir(d, f);
    }
    IslemSonucu denetimi_tara(const Gor& gor) const override { return m_d.denetimi_tara(sade(gor)); }
    IslemSonucu ice_aktar(const depo::Degisiklik& d, const QString& k) override { return m_d.ice_aktar(d, k); }
    IslemSonucu disa_aktar(const QString& k) const override { return m_d.disa_aktar(k); }
    void izle() override { m_d.izle(); }

  private:
    depo::DosyaDepo m_d;
};

} // namespace

class TstDepoDosya : public QObject
{
    Q_OBJECT

  private slots:
    void ortak_data() { depo_ortak::satirlar(); }
    void ortak();
    void varsayilanlar_data() { depo_ortak::satirlar(); }
    void varsayilanlar();
    void dokunulmayan_baytlar();
    void bozuk_hareket_dosyasi();
    void alanlar_okunamayan_liste();
    void alanlar_genel_okumayla_ayni();
    void yazma_arizasi_eskiyi_birakir();
    void satis_surumu();
    void sayac_okunamaz();
    void islem_bozuk_dosyaya_yazmaz();
    void baska_surecin_degisikligi_bildirilir();
    void disa_aktarma_o_anin_kopyasi();
    void denetim_izi_dosyalarla();
};

void TstDepoDosya::ortak()
{
    QFETCH(int, durum);
    std::list<QTemporaryDir> klasorler;
    depo_ortak::calistir(durum, [&] {
        klasorler.emplace_back();
        return std::make_unique<depo::DosyaDepo>(klasorler.back().path());
    });
}

void TstDepoDosya::varsayilanlar()
{
    QFETCH(int, durum);
    std::list<QTemporaryDir> klasorler;
    depo_ortak::calistir(durum, [&] {
        klasorler.emplace_back();
        return std::make_unique<VarsayilanDepo>(klasorler.back().path());
    });
}

static void yaz(const QString& yol, const QByteArray& b)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

static QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TstDepoDosya::sayac_okunamaz()
{
    // A counter that is not a number hands out no number and stays as it is, in a change or alone.
    QTemporaryDir t;
    const QString y = QDir(t.path()).filePath(QStringLiteral("belge_no_counter.txt"));
    yaz(y, "on yedi");
    depo::DosyaDepo d(t.path());
    const auto a = d.sayac_cek({}, depo::Sayac::Satis, {});
    QVERIFY(!a.ok());
    QVERIFY(a.sonuc.metin.startsWith(QStringLiteral("Belge numarası sayacı okunamadı")));
    const auto r =
        d.islem({}, {depo::Tur::Sayac}, [](depo::Islem& is) { return is.sayac_cek(depo::Sayac::Satis, {}).sonuc; });
    QVERIFY(!r.ok());
    QCOMPARE(oku(y), QByteArray("on yedi"));
    yaz(y, " 41\n");
    QCOMPARE(d.sayac_cek({}, depo::Sayac::Satis, {}).deger, 41LL);
    QCOMPARE(oku(y), QByteArray("42"));
}

void TstDepoDosya::islem_bozuk_dosyaya_yazmaz()
{
    // A damaged movement file refuses the whole change: the sale and the counter stay as they were.
    QTemporaryDir t;
    const QString h = QDir(t.path()).filePath(QStringLiteral("cari_hareketler.json"));
    yaz(h, "[{\"cari_kodu\": \"A\"");
    depo::DosyaDepo d(t.path());
    const auto r = d.islem({}, {depo::Tur::Hareket, depo::Tur::Satis, depo::Tur::Sayac}, [](depo::Islem& is) {
        (void)is.sayac_cek(depo::Sayac::Satis, {});
        is.satis_yaz(depo_ortak::hareket("A", "SN1", 1));
        is.hareket_ekle(depo_ortak::hareket("A", "SN1", 1), depo::Konum::Sona);
        return IslemSonucu::tamam();
    });
    QVERIFY(!r.ok());
    QCOMPARE(r.bozuk_dosya, h);
    QCOMPARE(oku(h), QByteArray("[{\"cari_kodu\": \"A\""));
    QVERIFY(!QFile::exists(QDir(t.path()).filePath(QStringLiteral("satis_kayitlari.json"))));
    QVERIFY(!QFile::exists(QDir(t.path()).filePath(QStringLiteral("belge_no_counter.txt"))));
}

void TstDepoDosya::dokunulmayan_baytlar()
{
    QTemporaryDir t;
    const QString y = QDir(t.path()).filePath(QStringLiteral("cari_hareketler.json"));
    // An element written by another program keeps its spacing and number text.
    const QByteArray b = "[\n    {\"cari_kodu\": \"B\",   \"belge_no\": \"7\", \"borc\": 1.50}\n]";
    yaz(y, b);
    depo::DosyaDepo d(t.path());
    QVERIFY(d.hareketleri_yaz({}, {depo_ortak::hareket("A", "1", 2)}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
    const QByteArray sonra = oku(y);
    QVERIFY(sonra.contains("{\"cari_kodu\": \"B\",   \"belge_no\": \"7\", \"borc\": 1.50}"));
    QCOMPARE(int(json_file::oku_liste(y).size()), 2);
}

void TstDepoDosya::bozuk_hareket_dosyasi()
{
    QTemporaryDir t;
    const QString y = QDir(t.path()).filePath(QStringLiteral("cari_hareketler.json"));
    const QByteArray b = "[{\"cari_kodu\": \"A\", \"belge_no\": \"1\"}, {\"cari_";
    yaz(y, b);
    depo::DosyaDepo d(t.path());
    const IslemSonucu okuma = d.hareketleri_tara(QStringLiteral("A"), [](const depo::Satir&) { return true; });
    QCOMPARE(okuma.tur, SonucTuru::Hata);
    QCOMPARE(okuma.bozuk_dosya, y);
    const IslemSonucu r =
        d.hareketleri_yaz({}, {depo_ortak::hareket("A", "2", 1)}, depo::Konum::Sona, depo::Eslesme::Aynen);
    QVERIFY(!r.ok());
    QCOMPARE(r.bozuk_dosya, y);
    QCOMPARE(oku(y), b);
    // The delete of an account stops at the damaged file: the account stays.
    QVERIFY(d.hesap_kaydet({}, depo_ortak::hesap("A", "Ada"), true, {}).ok());
    const IslemSonucu s = d.hesap_sil({}, QStringLiteral("A"));
    QCOMPARE(s.bozuk_dosya, y);
    QVERIFY(d.hesap(QStringLiteral("A")));
    QCOMPARE(oku(y), b);
}

// A big list lent field by field: missing is empty; damaged, a folder in its place or one that
// cannot be opened is an error and nothing is lent (never an empty list taken for the data).
void TstDepoDosya::alanlar_okunamayan_liste()
{
    QTemporaryDir t;
    const QString y = QDir(t.path()).filePath(QStringLiteral("cari_hareketler.json"));
    depo::DosyaDepo d(t.path());
    int cagri = 0;
    const auto isle = [&](const depo::AlanListesi& l) { cagri += 1 + int(l.boyut()); };
    QVERIFY(d.alanlari_oku(depo::Tur::Hareket, {"belge_no"}, isle).ok());
    QCOMPARE(cagri, 1);
    yaz(y, "[{\"belge_no\": \"1\"}, {\"bel");
    IslemSonucu r = d.alanlari_oku(depo::Tur::Hareket, {"belge_no"}, isle);
    QCOMPARE(r.tur, SonucTuru::Hata);
    QCOMPARE(r.bozuk_dosya, y);
    QFile::remove(y);
    QVERIFY(QDir().mkpath(y));
    r = d.alanlari_oku(depo::Tur::Hareket, {"belge_no"}, isle);
    QCOMPARE(r.tur, SonucTuru::Hata);
    QVERIFY2(r.metin.startsWith(QStringLiteral("Dosya okunamadı: ")), qPrintable(r.metin));
    QVERIFY(r.bozuk_dosya.isEmpty()); // nothing to recover: the data are not damaged
    QDir(y).removeRecursively();
    yaz(y, "[{\"belge_no\": \"1\"}]");
    if (QFile::setPermissions(y, QFileDevice::WriteOwner) && !QFileInfo(y).isReadable()) {
        r = d.alanlari_oku(depo::Tur::Hareket, {"belge_no"}, isle);
        QCOMPARE(r.tur, SonucTuru::Hata);
    }
    QFile::setPermissions(y, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(d.alanlari_oku(depo::Tur::Hareket, {"belge_no"}, isle).ok());
    QCOMPARE(cagri, 3);
}

// The fields lent from the file's bytes (flat records in one walk, the others the general way)
// are, byte for byte, what the general reading of each key gives: on random records with blanks
// anywhere, repeated keys, escapes, nested values, numbers, literals and keys that look alike.
void TstDepoDosya::alanlar_genel_okumayla_ayni()
{
    QRandomGenerator rng(22);
    const char* anahtarlar[] = {"cari_kodu", "borc", "b", "borc_", "unvan", "tarih", "x y"};
    const char* bosluklar[] = {"", " ", "\n    ", "\t", " \r\n "};
    auto bosluk = [&] { return std::string(bosluklar[rng.bounded(5)]); };
    auto deger = [&]() -> std::string {
        switch (rng.bounded(9)) {
        case 0:
            return "12.5";
        case 1:
            return "-3e2";
        case 2:
            return "true";
        case 3:
            return "null";
        case 4:
            return "\"a\\\"b\"";
        case 5:
            return "[1, {\"borc\": 2}]";
        case 6:
            return "{\"cari_kodu\": \"iç\"}";
        case 7:
            return "\"borc\"";
        default:
            return "\"Ş " + std::to_string(rng.bounded(1000)) + " ,:}\"";
        }
    };
    std::string liste = "[";
    const int adet = 3000;
    for (int i = 0; i < adet; ++i) {
        std::string e = "{" + bosluk();
        const int cift = int(rng.bounded(7));
        for (int c = 0; c < cift; ++c) {
            if (c)
                e += "," + bosluk();
            e += "\"" + std::string(anahtarlar[rng.bounded(7)]) + "\"" + bosluk() + ":" + bosluk() + deger() + bosluk();
        }
        e += "}";
        liste += (i ? ",\n    " : "\n    ") + e;
    }
    liste += "\n]";
    const json_file::BuyukListe l = json_file::BuyukListe::bayttan(QByteArray::fromStdString(liste));
    QCOMPARE(int(l.boyut()), adet);
    const std::vector<std::string> istenen{"cari_kodu", "borc", "b", "x y", "yok"};
    int karsilastirilan = 0;
    depo::liste_alanlari(l, istenen, [&](const depo::AlanListesi& a) {
        std::string_view d[5];
        for (size_t i = 0; i < a.boyut(); ++i) {
            a.alanlar(i, d);
            const json_file::Eleman e = l.eleman(i);
            for (size_t k = 0; k < istenen.size(); ++k) {
                const std::string_view beklenen = e.ham_deger(istenen[k]);
                QVERIFY2(d[k] == beklenen && (d[k].data() == nullptr) == (beklenen.data() == nullptr),
                         qPrintable(QString::fromStdString(std::string(e.ham())) + " / " +
                                    QString::fromStdString(istenen[k])));
                ++karsilastirilan;
            }
        }
    });
    QCOMPARE(karsilastirilan, adet * 5);
}

void TstDepoDosya::yazma_arizasi_eskiyi_birakir()
{
    QTemporaryDir t;
    depo::DosyaDepo d(t.path());
    QVERIFY(d.hesap_kaydet({}, depo_ortak::hesap("A", "Ada"), true, {}).ok());
    const auto acik = d.hesap(QStringLiteral("A"));
    const QByteArray once = oku(d.yol("cari_hesaplar.json"));
    json_file::test_ariza_kur([](json_file::Islem i) {
        return i == json_file::Islem::Yaz ? json_file::Ariza::DiskDolu : json_file::Ariza::Yok;
    });
    const IslemSonucu r = d.hesap_kaydet({}, depo_ortak::hesap("A", "Yeni"), false, acik->surum);
    json_file::test_ariza_kur({});
    QCOMPARE(r.tur, SonucTuru::Hata);
    QVERIFY(r.metin.startsWith(QStringLiteral("JSON kaydedilemedi:\n")));
    QCOMPARE(oku(d.yol("cari_hesaplar.json")), once);
    // The version read before the failure still saves.
    QVERIFY(d.hesap_kaydet({}, depo_ortak::hesap("A", "Yeni"), false, acik->surum).ok());
}

void TstDepoDosya::satis_surumu()
{
    QTemporaryDir t;
    const QString y = QDir(t.path()).filePath(QStringLiteral("satis_kayitlari.json"));
    yaz(y, R"([{"cari_kodu": " A ", "belge_no": "SN1", "toplam": 10.0, "satirlar": [{"stok_adi": "X"}]},
               {"cari_kodu": "B", "belge_no": "SN1", "toplam": 20.0}])");
    depo::DosyaDepo d(t.path());
    const auto a = d.satis(QStringLiteral("A"), QStringLiteral(" SN1"));
    QVERIFY(a);
    QCOMPARE(a->kayit["toplam"].get<double>(), 10.0);
    QCOMPARE(a->kayit["satirlar"].size(), size_t(1));
    const auto b = d.satis(QStringLiteral("B"), QStringLiteral("SN1"));
    QVERIFY(b && b->surum != a->surum);
    QVERIFY(!d.satis(QStringLiteral("C"), QStringLiteral("SN1")));
}

void TstDepoDosya::baska_surecin_degisikligi_bildirilir()
{
    QTemporaryDir t;
    depo::DosyaDepo izleyen(t.path());
    QVERIFY(izleyen.hesap_kaydet({}, depo_ortak::hesap("A", "Ada"), true, {}).ok());
    izleyen.izle();
    depo_ortak::Kayitci k;
    izleyen.dinleyici_ekle(&k);
    QSignalSpy sinyal(&izleyen, &depo::DosyaDepo::degisti);
    // Another window's store (another process, as far as the files tell).
    depo::DosyaDepo baska(t.path());
    const auto acik = izleyen.hesap(QStringLiteral("A"));
    QVERIFY(baska.hesap_kaydet({}, depo_ortak::hesap("A", "Başka pencere"), false, acik->surum).ok());
    QTRY_VERIFY_WITH_TIMEOUT(!k.gelen.empty(), 5000);
    QCOMPARE(int(k.gelen.front().tur), int(depo::Tur::Hesap));
    QVERIFY(k.gelen.front().anahtar.isEmpty());
    QVERIFY(!sinyal.isEmpty());
    // The window's save of what it opened is refused, the other window's save stays.
    QVERIFY(depo::cakisma(izleyen.hesap_kaydet({}, depo_ortak::hesap("A", "Bu pencere"), false, acik->surum)));
    QCOMPARE(QString::fromStdString(izleyen.hesap(QStringLiteral("A"))->kayit["unvan"]),
             QStringLiteral("Başka pencere"));
    // A movement file made later is watched too.
    k.gelen.clear();
    QVERIFY(
        baska.hareketleri_yaz({}, {depo_ortak::hareket("A", "1", 1)}, depo::Konum::Sona, depo::Eslesme::Aynen).ok());
    QTRY_VERIFY_WITH_TIMEOUT(!k.gelen.empty(), 5000);
    bool hareket = false;
    for (const auto& b : k.gelen)
        hareket = hareket || b.tur == depo::Tur::Hareket;
    QVERIFY(hareket);
    // A change of several files (the account with its movements) is announced for each of them,
    // whichever of the watcher's events comes first.
    QTest::qWait(200);
    k.gelen.clear();
    QVERIFY(baska.hesap_sil({}, QStringLiteral("A")).ok());
    auto geldi = [&](depo::Tur tur) {
        for (const auto& b : k.gelen)
            if (b.tur == tur)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(geldi(depo::Tur::Hesap) && geldi(depo::Tur::Hareket), 5000);
}

void TstDepoDosya::disa_aktarma_o_anin_kopyasi()
{
    // The export holds the data as it was (whether linked or copied): later changes do not reach
    // it, and it takes every .json of the folder (users, trail, files of other versions).
    QTemporaryDir t;
    depo::DosyaDepo d(t.path());
    QVERIFY(d.hesap_kaydet({}, depo_ortak::hesap("A", "Ada"), true, {}).ok());
    QVERIFY(QDir(t.path()).mkpath(QStringLiteral("alt")));
    yaz(QDir(t.path()).filePath(QStringLiteral("alt/ek.json")), "{}");
    yaz(QDir(t.path()).filePath(QStringLiteral("kullanicilar.json")), "[]");
    const QString hesaplar = QDir(t.path()).filePath(QStringLiteral("cari_hesaplar.json"));
    const QByteArray once = oku(hesaplar);
    QTemporaryDir hedef;
    QVERIFY(d.disa_aktar(hedef.path()).ok());
    QVERIFY(d.hesap_kaydet({}, depo_ortak::hesap("B", "Bora"), true, {}).ok());
    const QString aktarilan = QDir(hedef.path()).filePath(QStringLiteral("cari_hesaplar.json"));
    QCOMPARE(oku(aktarilan), once);
    QVERIFY(oku(hesaplar) != once);
    QVERIFY(QFileInfo::exists(QDir(hedef.path()).filePath(QStringLiteral("alt/ek.json"))));
    QVERIFY(QFileInfo::exists(QDir(hedef.path()).filePath(QStringLiteral("kullanicilar.json"))));
}

void TstDepoDosya::denetim_izi_dosyalarla()
{
    // A damaged list refuses the change: neither the card nor an entry is written.
    QTemporaryDir t;
    depo::DosyaDepo d(t.path());
    yaz(d.yol("cari_hesaplar.json"), "[{\"cari_kodu\": ");
    const IslemSonucu r = d.hesap_kaydet({}, depo_ortak::hesap("A", "Ada"), true, {});
    QCOMPARE(r.bozuk_dosya, d.yol("cari_hesaplar.json"));
    QCOMPARE(oku(d.yol("cari_hesaplar.json")), QByteArray("[{\"cari_kodu\": "));
    QVERIFY(depo_ortak::izdeki(d).empty());
    // A trail that cannot be read stops the change: the data stays as it was.
    QFile::remove(d.yol("cari_hesaplar.json"));
    yaz(d.yol("denetim_izi.json"), "bozuk");
    const IslemSonucu iz = d.hesap_kaydet({}, depo_ortak::hesap("A", "Ada"), true, {});
    QVERIFY(iz.metin.startsWith(QStringLiteral("Denetim izi dosyası okunamıyor")));
    QVERIFY(!QFile::exists(d.yol("cari_hesaplar.json")));
    QFile::remove(d.yol("denetim_izi.json"));
    // Settings of another kind (a list) are kept beside the file before they are replaced.
    yaz(d.yol("ayarlar.json"), "[1, 2]");
    const IslemSonucu a = d.ayarlari_degistir({}, [](depo::Kayit& k) {
        k["x"] = 1;
        return true;
    });
    QVERIFY(a.ok());
    QVERIFY(!a.bozuk_kopya.isEmpty());
    QCOMPARE(oku(a.bozuk_kopya), QByteArray("[1, 2]"));
    QCOMPARE(d.ayarlar()["x"], 1);
    // A stock file kept outside the data folder: its entry follows in the folder's trail.
    QTemporaryDir baska;
    depo::DosyaDepo s(t.path(), QDir(baska.path()).filePath(QStringLiteral("stok.json")));
    QVERIFY(
        s.stok_karti_kaydet({QStringLiteral("ayşe"), {}}, depo::Kayit{{"stok_kodu", "K1"}, {"fiyati", 5.0}}, {}).ok());
    const auto stok = depo_ortak::izdeki(s, "stok");
    QCOMPARE(int(stok.size()), 1);
    QCOMPARE(stok[0]["kullanici"], "ayşe");
    QVERIFY(denetim_izi::zinciri_dogrula(t.path()).saglam);
}

QTEST_GUILESS_MAIN(TstDepoDosya)
#include "tst_depo_dosya.moc"
