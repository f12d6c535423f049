#include "quotes/teklif_deposu.h"
#include "accounts/cari_deposu.h"
#include "accounts/vade.h"
#include "common/depo.h"
#include "common/kullanicilar.h"
#include "common/money.h"
#include "common/saat.h"
#include "common/settings.h"
#include "common/text.h"
#include "quotes/teklif_anahtarlar.h"
#include "sales/satis_kayitlari.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <limits>
#include <unordered_set>

namespace A = teklif::anahtar;

namespace teklif {

namespace {

std::string u8(const QString& s)
{
    return json_file::gecerli_utf8(s.toStdString());
}

QString metin(const Json& j, const char* a)
{
    const auto it = j.find(a);
    if (it == j.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

Decimal ondalik(const Json& j, const char* a)
{
    const auto it = j.find(a);
    return it == j.end() ? Decimal() : kayittan(*it);
}

// A whole number of a record, held to what the form accepts (a hand-edited file cannot make the
// costing overflow).
long long tam(const Json& j, const char* a, long long varsayilan = 0, long long en_cok = 1'000'000'000)
{
    const auto it = j.find(a);
    return it == j.end() ? varsayilan : std::clamp<long long>(tamsayi(kayittan(*it)), 0, en_cok);
}

QString katla(const QString& s)
{
    return text::tr_katla(s.trimmed());
}

std::string kirp(std::string s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

Json is_kaydi(const IsSatiri& s)
{
    Json j = Json::object();
    j[A::satir_turu] = A::tur_is;
    j[A::urun_adi] = u8(s.urun_adi);
    j[A::miktarlar] = Json::array();
    for (long long q : s.miktarlar)
        j[A::miktarlar].push_back(q);
    j[A::en] = kayit_metni(s.is.en);
    j[A::boy] = kayit_metni(s.is.boy);
    j[A::tasma] = kayit_metni(s.is.tasma);
    j[A::tabaka_en] = kayit_metni(s.is.tabaka_en);
    j[A::tabaka_boy] = kayit_metni(s.is.tabaka_boy);
    j[A::parca] = s.is.parca;
    j[A::k] = s.is.k;
    j[A::on_renk] = s.is.on_renk;
    j[A::arka_renk] = s.is.arka_renk;
    j[A::yontem] = s.is.yontem == Yontem::Cevirme ? A::cevirme : A::ayri_kalip;
    j[A::fire] = kayit_metni(s.is.fire);
    j[A::kar] = kayit_metni(s.is.kar);
    j[A::mucellitler] = Json::array();
    for (const MucellitSecimi& m : s.is.mucellit) {
        Json e = mucellit_kaydi(m.tanim);
        e[A::adet] = m.adet;
        j[A::mucellitler].push_back(std::move(e));
    }
    j[A::kagit] = kagit_kaydi(s.kagit);
    j[A::makine] = makine_kaydi(s.makine);
    j[A::fiyatlar] = Json::array();
    for (const MiktarFiyati& f : s.fiyatlar)
        j[A::fiyatlar].push_back(
            {{A::miktar, f.miktar}, {A::fiyat, kayit_metni(f.fiyat)}, {A::birim_fiyat, kayit_metni(f.birim_fiyat)}});
    return j;
}

IsSatiri is_oku(const Json& j)
{
    IsSatiri s;
    s.urun_adi = metin(j, A::urun_adi);
    if (const auto it = j.find(A::miktarlar); it != j.end() && it->is_array())
        for (const Json& q : *it)
            if (const long long v = tamsayi(kayittan(q)); v > 0 && v <= 1'000'000'000 && s.miktarlar.size() < 3)
                s.miktarlar.push_back(v);
    s.is.en = ondalik(j, A::en);
    s.is.boy = ondalik(j, A::boy);
    s.is.tasma = ondalik(j, A::tasma);
    s.is.tabaka_en = ondalik(j, A::tabaka_en);
    s.is.tabaka_boy = ondalik(j, A::tabaka_boy);
    s.is.parca = tam(j, A::parca);
    s.is.k = tam(j, A::k);
    s.is.on_renk = tam(j, A::on_renk, 0, 12);
    s.is.arka_renk = tam(j, A::arka_renk, 0, 12);
    s.is.yontem = metin(j, A::yontem) == QString::fromUtf8(A::cevirme) ? Yontem::Cevirme : Yontem::AyriKalip;
    s.is.fire = ondalik(j, A::fire);
    s.is.kar = ondalik(j, A::kar);
    if (const auto it = j.find(A::mucellitler); it != j.end() && it->is_array())
        for (const Json& e : *it)
            if (e.is_object())
                s.is.mucellit.push_back({mucellit_oku(e), tam(e, A::adet, 1)});
    if (const auto it = j.find(A::kagit); it != j.end())
        s.kagit = kagit_oku(*it);
    if (const auto it = j.find(A::makine); it != j.end())
        s.makine = makine_oku(*it);
    if (const auto it = j.find(A::fiyatlar); it != j.end() && it->is_array())
        for (const Json& e : *it)
            if (e.is_object())
                s.fiyatlar.push_back({tam(e, A::miktar), ondalik(e, A::fiyat), ondalik(e, A::birim_fiyat)});
    return s;
}

Json stok_kaydi(const StokSatiri& s)
{
    Json j = Json::object();
    j[A::satir_turu] = A::tur_stok;
    j[A::stok_kodu] = u8(s.stok_kodu);
    j[A::stok_adi] = u8(s.stok_adi);
    j[A::birim] = u8(s.birim);
    j[A::fiyat] = kayit_metni(s.fiyat);
    j[A::miktar] = kayit_metni(s.miktar);
    return j;
}

StokSatiri stok_oku(const Json& j)
{
    StokSatiri s;
    s.stok_kodu = metin(j, A::stok_kodu);
    s.stok_adi = metin(j, A::stok_adi);
    s.birim = metin(j, A::birim);
    s.fiyat = ondalik(j, A::fiyat);
    s.miktar = ondalik(j, A::miktar);
    return s;
}

Decimal stok_tutari(const StokSatiri& s)
{
    return (s.fiyat * s.miktar).rounded(2);
}

// Turkish "-lı/-li/-lu/-lü" by the last vowel: "selefon" -> "selefonlu", "delik" -> "delikli".
QString sifat(const QString& ad)
{
    const QString k = text::tr_lower(ad.trimmed());
    for (int i = k.size() - 1; i >= 0; --i) {
        const QChar c = k.at(i);
        if (QStringLiteral("aı").contains(c))
            return k + QStringLiteral("lı");
        if (QStringLiteral("ei").contains(c))
            return k + QStringLiteral("li");
        if (QStringLiteral("ou").contains(c))
            return k + QStringLiteral("lu");
        if (QStringLiteral("öü").contains(c))
            return k + QStringLiteral("lü");
    }
    return k;
}

QDate gun_metninden(const QString& s)
{
    return text::gun_oku(s).value_or(QDate());
}

// Room after a record's head for the scanner, which reads past the end in blocks.

} // namespace

// ---- record ----

Json teklif_kaydi(const Teklif& t)
{
    Json j = Json::object();
    j[A::teklif_no] = u8(t.teklif_no);
    j[A::tarih] = u8(t.tarih.toString(QStringLiteral("dd.MM.yyyy")));
    j[A::gecerlilik] = t.gecerlilik;
    j[A::cari_kodu] = u8(t.cari_kodu.trimmed());
    j[A::unvan] = u8(t.unvan);
    j[A::musteri] = u8(t.musteri);
    j[A::not_] = u8(t.not_);
    j[A::durum] = u8(t.durum);
    j[A::gonderim_tarihi] = u8(t.gonderim_tarihi);
    j[A::kalip_fiyati] = kayit_metni(t.kalip_fiyati);
    j[A::tutar] = kayit_metni(toplam(t, 0));
    j[A::satirlar] = Json::array();
    for (const TeklifSatiri& s : t.satirlar)
        j[A::satirlar].push_back(s.is_satiri ? is_kaydi(s.is) : stok_kaydi(s.stok));
    return j;
}

Teklif teklif_oku(const Json& j)
{
    Teklif t;
    t.teklif_no = metin(j, A::teklif_no).trimmed();
    t.tarih = gun_metninden(metin(j, A::tarih));
    t.gecerlilik = int(std::clamp<long long>(tam(j, A::gecerlilik, 15), 0, 3650));
    t.cari_kodu = metin(j, A::cari_kodu).trimmed();
    t.unvan = metin(j, A::unvan);
    t.musteri = metin(j, A::musteri);
    t.not_ = metin(j, A::not_);
    t.durum = metin(j, A::durum);
    if (t.durum.isEmpty())
        t.durum = QString::fromUtf8(A::taslak);
    t.gonderim_tarihi = metin(j, A::gonderim_tarihi);
    t.kalip_fiyati = ondalik(j, A::kalip_fiyati);
    if (const auto it = j.find(A::satirlar); it != j.end() && it->is_array())
        for (const Json& e : *it) {
            if (!e.is_object())
                continue;
            TeklifSatiri s;
            s.is_satiri = metin(e, A::satir_turu) != QString::fromLatin1(A::tur_stok);
            if (s.is_satiri)
                s.is = is_oku(e);
            else
                s.stok = stok_oku(e);
            t.satirlar.push_back(std::move(s));
        }
    // What a stored record cannot say (a sent quote's flags) follows from its copies.
    for (TeklifSatiri& s : t.satirlar)
        if (s.is_satiri) {
            const auto kayitli = s.is.fiyatlar;
            s.is.fiyatsiz = false;
            s.is.hata.clear();
            for (long long q : s.is.miktarlar) {
                const Hesap h = hesapla(s.is.is, s.is.makine, s.is.kagit, t.kalip_fiyati, q);
                if (!h.ok()) {
                    s.is.hata = h.hata;
                    break;
                }
                s.is.fiyatsiz = s.is.fiyatsiz || h.fiyatsiz;
            }
            s.is.fiyatlar = kayitli;
        }
    return t;
}

// ---- figures ----

void fiyatlari_hesapla(Teklif& t, const UretimTanimlari* tanimlar)
{
    if (tanimlar) {
        t.kalip_fiyati = tanimlar->kalip_fiyati;
        for (TeklifSatiri& s : t.satirlar) {
            if (!s.is_satiri)
                continue;
            for (const Makine& m : tanimlar->makineler)
                if (katla(m.ad) == katla(s.is.makine.ad)) {
                    s.is.makine = m;
                    break;
                }
            for (const Kagit& k : tanimlar->kagitlar)
                if (katla(k.ad) == katla(s.is.kagit.ad)) {
                    s.is.kagit = k;
                    break;
                }
            for (MucellitSecimi& ms : s.is.is.mucellit)
                for (const Mucellit& m : tanimlar->mucellitler)
                    if (katla(m.ad) == katla(ms.tanim.ad)) {
                        ms.tanim = m;
                        break;
                    }
        }
    }
    for (TeklifSatiri& s : t.satirlar) {
        if (!s.is_satiri)
            continue;
        IsSatiri& is = s.is;
        is.fiyatlar.clear();
        is.fiyatsiz = false;
        is.hata.clear();
        for (long long q : is.miktarlar) {
            const Hesap h = hesapla(is.is, is.makine, is.kagit, t.kalip_fiyati, q);
            if (!h.ok()) {
                is.hata = h.hata;
                is.fiyatlar.clear();
                break;
            }
            is.fiyatsiz = is.fiyatsiz || h.fiyatsiz;
            is.fiyatlar.push_back({q, h.d.teklif_tutari, h.d.birim_fiyat});
        }
    }
}

Decimal toplam(const Teklif& t, int sira)
{
    Decimal top;
    for (const TeklifSatiri& s : t.satirlar) {
        if (!s.is_satiri) {
            top = top + stok_tutari(s.stok);
            continue;
        }
        if (s.is.fiyatlar.empty())
            continue;
        const size_t i = std::min<size_t>(size_t(std::max(sira, 0)), s.is.fiyatlar.size() - 1);
        top = top + s.is.fiyatlar[i].fiyat;
    }
    return top;
}

bool fiyatsiz_var(const Teklif& t)
{
    for (const TeklifSatiri& s : t.satirlar)
        if (s.is_satiri && (s.is.fiyatsiz || !s.is.hata.isEmpty() || s.is.fiyatlar.empty()))
            return true;
    return false;
}

int miktar_sutunu(const Teklif& t)
{
    size_t n = 1;
    for (const TeklifSatiri& s : t.satirlar)
        if (s.is_satiri)
            n = std::max(n, s.is.miktarlar.size());
    return int(n);
}

QString adet_metni(long long n)
{
    const QString r = money::ucer_grupla(QString::number(n < 0 ? -n : n));
    return n < 0 ? QStringLiteral("-") + r : r;
}

QString ebat_metni(const Decimal& en, const Decimal& boy)
{
    struct Ebat
    {
        int a, b;
        const char* ad;
    };
    static const Ebat ebatlar[] = {
        {297, 420, "A3"}, {210, 297, "A4"}, {148, 210, "A5"}, {105, 148, "A6"}, {74, 105, "A7"}};
    const Decimal k = en < boy ? en : boy, b = en < boy ? boy : en;
    for (const Ebat& e : ebatlar)
        if (k == Decimal::from_int(e.a) && b == Decimal::from_int(e.b))
            return QString::fromLatin1(e.ad);
    return QStringLiteral("%1 × %2 mm").arg(sayi_metni(en), sayi_metni(boy));
}

QString is_tanimi_metni(const IsSatiri& s, long long miktar)
{
    QStringList parca;
    // A name that already gives the size ("A5 broşür") does not get it twice.
    const QString ebat = ebat_metni(s.is.en, s.is.boy), urun = s.urun_adi.trimmed();
    const bool ebatli = text::tr_lower(urun + QLatin1Char(' ')).startsWith(text::tr_lower(ebat + QLatin1Char(' ')));
    parca << (ebatli ? QStringLiteral("%1 adet %2").arg(adet_metni(miktar), urun)
                     : QStringLiteral("%1 adet %2 %3").arg(adet_metni(miktar), ebat, urun));
    parca << QStringLiteral("%1+%2 renk").arg(s.is.on_renk).arg(s.is.arka_renk);
    QString kagit = s.kagit.ad.trimmed();
    if (!s.kagit.gramaj.is_zero()) {
        const QString gr = sayi_metni(s.kagit.gramaj);
        // "Kuşe parlak 115" with 115 g reads "115 gr kuşe parlak".
        if (kagit.endsWith(QLatin1Char(' ') + gr))
            kagit.chop(gr.size() + 1);
        kagit = gr + QStringLiteral(" gr ") + text::tr_lower(kagit);
    } else {
        kagit = text::tr_lower(kagit);
    }
    if (!kagit.trimmed().isEmpty())
        parca << kagit.trimmed();
    for (const MucellitSecimi& m : s.is.mucellit)
        if (m.adet > 0 && !m.tanim.ad.trimmed().isEmpty()) {
            QString ad = m.tanim.ad.trimmed();
            ad = ad.section(QLatin1Char(' '), -1); // "Matbaa Selefon" -> "selefonlu"
            parca << sifat(ad);
        }
    return parca.join(QStringLiteral(", "));
}

// ---- state ----

QDate son_gecerlilik(const QDate& tarih, int gecerlilik)
{
    return tarih.isValid() ? tarih.addDays(gecerlilik) : QDate();
}

QString gorunen_durum(const QString& durum, const QDate& tarih, int gecerlilik, const QString& satis_no,
                      const QDate& bugun)
{
    if (!satis_no.isEmpty())
        return QStringLiteral("Satışa Dönüştü (%1)").arg(satis_no);
    if (durum == QString::fromUtf8(A::gonderildi)) {
        const QDate son = son_gecerlilik(tarih, gecerlilik);
        if (son.isValid() && son < bugun)
            return QString::fromUtf8(A::suresi_doldu);
    }
    return durum;
}

// ---- the file ----

QString teklif_yolu(const QString& klasor)
{
    return QDir(klasor).filePath(QString::fromLatin1(A::teklif_dosyasi));
}

QString teklif_no_metni(long long n)
{
    return QStringLiteral("TK") + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// The next "TK" number drawn inside the change `is`, skipping numbers stored quotes use.
static IslemSonucu numara_cek_islemde(depo::Islem& is, QString& no)
{
    std::unordered_set<std::string> kullanilan;
    (void)is.teklifleri_tara([&](const depo::Satir& e) {
        kullanilan.insert(kirp(e.metin(A::teklif_no)));
        return true;
    });
    const depo::Deger<long long> n = is.sayac_cek(
        depo::Sayac::Teklif, [&](long long k) { return kullanilan.count(teklif_no_metni(k).toStdString()) > 0; });
    if (!n.ok())
        return n.sonuc;
    no = teklif_no_metni(n.deger);
    return IslemSonucu::tamam();
}

static QString numara_hatasi(const IslemSonucu& r)
{
    return r.metin.startsWith(QStringLiteral("Teklif numarası sayacı okunamadı"))
               ? r.metin
               : QStringLiteral("Teklif numarası sayacı yazılamadı: %1").arg(r.metin);
}

depo::Deger<QString> teklif_no_uret(const QString& klasor)
{
    QDir().mkpath(klasor);
    depo::Deger<QString> no;
    const depo::Degisiklik kim{kullanicilar::oturum().kullanici_adi, QStringLiteral("Teklif numarası")};
    const IslemSonucu r = depo::ac(klasor)->islem(kim, {depo::Tur::Teklif, depo::Tur::Sayac},
                                                  [&](depo::Islem& is) { return numara_cek_islemde(is, no.deger); });
    if (!r.ok())
        return {IslemSonucu::uyari(QStringLiteral("Uyarı"), numara_hatasi(r)), {}};
    return no;
}

std::vector<ListeSatiri> liste(const QString& klasor)
{
    const QHash<QString, QString> satislar = satis::teklif_satislari(klasor);
    const QDate bugun = saat::bugun();
    std::vector<ListeSatiri> r;
    depo::Satir::Alan d[8];
    // The fields of the list come before the lines in a record this unit wrote: the store may read
    // only that head, so that the long lines are not walked.
    (void)depo::ac(klasor)->teklifleri_tara([&](const depo::Satir& e) {
        e.alanlar({A::teklif_no, A::tarih, A::cari_kodu, A::unvan, A::musteri, A::tutar, A::durum, A::gecerlilik}, d,
                  A::satirlar);
        auto m = [&](int k) { return QString::fromStdString(d[k].metin); };
        ListeSatiri s;
        s.teklif_no = m(0).trimmed();
        if (s.teklif_no.isEmpty())
            return true;
        s.tarih = m(1).trimmed();
        s.gun = gun_metninden(s.tarih);
        const QString unvan = m(3).trimmed();
        s.musteri = !unvan.isEmpty() ? unvan : m(4).trimmed();
        const QString kod = m(2).trimmed();
        if (!kod.isEmpty() && unvan.isEmpty())
            s.musteri = kod;
        s.tutar = money::para_metni_sabit_hane(Decimal::parse(m(5).toStdString()).value_or(Decimal()), 2);
        const int gecerlilik = d[7].sayi ? int(std::clamp(d[7].deger, 0.0, 3650.0)) : 15;
        s.durum = gorunen_durum(m(6), s.gun, gecerlilik, satislar.value(s.teklif_no), bugun);
        r.push_back(std::move(s));
        return true;
    });
    std::sort(r.begin(), r.end(), [](const ListeSatiri& a, const ListeSatiri& b) {
        if (a.teklif_no.size() != b.teklif_no.size())
            return a.teklif_no.size() > b.teklif_no.size();
        return a.teklif_no > b.teklif_no;
    });
    return r;
}

std::vector<ListeSatiri> ara(const std::vector<ListeSatiri>& satirlar, const QString& metin_)
{
    const QString aranan = metin_.trimmed();
    if (aranan.isEmpty())
        return satirlar;
    std::vector<ListeSatiri> r;
    for (const ListeSatiri& s : satirlar)
        if (text::tr_iceriyor(s.teklif_no, aranan) || text::tr_iceriyor(s.tarih, aranan) ||
            text::tr_iceriyor(s.musteri, aranan) || text::tr_iceriyor(s.durum, aranan))
            r.push_back(s);
    return r;
}

std::optional<Teklif> teklif_yukle(const QString& klasor, const QString& teklif_no)
{
    const std::string no = kirp(teklif_no.toStdString());
    std::optional<Teklif> t;
    (void)depo::ac(klasor)->teklifleri_tara([&](const depo::Satir& e) {
        if (kirp(e.metin(A::teklif_no)) != no)
            return true;
        t = teklif_oku(e.kayit());
        return false;
    });
    return t;
}

namespace {

// Replaces the stored record of `no` (or adds it) in one change of the store. `denetle` sees the
// stored record (nullptr for a new one) and returns the refusal, or a success to go on. With an
// empty `no`, the number is drawn in the same change (a refused save uses none up) and set.
// The change is recorded in the audit trail in the same change ("teklif", its number): `islem`, or
// "ekle" / "degistir" when empty.
IslemSonucu kaydi_degistir(const QString& klasor, QString& no, const QString& islem,
                           const std::function<IslemSonucu(const Json* eski, Json& yeni)>& denetle)
{
    QDir().mkpath(klasor);
    const bool numara_cek = no.trimmed().isEmpty();
    std::vector<depo::Tur> turler{depo::Tur::Teklif, depo::Tur::Denetim};
    if (numara_cek)
        turler.push_back(depo::Tur::Sayac);
    bool numara_hatali = false, bozuk = false;
    QString cekilen;
    const depo::Degisiklik kim{kullanicilar::oturum().kullanici_adi, QStringLiteral("Teklif kaydı")};
    const IslemSonucu r = depo::ac(klasor)->islem(kim, turler, [&](depo::Islem& is) {
        if (numara_cek) {
            const IslemSonucu n = numara_cek_islemde(is, cekilen);
            if (!n.ok()) {
                numara_hatali = true;
                return n;
            }
            no = cekilen;
        }
        const std::string aranan = no.trimmed().toStdString();
        std::optional<Json> eski;
        const IslemSonucu t = is.teklifleri_tara([&](const depo::Satir& e) {
            if (kirp(e.metin(A::teklif_no)) != aranan)
                return true;
            eski = e.kayit();
            return false;
        });
        if (!t.ok()) {
            bozuk = true;
            return t;
        }
        Json yeni;
        IslemSonucu red = denetle(eski ? &*eski : nullptr, yeni);
        if (!red.ok())
            return red;
        is.teklifleri_cikar([aranan](const depo::Satir& e) { return kirp(e.metin(A::teklif_no)) == aranan; });
        is.teklif_ekle(yeni);
        depo::DenetimKaydi g;
        g.tur = QStringLiteral("teklif");
        g.anahtar = QString::fromStdString(aranan);
        g.islem = !islem.isEmpty() ? islem : eski ? QStringLiteral("degistir") : QStringLiteral("ekle");
        if (eski)
            g.eski = *eski;
        g.yeni = yeni;
        is.denetim_ekle(g);
        return IslemSonucu::tamam();
    });
    if (r.ok())
        return r;
    if (numara_hatali)
        return IslemSonucu::hata(QStringLiteral("Hata"), numara_hatasi(r));
    if (bozuk || r.tur == SonucTuru::Hata) {
        IslemSonucu s = IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Teklif kaydedilemedi: ") + r.metin);
        s.bozuk_dosya = r.bozuk_dosya;
        return s;
    }
    return r;
}

} // namespace

IslemSonucu teklif_kaydet(const QString& klasor, Teklif& t)
{
    if (t.durum != QString::fromUtf8(A::taslak))
        return IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                  QStringLiteral("Bu teklif %1; değiştirilemez. Yeni bir taslak için "
                                                 "\"Kopyala\"yı kullanın.")
                                      .arg(text::tr_lower(t.durum)));
    const UretimTanimlari tanimlar = tanimlari_yukle(klasor);
    fiyatlari_hesapla(t, &tanimlar);
    // A new quote's number is drawn inside its save's change.
    t.teklif_no = t.teklif_no.trimmed();
    return kaydi_degistir(klasor, t.teklif_no, {}, [&](const Json* eski, Json& yeni) {
        yeni = teklif_kaydi(t);
        if (eski && metin(*eski, A::durum) != QString::fromUtf8(A::taslak) && !metin(*eski, A::durum).isEmpty())
            return IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                      QStringLiteral("Bu teklif başka bir pencerede gönderildi; değiştirilemez."));
        return IslemSonucu::tamam();
    });
}

IslemSonucu durum_degistir(const QString& klasor, Teklif& t, const QString& yeni, const QDate& bugun)
{
    const QString taslak = QString::fromUtf8(A::taslak), gonderildi = QString::fromUtf8(A::gonderildi);
    const QString onay = QString::fromUtf8(A::onaylandi), red = QString::fromUtf8(A::reddedildi);
    if (t.teklif_no.trimmed().isEmpty())
        return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Önce teklifi kaydedin."));
    if (!satis_no(klasor, t.teklif_no).isEmpty())
        return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Bu teklif satışa dönüştürüldü."));
    Teklif guncel;
    const QString ne = QStringLiteral("durum");
    const IslemSonucu s = kaydi_degistir(klasor, t.teklif_no, ne, [&](const Json* eski, Json& kayit) {
        if (!eski)
            return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Teklif bulunamadı: ") + t.teklif_no);
        guncel = teklif_oku(*eski);
        const QString simdiki = guncel.durum;
        if (yeni == gonderildi) {
            if (simdiki != taslak)
                return IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                          QStringLiteral("Yalnız taslak bir teklif gönderilebilir."));
            if (guncel.satirlar.empty())
                return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Teklifte satır yok."));
            if (fiyatsiz_var(guncel))
                return IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                          QStringLiteral("Fiyatsız satırı olan teklif gönderilemez."));
            guncel.gonderim_tarihi = bugun.toString(QStringLiteral("dd.MM.yyyy"));
        } else if (yeni == onay || yeni == red) {
            if (simdiki != gonderildi)
                return IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                          QStringLiteral("Yalnız gönderilmiş bir teklif %1 olarak işaretlenebilir.")
                                              .arg(text::tr_lower(yeni)));
            if (yeni == onay && gorunen_durum(simdiki, guncel.tarih, guncel.gecerlilik, {}, bugun) ==
                                    QString::fromUtf8(A::suresi_doldu))
                return IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                          QStringLiteral("Teklifin geçerlilik süresi doldu; onaylanamaz. "
                                                         "\"Kopyala\" ile yeni bir teklif hazırlayın."));
        } else {
            return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Geçersiz durum: ") + yeni);
        }
        guncel.durum = yeni;
        kayit = teklif_kaydi(guncel);
        return IslemSonucu::tamam();
    });
    if (s.ok())
        t = guncel;
    return s;
}

IslemSonucu kopyala(const QString& klasor, const Teklif& kaynak, Teklif& yeni)
{
    yeni = kaynak;
    yeni.teklif_no.clear();
    yeni.tarih = saat::bugun();
    yeni.durum = QString::fromUtf8(A::taslak);
    yeni.gonderim_tarihi.clear();
    return teklif_kaydet(klasor, yeni);
}

// ---- to a sale ----

QString satis_no(const QString& klasor, const QString& teklif_no)
{
    return satis::teklif_satislari(klasor).value(teklif_no.trimmed());
}

std::optional<QDate> hesap_vadesi(const QString& klasor, const QString& cari_kodu, const QDate& satis_gunu)
{
    // The sale's day plus the account's term (its vade_gun, else the settings' default).
    const QDate v = vade::satis_vade_tarihi(klasor, cari_kodu, satis_gunu);
    return v.isValid() ? std::optional<QDate>(v) : std::nullopt;
}

int kdv_orani()
{
    const Json v = settings::get_setting(QStringLiteral("teklif.kdv_orani"), Json(20));
    if (v.is_number_integer()) {
        const long long r = v.get<long long>();
        if (r >= 0 && r <= 100)
            return int(r);
    }
    return 20;
}

IslemSonucu satis_taslagi(const QString& klasor, const Teklif& t, int sira, int kdv, SatisTaslagi& taslak)
{
    const QString sn = satis_no(klasor, t.teklif_no);
    if (!sn.isEmpty())
        return IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                  QStringLiteral("Bu teklif zaten %1 satışına dönüştürüldü.").arg(sn));
    if (t.durum != QString::fromUtf8(A::onaylandi))
        return IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                  QStringLiteral("Yalnız onaylanmış bir teklif satışa dönüştürülebilir."));
    if (t.cari_kodu.trimmed().isEmpty())
        return IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                  QStringLiteral("Satışa dönüştürmek için önce bir cari hesap seçin."));
    if (fiyatsiz_var(t))
        return IslemSonucu::uyari(QStringLiteral("Uyarı"),
                                  QStringLiteral("Fiyatsız satırı olan teklif satışa dönüştürülemez."));
    taslak = SatisTaslagi();
    taslak.cari_kodu = t.cari_kodu.trimmed();
    taslak.unvan = t.unvan;
    for (const Json& h : cari::hesaplari_oku(klasor))
        if (cari::alan(h, cari::anahtar::cari_kodu).trimmed() == taslak.cari_kodu) {
            taslak.unvan = cari::alan(h, cari::anahtar::unvan);
            taslak.grup = cari::alan(h, cari::anahtar::musteri_grubu);
            break;
        }
    taslak.teklif_no = t.teklif_no;
    taslak.aciklama = QStringLiteral("Teklif ") + t.teklif_no;
    taslak.vade = hesap_vadesi(klasor, taslak.cari_kodu, saat::bugun());
    const QString kdv_metni = QString::number(kdv);
    for (const TeklifSatiri& s : t.satirlar) {
        satis::Girdi g;
        g.birim = QStringLiteral("Adet");
        g.kdv = kdv_metni;
        g.kdv_durumu = QStringLiteral("KDV Hariç");
        if (s.is_satiri) {
            if (s.is.fiyatlar.empty())
                continue;
            const MiktarFiyati& f =
                s.is.fiyatlar[std::min<size_t>(size_t(std::max(sira, 0)), s.is.fiyatlar.size() - 1)];
            g.stok_kodu = t.teklif_no;
            g.stok_adi = is_tanimi_metni(s.is, f.miktar);
            g.fiyat = money::para_metni_sabit_hane(f.birim_fiyat, fiyat_hanesi(f.birim_fiyat));
            g.miktar = QString::number(f.miktar);
        } else {
            g.stok_kodu = s.stok.stok_kodu.trimmed().isEmpty() ? t.teklif_no : s.stok.stok_kodu;
            g.stok_adi = s.stok.stok_adi;
            g.birim = s.stok.birim.trimmed().isEmpty() ? QStringLiteral("Adet") : s.stok.birim;
            g.fiyat = money::para_metni_sabit_hane(s.stok.fiyat, fiyat_hanesi(s.stok.fiyat));
            g.miktar = sayi_metni(s.stok.miktar);
        }
        bool ok = false;
        satis::Satir satir = satis::satir_olustur(g, &ok);
        if (ok)
            taslak.satirlar.push_back(std::move(satir));
    }
    return IslemSonucu::tamam();
}

IslemSonucu cari_ata(const QString& klasor, Teklif& t, const QString& cari_kodu)
{
    const QString kod = cari_kodu.trimmed();
    QString unvan;
    bool bulundu = false;
    for (const Json& h : cari::hesaplari_oku(klasor))
        if (cari::alan(h, cari::anahtar::cari_kodu).trimmed() == kod) {
            unvan = cari::alan(h, cari::anahtar::unvan);
            bulundu = true;
            break;
        }
    if (kod.isEmpty() || !bulundu)
        return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Cari hesap bulunamadı: ") + kod);
    if (t.teklif_no.trimmed().isEmpty()) {
        t.cari_kodu = kod;
        t.unvan = unvan;
        return IslemSonucu::tamam();
    }
    Teklif guncel;
    const IslemSonucu s = kaydi_degistir(klasor, t.teklif_no, {}, [&](const Json* eski, Json& kayit) {
        if (!eski)
            return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Teklif bulunamadı: ") + t.teklif_no);
        guncel = teklif_oku(*eski);
        guncel.cari_kodu = kod;
        guncel.unvan = unvan;
        kayit = teklif_kaydi(guncel);
        return IslemSonucu::tamam();
    });
    if (s.ok())
        t = guncel;
    return s;
}

} // namespace teklif
