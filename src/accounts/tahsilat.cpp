// Collections logic, through the data store. The counter is drawn inside a change of the store, so
// two windows never draw one number.
#include "accounts/tahsilat.h"
#include "accounts/cari_deposu.h"
#include "common/depo.h"
#include "common/kullanicilar.h"
#include "common/money.h"
#include "common/text.h"
#include "common/yetkiler.h"
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace cari {

namespace k = cari::anahtar;

QString tahsilat_no_metni(long long n)
{
    // Five digits is a minimum width, not a limit: 7 gives "T-00007" and 123456 gives "T-123456".
    return QStringLiteral("T-%1").arg(n, 5, 10, QLatin1Char('0'));
}

// "T-" numbers of every stored movement (trimmed): the counter skips them.
static void numarayi_topla(const depo::Satir& e, std::unordered_set<std::string>& kullanilan)
{
    std::string no = text::anahtar_kirp(e.metin(k::belge_no));
    if (no.size() > 2 && no[0] == 'T' && no[1] == '-')
        kullanilan.insert(std::move(no));
}

// Debit minus credit of a movement by the collections window's reading: a missing amount counts 0;
// nullopt when either amount is unreadable (the movement then counts 0).
static std::optional<double> tahsilat_farki(const depo::Satir& e)
{
    auto tutar = [&](const char* anahtar) -> std::optional<double> {
        double d = 0;
        if (e.sayi(anahtar, d))
            return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
        if (!e.var(anahtar))
            return 0.0;
        return money::tutar_oku_okunamazsa_bos(QString::fromStdString(e.metin(anahtar)));
    };
    const auto b = tutar(k::borc);
    const auto a = tutar(k::alacak);
    if (!b || !a)
        return std::nullopt;
    return *b - *a;
}

static depo::Degisiklik degisiklik(const QString& neden)
{
    return {kullanicilar::oturum().kullanici_adi, neden};
}

// Draws the next number inside the change `is` (the numbers stored movements use skipped); `gor`
// sees every movement on the way.
static IslemSonucu numara_cek(depo::Islem& is, long long& n, const std::function<void(const depo::Satir&)>& gor = {})
{
    std::unordered_set<std::string> kullanilan;
    // A damaged movement file holds no number to skip; the save itself refuses it.
    (void)is.hareketleri_tara([&](const depo::Satir& e) {
        numarayi_topla(e, kullanilan);
        if (gor)
            gor(e);
        return true;
    });
    const depo::Deger<long long> c = is.sayac_cek(
        depo::Sayac::Tahsilat, [&](long long x) { return kullanilan.count(tahsilat_no_metni(x).toStdString()) > 0; });
    n = c.deger;
    return c.sonuc;
}

depo::Deger<QString> generate_belge_no(const QString& klasor)
{
    // The numbers stored movements use and the counter, read and drawn in one change of the store.
    long long n = 0;
    const IslemSonucu r =
        depo::ac(klasor)->islem(degisiklik(QStringLiteral("Tahsilat numarası")), {depo::Tur::Hareket, depo::Tur::Sayac},
                                [&](depo::Islem& is) { return numara_cek(is, n); });
    if (!r.ok())
        return {
            IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Yeni makbuz numarası alınamadı:\n") + r.metin),
            {}};
    return {IslemSonucu::tamam(), tahsilat_no_metni(n)};
}

// The number a draw would give, without drawing it: the change is given up after the draw, so
// nothing is written. When the counter cannot be read at all, the first number no stored movement
// has. `gor` sees every movement once.
static QString bakilan_numara(depo::Depo& d, const std::function<void(const depo::Satir&)>& gor)
{
    long long n = 0;
    bool cekildi = false, goruldu = false;
    (void)d.islem(degisiklik(QStringLiteral("Tahsilat numarası")), {depo::Tur::Hareket, depo::Tur::Sayac},
                  [&](depo::Islem& is) {
                      cekildi = numara_cek(is, n, gor).ok();
                      goruldu = true;
                      return IslemSonucu::hata(QString(), QStringLiteral("vazgeçildi"));
                  });
    if (cekildi)
        return tahsilat_no_metni(n);
    std::unordered_set<std::string> kullanilan;
    (void)d.tum_hareketleri_tara([&](const depo::Satir& e) {
        numarayi_topla(e, kullanilan);
        if (gor && !goruldu)
            gor(e);
        return true;
    });
    n = 1;
    while (kullanilan.count(tahsilat_no_metni(n).toStdString()))
        ++n;
    return tahsilat_no_metni(n);
}

QString yeni_tahsilat_no(const QString& klasor)
{
    return tahsilat_acilisi(klasor, QString()).no;
}

TahsilatAcilisi tahsilat_acilisi(const QString& klasor, const QString& kod)
{
    // One reading of the movements gives the balance and, inside the draw's change, the numbers to skip.
    TahsilatAcilisi a;
    const std::shared_ptr<depo::Depo> d = depo::ac(klasor);
    const std::string k8 = kod.toStdString();
    double toplam = 0;
    auto say = [&](const depo::Satir& e) {
        if (!k8.empty() && e.metin(k::cari_kodu) == k8)
            toplam += tahsilat_farki(e).value_or(0.0);
    };
    long long n = 0;
    const IslemSonucu r = d->islem(degisiklik(QStringLiteral("Tahsilat numarası")),
                                   {depo::Tur::Hareket, depo::Tur::Sayac}, [&](depo::Islem& is) {
                                       toplam = 0;
                                       return numara_cek(is, n, say);
                                   });
    if (r.ok()) {
        a.no = tahsilat_no_metni(n);
    } else {
        // The counter cannot be written: the number it would give, nothing written.
        toplam = 0;
        a.no = bakilan_numara(*d, say);
    }
    a.bakiye = money::yuvarla_yuzle_yarim_yukari(toplam);
    return a;
}

double hesap_bakiyesi_hesapla(const QString& klasor, const QString& kod)
{
    double toplam = 0;
    (void)depo::ac(klasor)->hareketleri_tara(kod, [&](const depo::Satir& e) {
        toplam += tahsilat_farki(e).value_or(0.0);
        return true;
    });
    return money::yuvarla_yuzle_yarim_yukari(toplam);
}

QString bakiye_metni(double bakiye)
{
    // With its direction, as the accounts window names it: an advance payment is no debt.
    const QString tutar = money::para_metni_yuvarla_cift(std::fabs(bakiye), true);
    if (tutar == QLatin1String("0,00 TL"))
        return tutar;
    return tutar + (bakiye > 0 ? QStringLiteral(" (Borçlu)") : QStringLiteral(" (Alacaklı)"));
}

std::optional<double> tutar_oku(const QString& alan)
{
    static const QRegularExpression sayi(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    // The form the program shows amounts in: "." between groups of three, "," before the decimals.
    static const QRegularExpression gruplu(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    QString t = alan.trimmed();
    if (t.endsWith(QLatin1String("TL")))
        t = t.chopped(2).trimmed();
    if (gruplu.match(t).hasMatch())
        t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!sayi.match(t).hasMatch())
        return std::nullopt;
    return money::duz_sayi_oku(t);
}

TutarDenetimi tahsilat_tutari_denetle(const QString& alan)
{
    TutarDenetimi d;
    const auto v = tutar_oku(alan);
    // The order of the tests matters: `v` may be dereferenced only once it is known to hold a
    // value. `tutar` is set in the last branch alone, so an empty `tutar` means refusal, with the
    // title and message filled in.
    if (!v) {
        d.baslik = QStringLiteral("Hata");
        d.metin = QStringLiteral("Tutar geçersiz.");
    } else if (!(*v > 0)) {
        d.baslik = QStringLiteral("Uyarı");
        d.metin = QStringLiteral("Tahsilat Tutarı sıfırdan büyük olmalıdır.");
    } else if (!money::tutar_kesin(*v)) {
        d.baslik = QStringLiteral("Uyarı");
        d.metin = QStringLiteral("Tahsilat Tutarı çok büyük; kuruşları doğru saklanamaz.");
    } else {
        d.tutar = v;
    }
    return d;
}

depo::Kayit tahsilat_kaydi(const TahsilatGirdisi& g)
{
    auto u = [](const QString& s) { return json_file::gecerli_utf8(s.toStdString()); };
    Json j = Json::object();
    j[k::cari_kodu] = u(g.cari_kodu);
    j[k::grup] = u(g.grup);
    j[k::unvan] = u(g.unvan);
    j[k::tarih] = u(g.tarih_metni.isEmpty() ? text::tarih_saat_metni(g.zaman) : g.tarih_metni);
    j[k::islem_tipi] = k::TAHSILAT;
    j[k::odeme_sekli] = u(g.odeme_sekli);
    j[k::belge_no] = u(g.belge_no);
    j[k::aciklama] = u(g.aciklama);
    j[k::borc] = "0,00 TL";
    j[k::alacak] = u(money::para_metni_yuvarla_cift(g.tutar, true));
    j[k::hesap_bakiye] = g.hesap_bakiye;
    if (!g.kapatilan_belge.trimmed().isEmpty())
        j[k::kapatilan_belge] = u(g.kapatilan_belge.trimmed());
    return j;
}

bool tahsilat_no_kullanilmis(const QString& klasor, const QString& kod, const QString& belge_no)
{
    const std::string k8 = kod.toStdString(), b8 = belge_no.toStdString();
    bool var = false;
    (void)depo::ac(klasor)->hareketleri_tara(kod, [&](const depo::Satir& e) {
        var = e.metin(k::cari_kodu) == k8 && e.metin(k::belge_no) == b8;
        return !var;
    });
    return var;
}

IslemSonucu tahsilat_kaydet(const QString& klasor, TahsilatGirdisi& g)
{
    return tahsilat_kaydet(klasor, g, false, true).sonuc;
}

static QString denetim_anahtari(const QString& kod, const QString& belge_no)
{
    return kod + QLatin1Char(' ') + belge_no;
}

TahsilatKaydi tahsilat_kaydet(const QString& klasor, TahsilatGirdisi& g, bool yeni_numara, bool yerine_gecsin)
{
    TahsilatKaydi r;
    const std::string k8 = g.cari_kodu.toStdString(), b8 = g.belge_no.toStdString();
    const std::string b8_kirpik = text::anahtar_kirp(b8);
    r.sonuc = depo::ac(klasor)->islem(
        degisiklik(QStringLiteral("Tahsilat kaydı")), {depo::Tur::Hareket, depo::Tur::Denetim}, [&](depo::Islem& is) {
            // One pass: the balance before and without the movements the record replaces, who
            // already has the number, and the collection it replaces (for the audit trail).
            double once = 0, kalan = 0;
            r.no = NoDurumu::Serbest;
            r.baska_kod.clear();
            r.yazildi = false;
            depo::Kayit eski;
            const IslemSonucu t = is.hareketleri_tara([&](const depo::Satir& e) {
                // Most movements belong to other accounts and another number: a record whose bytes
                // hold neither the code nor the number (nor an escape that could spell them) is
                // neither, and is not taken apart.
                const std::string_view ham = e.ham();
                if (!ham.empty() && ham.find(k8) == std::string_view::npos &&
                    (b8_kirpik.empty() || ham.find(b8_kirpik) == std::string_view::npos) &&
                    ham.find('\\') == std::string_view::npos)
                    return true;
                const std::string kod = e.metin(k::cari_kodu);
                const bool bu_hesap = kod == k8;
                if (!bu_hesap && (!r.baska_kod.isEmpty() || b8_kirpik.empty()))
                    return true;
                const std::string no = e.metin(k::belge_no);
                const bool ayni_cift = bu_hesap && no == b8;
                if (ayni_cift) {
                    if (r.no == NoDurumu::Serbest) {
                        r.no = NoDurumu::HesaptaVar;
                        eski = e.kayit();
                    }
                } else if (!bu_hesap && text::anahtar_kirp(no) == b8_kirpik) {
                    r.baska_kod = QString::fromStdString(kod);
                }
                if (bu_hesap) {
                    const double f = tahsilat_farki(e).value_or(0.0);
                    once += f;
                    if (!ayni_cift)
                        kalan += f;
                }
                return true;
            });
            if (!t.ok())
                return t;
            if (!r.baska_kod.isEmpty())
                r.no = NoDurumu::BaskaHesaptaVar;
            if (yeni_numara && (r.no == NoDurumu::BaskaHesaptaVar || (r.no == NoDurumu::HesaptaVar && !yerine_gecsin)))
                return IslemSonucu::tamam();
            g.hesap_bakiye = money::yuvarla_yuzle_yarim_yukari(once);
            const depo::Kayit kayit = tahsilat_kaydi(g);
            const std::string alacak = kayit[k::alacak].get<std::string>();
            r.bakiye_sonra = money::yuvarla_yuzle_yarim_yukari(
                kalan - money::tutar_oku_okunamazsa_bos(QString::fromStdString(alacak)).value_or(0.0));
            is.hareketleri_cikar(g.cari_kodu, g.belge_no, depo::Eslesme::Aynen);
            is.hareket_ekle(kayit, depo::Konum::Basa);
            depo::DenetimKaydi d;
            d.tur = QStringLiteral("tahsilat");
            d.anahtar = denetim_anahtari(g.cari_kodu, g.belge_no);
            d.islem = eski.is_null() ? QStringLiteral("ekle") : QStringLiteral("degistir");
            d.eski = eski;
            d.yeni = kayit;
            is.denetim_ekle(d);
            r.yazildi = true;
            return IslemSonucu::tamam();
        });
    if (!r.sonuc.ok())
        r.yazildi = false;
    return r;
}

IslemSonucu tahsilat_iptal(const QString& klasor, const QString& kod, const QString& belge_no, const QString& neden,
                           bool* kaldirildi, bool onayli)
{
    if (kaldirildi)
        *kaldirildi = false;
    const IslemSonucu yetkili = yetki::denetle(kullanicilar::oturum().rol, yetki::Hak::KayitDuzeltIptal, onayli);
    if (!yetkili.ok())
        return yetkili;
    const std::string k8 = kod.toStdString(), b8 = belge_no.toStdString();
    bool var = false;
    const IslemSonucu r = depo::ac(klasor)->islem(
        degisiklik(neden.isEmpty() ? QStringLiteral("Tahsilat iptali") : neden),
        {depo::Tur::Hareket, depo::Tur::Denetim}, [&](depo::Islem& is) {
            depo::Kayit silinen;
            const IslemSonucu t = is.hareketleri_tara([&](const depo::Satir& e) {
                if (e.metin(k::cari_kodu) == k8 && e.metin(k::belge_no) == b8 && silinen.is_null())
                    silinen = e.kayit();
                return true;
            });
            // Nothing to cancel (no movement file at all, or not this collection) changes nothing.
            if (!t.ok() || silinen.is_null())
                return t;
            is.hareketleri_cikar(kod, belge_no, depo::Eslesme::Aynen);
            depo::DenetimKaydi d;
            d.tur = QStringLiteral("tahsilat");
            d.anahtar = denetim_anahtari(kod, belge_no);
            d.islem = QStringLiteral("iptal");
            d.eski = silinen;
            d.yeni = depo::Kayit::object();
            d.neden = neden;
            is.denetim_ekle(d);
            var = true;
            return IslemSonucu::tamam();
        });
    if (kaldirildi)
        *kaldirildi = r.ok() && var;
    return r;
}

std::optional<TahsilatDuzenleme> tahsilat_duzenleme_yukle(const QString& klasor, const QString& kod,
                                                          const QString& belge_no)
{
    const std::string k8 = kod.toStdString(), b8 = belge_no.toStdString();
    std::optional<TahsilatDuzenleme> d;
    (void)depo::ac(klasor)->hareketleri_tara(kod, [&](const depo::Satir& e) {
        if (e.metin(k::belge_no) != b8 || e.metin(k::cari_kodu) != k8)
            return true;
        TahsilatDuzenleme t;
        t.tarih_metni = QString::fromStdString(e.metin(k::tarih));
        t.tarih = text::gun_oku(t.tarih_metni);
        if (const auto an = text::tarih_oku(t.tarih_metni))
            t.saat = an->time();
        t.belge_no = QString::fromStdString(e.metin(k::belge_no));
        t.odeme_sekli =
            e.var(k::odeme_sekli) ? QString::fromStdString(e.metin(k::odeme_sekli)) : QStringLiteral("Nakit");
        double sayi = 0;
        if (e.sayi(k::alacak, sayi)) {
            // Shown as the program shows amounts ("1.250,50"), which the amount field reads back.
            t.tutar = money::para_metni_yuvarla_cift(std::isfinite(sayi) ? sayi : 0.0, false);
        } else {
            const QString alacak =
                e.var(k::alacak) ? QString::fromStdString(e.metin(k::alacak)) : QStringLiteral("0,00 TL");
            t.tutar = money::para_metni_yuvarla_cift(money::tutar_oku_kati(alacak), false);
        }
        t.aciklama = QString::fromStdString(e.metin(k::aciklama));
        t.kapatilan_belge = QString::fromStdString(e.metin(k::kapatilan_belge));
        d = t;
        return true;
    });
    return d;
}

bool tahsilat_degismedi(const TahsilatDuzenleme& kayitli, const TahsilatDuzenleme& alanlar)
{
    const auto t1 = tutar_oku(kayitli.tutar), t2 = tutar_oku(alanlar.tutar);
    const bool tutar_ayni = t1 && t2 ? money::para_metni_yuvarla_cift(*t1) == money::para_metni_yuvarla_cift(*t2)
                                     : kayitli.tutar == alanlar.tutar;
    return kayitli.tarih == alanlar.tarih && kayitli.saat == alanlar.saat && kayitli.belge_no == alanlar.belge_no &&
           kayitli.odeme_sekli == alanlar.odeme_sekli && kayitli.aciklama == alanlar.aciklama && tutar_ayni;
}

} // namespace cari
