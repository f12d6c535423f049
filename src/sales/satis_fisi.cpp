#include "sales/satis_fisi.h"
#include "common/depo.h"
#include "common/log.h"
#include "common/money.h"
#include "common/pdf_canvas.h"
#include "common/saat.h"
#include "common/settings.h"
#include "common/text.h"
#include "sales/satis_anahtarlar.h"
#include "sales/satis_hesap.h"
#include "sales/tarama.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cctype>
#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace satis {
namespace A = anahtar;
using namespace tarama;
namespace {

// Indexed by the digit itself; entry 0 is empty because a zero digit is not spoken. ONLAR works
// the same way for the tens.
const char* const BIRLER[] = {"", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz"};
const char* const ONLAR[] = {"", "on", "yirmi", "otuz", "kırk", "elli", "altmış", "yetmiş", "seksen", "doksan"};

// Turkish needs "iki" to become "İki", which the default upper case would turn into "Iki"; hence
// tr_upper for the first letter.
QString buyuk_bas(const char* kelime)
{
    const QString k = QString::fromUtf8(kelime);
    return k.isEmpty() ? k : text::tr_upper(k.left(1)) + k.mid(1);
}

// Words of 1..999, each capitalised, joined without blanks.
QString uc_basamak(int n)
{
    QString s;
    const int y = n / 100, o = (n / 10) % 10, b = n % 10;
    // One hundred is "Yüz" without a leading "Bir": 105 gives "YüzBeş", 342 gives "ÜçYüzKırkİki".
    // Zero gives an empty text.
    if (y == 1)
        s += buyuk_bas("yüz");
    else if (y > 1)
        s += buyuk_bas(BIRLER[y]) + buyuk_bas("yüz");
    if (o)
        s += buyuk_bas(ONLAR[o]);
    if (b)
        s += buyuk_bas(BIRLER[b]);
    return s;
}

QString lira_kelimeleri(long long lira)
{
    if (lira == 0)
        return QStringLiteral("Sıfır");
    // Split into groups of three digits: 1234567 gives milyon 1, bin 234, birler 567. The milyar
    // group has no modulo, so lira must stay below 10^12 for uc_basamak to get at most 999.
    const int milyar = int(lira / 1000000000LL);
    const int milyon = int((lira / 1000000LL) % 1000);
    const int bin = int((lira / 1000) % 1000);
    const int birler = int(lira % 1000);
    QString s;
    if (milyar)
        s += uc_basamak(milyar) + buyuk_bas("milyar");
    if (milyon)
        s += uc_basamak(milyon) + buyuk_bas("milyon");
    // A thousand group of exactly 1 is spoken "Bin", not "BirBin"; 21000 has the group 21 and
    // stays "YirmiBirBin".
    if (bin)
        s += (bin == 1 ? QString() : uc_basamak(bin)) + buyuk_bas("bin");
    if (birler)
        s += uc_basamak(birler);
    return s;
}

QString alan(const Json& j, const char* anahtar)
{
    const auto it = j.find(anahtar);
    if (it == j.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Decides whether a fallback key is needed. Only a missing key, null and "" count as unfilled; a
// number 0 or a text of blanks counts as filled.
bool dolu(const Json& j, const char* anahtar)
{
    const auto it = j.find(anahtar);
    return it != j.end() && !it->is_null() && !(it->is_string() && it->get<std::string>().empty());
}

double sayi(const Json& j, std::initializer_list<const char*> anahtarlar, bool sifir_atla = false)
{
    for (const char* a : anahtarlar) {
        const auto it = j.find(a);
        if (it == j.end())
            continue;
        const double v = money::sayi_oku_son_ayirac(*it, 0.0);
        if (sifir_atla && money::sifir_mi(v))
            continue;
        return v;
    }
    return 0;
}

// Money text read the slip's way: "TL" dropped; with both separators the dots go and the comma is
// the decimal point; a lone comma is the decimal point; unreadable is 0.
double hareket_tutari(std::string_view ham)
{
    double d = 0;
    if (depo::AlanListesi::sayi_degeri(ham, d))
        return std::isfinite(d) ? d : 0;
    QString s = QString::fromStdString(depo::AlanListesi::metin_degeri(ham));
    s.remove(QStringLiteral("TL"));
    s = s.trimmed();
    if (s.contains(QLatin1Char(',')) && s.contains(QLatin1Char('.')))
        s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return money::duz_sayi_oku(s).value_or(0.0);
}

bool ascii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::string buyuk_ascii(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return r;
}

// The code the way the slip compares it (trimmed, default upper case).
std::string kod_anahtari(std::string_view ham)
{
    const std::string k = text::anahtar_kirp(ham);
    if (ascii(k))
        return buyuk_ascii(k);
    return text::uni_upper(QString::fromUtf8(k.data(), int(k.size()))).toStdString();
}

// ---- fonts: looked up once per process ----

struct Yuzler
{
    pdf::YaziTipi normal, kalin, siyah;
};

const Yuzler& yuzler()
{
    static Yuzler y;
    static std::once_flag bir_kez;
    // call_once makes other threads wait until all three faces are set, so none of them sees a
    // half-filled struct.
    std::call_once(bir_kez, [] {
        const char* const ciftler[][2] = {
            {"arial.ttf", "arialbd.ttf"}, {"calibri.ttf", "calibrib.ttf"}, {"segoeui.ttf", "segoeuib.ttf"}};
        // The first pair whose regular face loads is taken, and its bold face falls back to the
        // regular one. Mixing pairs is avoided, as bold and regular would then come from different
        // families.
        for (const auto& c : ciftler) {
            y.normal = pdf::sistem_fontu(QString::fromLatin1(c[0]));
            if (y.normal.gecerli()) {
                y.kalin = pdf::sistem_fontu(QString::fromLatin1(c[1]));
                if (!y.kalin.gecerli())
                    y.kalin = y.normal;
                break;
            }
        }
        if (!y.normal.gecerli()) {
            y.normal = pdf::turkce_yedek(false);
            y.kalin = pdf::turkce_yedek(true);
        }
        // The heavy face is looked up last because its fallback is the bold face chosen above.
        y.siyah = pdf::sistem_fontu(QStringLiteral("ariblk.ttf"));
        if (!y.siyah.gecerli())
            y.siyah = y.kalin;
    });
    return y;
}

// Height of the capitals of the 12 pt title, Turkish dotted İ included.
constexpr double BASLIK_PAYI_MM = 12.0 * 0.85 * 25.4 / 72.0;
// Room kept above the title even with no top margin: accents above the capitals ("Ö", "Ü") stay
// off the edge.
constexpr double EN_AZ_UST_MM = 1.0;
constexpr double PT_MM = 25.4 / 72.0;

double ayar_mm(const char* anahtar, double varsayilan)
{
    const double v = settings::get_setting_number(QString::fromLatin1(anahtar), varsayilan);
    return (money::sifir_mi(v) || !std::isfinite(v)) ? varsayilan : v;
}

QString para(double v)
{
    return money::para_metni_yuvarla_cift(v, false);
}

} // namespace

std::optional<QString> _yazi_tr_sade(double tutar)
{
    if (!std::isfinite(tutar))
        return std::nullopt;
    const bool eksi = tutar < 0;
    const double mutlak = std::fabs(tutar);
    if (mutlak >= 1e12)
        return std::nullopt;
    long long lira = static_cast<long long>(std::trunc(mutlak));
    // For 1234.56 lira is 1234 and the remainder times 100 is about 56, rounded because the binary
    // fraction is not exact: "BinİkiYüzOtuzDört TL ElliAltı Kuruş".
    long long kurus = static_cast<long long>(std::nearbyint((mutlak - double(lira)) * 100.0));
    if (kurus >= 100) { // 0.999 and the like: a whole lira more
        ++lira;
        kurus -= 100;
    }
    QString s = eksi ? QStringLiteral("Eksi") : QString();
    s += lira_kelimeleri(lira);
    if (kurus > 0)
        return s + QStringLiteral(" TL ") + uc_basamak(int(kurus)) + QStringLiteral(" Kuruş");
    return s + QStringLiteral(" TL");
}

// Removes all blanks and puts back only those around the units, so the number words stay one
// unbroken run between the # marks: "#Yüz TL ElliAltı Kuruş#". Without kuruş, simplified() drops
// the blank left after TL. An empty text gives "# #".
QString fis_yazi_metni(const QString& kelimeler)
{
    QString s = kelimeler;
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    s.replace(QStringLiteral("TL"), QStringLiteral(" TL "));
    s.replace(QStringLiteral("Kuruş"), QStringLiteral(" Kuruş"));
    s = s.simplified();
    return QStringLiteral("#") + (s.isEmpty() ? QStringLiteral(" ") : s) + QStringLiteral("#");
}

namespace {

// The first index of `liste` (read with the one field belge_no) whose number, trimmed, is `no`;
// size_t(-1) when none. Each piece finds its first, the earliest piece wins.
size_t ilk_satis(const depo::AlanListesi& liste, const std::string& no)
{
    const bool on_suzgec = duz_ascii(no);
    const std::vector<size_t> ilkler = parcali<size_t>(liste.boyut(), [&](size_t bas, size_t son) {
        std::string_view d[1];
        for (size_t i = bas; i < son; ++i) {
            const std::string_view ham = liste.ham(i);
            if (on_suzgec && ham.data() && !ham_icerir(ham, no, false))
                continue;
            liste.alanlar(i, d);
            if (d[0].data() && !d[0].empty() && text::anahtar_kirp(depo::AlanListesi::metin_degeri(d[0])) == no)
                return i;
        }
        return size_t(-1);
    });
    for (size_t i : ilkler)
        if (i != size_t(-1))
            return i;
    return size_t(-1);
}

} // namespace

Sonuclu<FisVerisi> fis_verisi_oku(const QString& klasor, const QString& belge_no)
{
    applog::debug(QStringLiteral("Fiş: satış kayıtları %1, belge no %2").arg(klasor, belge_no));
    auto fail = [](const QString& m) { return Sonuclu<FisVerisi>::hata(QStringLiteral("Hata"), m); };
    const std::shared_ptr<depo::Depo> depo = depo::ac(klasor);
    const std::string no = belge_no.trimmed().toStdString();
    std::optional<Json> kayit;
    const IslemSonucu okuma = depo->alanlari_oku(depo::Tur::Satis, {A::belge_no}, [&](const depo::AlanListesi& l) {
        const size_t i = ilk_satis(l, no);
        if (i != size_t(-1))
            kayit = l.kayit(i);
    });
    if (!okuma.ok()) // a damaged list is no missing sale: its reason goes to the print dialog
        return fail(okuma.metin);
    if (!kayit) {
        // Not found: whether there are any sales at all says which message.
        bool var = false;
        (void)depo->satislari_tara([](const depo::Satir&) { return false; }, &var);
        if (!var)
            return fail(QLatin1String(A::satis_dosyasi) + QStringLiteral(" bulunamadı."));
    }
    applog::debug(kayit ? QStringLiteral("Fiş: kayıt bulundu") : QStringLiteral("Fiş: kayıt bulunamadı"));
    if (!kayit || !kayit->is_object())
        return fail(QStringLiteral("Satış kaydı bulunamadı."));
    const Json& k = *kayit;
    Sonuclu<FisVerisi> okunan;
    FisVerisi& v = okunan.deger;
    v.belge_no = belge_no.trimmed();
    v.cari_kodu = alan(k, A::cari_kodu);
    for (const char* a : {"cari_unvani", "cari_unvan", "unvan", "cari_adi", "adi"}) {
        const QString m = alan(k, a);
        if (!m.isEmpty()) {
            v.musteri = m;
            break;
        }
    }
    v.tarih_saat = dolu(k, "islem_tarihi") ? alan(k, "islem_tarihi") : alan(k, A::tarih);
    v.odeme_sekli = alan(k, A::odeme_sekli);
    v.is_adi = alan(k, A::aciklama);
    v.genel_toplam = sayi(k, {A::genel_toplam});
    if (k.contains(A::toplam))
        v.ara_toplam = sayi(k, {A::toplam});
    if (k.contains(A::kdv_tutari))
        v.kdv_tutari = sayi(k, {A::kdv_tutari});
    v.odenen = sayi(k, {A::odenen});
    const auto sat = k.find(A::satirlar);
    if (sat != k.end() && sat->is_array()) {
        for (const Json& s : *sat) {
            if (!s.is_object())
                continue;
            FisSatiri f;
            f.stok_adi = dolu(s, A::stok_adi) ? alan(s, A::stok_adi) : alan(s, "stokadi");
            f.miktar = sayi(s, {A::adet, A::miktar}, true);
            f.fiyat = sayi(s, {A::fiyat, "birim_fiyati", "birimfiyati"});
            f.tutar = sayi(s, {A::tutar});
            f.kdv = sayi(s, {"kdv_oran", A::kdv});
            f.en = sayi(s, {A::en});
            f.boy = sayi(s, {A::boy});
            f.birim = alan(s, A::birim).trimmed();
            f.kdv_dahil = alan(s, A::kdv_durumu).trimmed() == QString::fromUtf8(A::kdv_dahil);
            applog::debug(QStringLiteral("Fiş satırı: miktar %1 -> %2, fiyat %3 -> %4, tutar %5 -> %6, en %7 -> %8, "
                                         "boy %9 -> %10")
                              .arg(alan(s, A::adet) + alan(s, A::miktar))
                              .arg(f.miktar)
                              .arg(alan(s, A::fiyat))
                              .arg(f.fiyat)
                              .arg(alan(s, A::tutar))
                              .arg(f.tutar)
                              .arg(alan(s, A::en))
                              .arg(f.en)
                              .arg(alan(s, A::boy))
                              .arg(f.boy));
            v.satirlar.push_back(f);
        }
    }
    return okunan;
}

namespace {

const std::vector<std::string>& bakiye_alanlari()
{
    static const std::vector<std::string> a{A::cari_kodu, A::borc, A::alacak};
    return a;
}

// The balance over `liste`, read with bakiye_alanlari().
double bakiye(const depo::AlanListesi& liste, const QString& cari_kodu)
{
    const QByteArray kod_u8 = cari_kodu.toUtf8();
    const std::string aranan = kod_anahtari(std::string_view(kod_u8.constData(), size_t(kod_u8.size())));
    // Most movements are of other accounts: a movement whose bytes do not hold the code cannot be
    // one of this account's. Letters are compared without case; "I" and "S" are left out of the
    // test, since "ı" and "ſ" become them in upper case.
    std::string_view suzgec;
    bool harfsiz = false;
    // The longest run without letters is searched for byte for byte (the quickest test) when it is
    // long enough to sort out most movements.
    {
        std::string_view kalan(aranan);
        while (!kalan.empty()) {
            size_t son = 0;
            while (son < kalan.size() && !std::isalpha(static_cast<unsigned char>(kalan[son])) &&
                   static_cast<unsigned char>(kalan[son]) < 0x80 && kalan[son] != '"' && kalan[son] != '\\' &&
                   kalan[son] != '/' && static_cast<unsigned char>(kalan[son]) >= 0x20)
                ++son;
            if (son > suzgec.size())
                suzgec = kalan.substr(0, son);
            kalan.remove_prefix(std::min(kalan.size(), son + 1));
        }
        harfsiz = suzgec.size() >= 3;
        if (!harfsiz)
            suzgec = {};
    }
    if (!harfsiz && duz_ascii(aranan)) {
        std::string_view kalan(aranan);
        while (!kalan.empty()) {
            const size_t son = kalan.find_first_of("IS");
            const std::string_view parca = kalan.substr(0, son);
            if (parca.size() > suzgec.size())
                suzgec = parca;
            if (son == std::string_view::npos)
                break;
            kalan.remove_prefix(son + 1);
        }
    }
    const bool on_suzgec = !suzgec.empty();
    struct Toplam
    {
        double borc = 0, alacak = 0;
    };
    const std::vector<Toplam> parcalar = parcali<Toplam>(liste.boyut(), [&](size_t bas, size_t son) {
        Toplam t;
        std::string_view d[3];
        for (size_t i = bas; i < son; ++i) {
            const std::string_view ham = liste.ham(i);
            if (on_suzgec && ham.data() && !ham_icerir(ham, suzgec, !harfsiz))
                continue;
            liste.alanlar(i, d);
            if (!d[0].data())
                continue;
            const std::string kod = depo::AlanListesi::metin_degeri(d[0]);
            const std::string k = text::anahtar_kirp(kod);
            if (ascii(k) ? (k.size() != aranan.size() || buyuk_ascii(k) != aranan) : kod_anahtari(kod) != aranan)
                continue;
            if (d[1].data())
                t.borc += hareket_tutari(d[1]);
            if (d[2].data())
                t.alacak += hareket_tutari(d[2]);
        }
        return t;
    });
    // Summed in file order, piece by piece, so the result does not depend on the number of pieces
    // more than rounding to two decimals hides.
    double borc = 0, alacak = 0;
    for (const Toplam& t : parcalar) {
        borc += t.borc;
        alacak += t.alacak;
    }
    return money::yuvarla_yuzle_yarim_yukari(borc - alacak);
}

} // namespace

double fis_bakiyesi(const QString& klasor, const QString& cari_kodu)
{
    double b = 0;
    (void)depo::ac(klasor)->alanlari_oku(depo::Tur::Hareket, bakiye_alanlari(),
                                         [&](const depo::AlanListesi& l) { b = bakiye(l, cari_kodu); });
    return b;
}

QString fis_miktar(double v)
{
    // Values within 0.00001 of a whole number print without decimals. Others get up to 15
    // significant digits, few enough to hide binary noise: 0.1 + 0.2 prints as "0,3".
    if (std::fabs(v - std::round(v)) <= 0.00001)
        return QString::number(static_cast<long long>(std::round(v)));
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString fis_birim_fiyat(double v)
{
    // As many decimals as the price has, at least two and at most four (0,0125 stays 0,0125).
    QString s = money::birim_fiyati_metni(Decimal::from_double(v));
    s.chop(3); // " TL"
    return s;
}

QString fis_ebat(double en, double boy)
{
    return QStringLiteral("Ebat: ") + fis_miktar(en) + QStringLiteral(" x ") + fis_miktar(boy);
}

double fis_net_birim_fiyat(const FisSatiri& s)
{
    if (s.kdv_dahil && s.kdv > 0)
        return s.fiyat / (1.0 + s.kdv / 100.0);
    return s.fiyat;
}

QString fis_satir_ebati(const FisSatiri& s)
{
    if (!(s.en > 0 && s.boy > 0))
        return {};
    const QString b = text::tr_lower(s.birim);
    QString birim;
    if (b == QLatin1String("cm2") || b == QStringLiteral("cm²") || b == QLatin1String("cm"))
        birim = QStringLiteral(" cm");
    else if (b == QLatin1String("m2") || b == QStringLiteral("m²") || b == QLatin1String("metre") ||
             b == QLatin1String("m"))
        birim = QStringLiteral(" m");
    else if (b == QLatin1String("mm2") || b == QStringLiteral("mm²") || b == QLatin1String("mm"))
        birim = QStringLiteral(" mm");
    return fis_ebat(s.en, s.boy) + birim;
}

FisToplamlari fis_toplamlari(const FisVerisi& v)
{
    FisToplamlari t;
    t.toplam = v.genel_toplam;
    double ara = 0, kdv = 0;
    std::map<double, double> oranlar;
    for (const FisSatiri& s : v.satirlar) {
        ara += s.tutar;
        if (s.kdv > 0) {
            const double k = money::yuvarla_cift(s.tutar * s.kdv / 100.0);
            oranlar[s.kdv] += k;
            kdv += k;
        }
    }
    auto tutar_mi = [&](double a, double b) { return std::fabs(money::yuvarla_cift(a + b) - t.toplam) < 0.005; };
    if (!v.satirlar.empty() && tutar_mi(ara, kdv)) {
        t.ara_toplam = money::yuvarla_cift(ara);
        for (const auto& o : oranlar)
            if (!money::sifir_mi(o.second))
                t.kdvler.push_back({o.first, money::yuvarla_cift(o.second)});
    } else if (v.ara_toplam && v.kdv_tutari && tutar_mi(*v.ara_toplam, *v.kdv_tutari)) {
        t.ara_toplam = money::yuvarla_cift(*v.ara_toplam);
        if (std::fabs(money::yuvarla_cift(kdv) - *v.kdv_tutari) < 0.005 && !oranlar.empty()) {
            for (const auto& o : oranlar)
                if (!money::sifir_mi(o.second))
                    t.kdvler.push_back({o.first, money::yuvarla_cift(o.second)});
        } else if (!money::sifir_mi(*v.kdv_tutari)) {
            t.kdvler.push_back({0, money::yuvarla_cift(*v.kdv_tutari)});
        }
    } else {
        t.ara_toplam = t.toplam; // no VAT figure the record can stand for
    }
    // The last VAT line takes what two-decimal sums leave over, so that the block adds up exactly.
    double kdv_toplami = 0;
    for (const FisKdvSatiri& k : t.kdvler)
        kdv_toplami += k.tutar;
    if (!t.kdvler.empty())
        t.kdvler.back().tutar = money::yuvarla_cift(t.kdvler.back().tutar + (t.toplam - t.ara_toplam - kdv_toplami));
    t.odenen = v.odenen;
    t.odeme_var = !money::sifir_mi(v.odenen);
    t.kalan = money::yuvarla_cift(t.toplam - t.odenen);
    return t;
}

double fis_yazdirilabilir_mm(double kagit_mm)
{
    return std::max(10.0, kagit_mm - (kagit_mm >= 70 ? 8.0 : 10.0));
}

// Puts a dash between the letters and digits: "ABC000123" becomes "ABC-000123". Numbers that have
// a dash already, or are not letters followed by digits, stay as they are.
QString fis_belge_no_metni(const QString& no)
{
    static const QRegularExpression re(QStringLiteral("^([A-Za-zÇĞİÖŞÜçğıöşü]+)(\\d+)$"));
    if (no.contains(QLatin1Char('-')))
        return no;
    const auto m = re.match(no);
    return m.hasMatch() ? m.captured(1) + QLatin1Char('-') + m.captured(2) : no;
}

QString dosya_adi_parcasi(const QString& no)
{
    QString s = no;
    for (QChar& c : s)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*') ||
            c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('|') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    if (!s.isEmpty() && s.count(QLatin1Char('.')) == s.size())
        s.fill(QLatin1Char('_'));
    // A name part from data can be of any length: the whole name must stay within what a file
    // system takes (255 bytes).
    constexpr int EN_UZUN = 64;
    if (s.size() > EN_UZUN)
        s = s.left(s.at(EN_UZUN - 1).isHighSurrogate() ? EN_UZUN - 1 : EN_UZUN);
    return s;
}

// The output folder lies beside the data folder, not in it: "app/data" gives "app/Reports/_out".
// It is created when missing.
QString fis_klasoru(const QString& veri_klasoru)
{
    QDir ust(veri_klasoru);
    ust.cdUp();
    const QString k = ust.filePath(QStringLiteral("Reports/_out"));
    QDir().mkpath(k);
    return k;
}

// Printing has its own file name, so making a printing slip does not overwrite the preview of the
// same document. Making the same kind again reuses the name.
QString fis_yolu(const QString& veri_klasoru, const QString& belge_no, bool yazdirma)
{
    return fis_klasoru(veri_klasoru) + QStringLiteral("/satisfis_") + dosya_adi_parcasi(belge_no.trimmed()) +
           (yazdirma ? QStringLiteral("_print.pdf") : QStringLiteral(".pdf"));
}

namespace {

// One pass over the slip. Without a document it only measures: where each page ends.
// The company's title and address line at the head of the slip, read once for its measuring and
// its drawing.
struct FisFirmasi
{
    QString unvan, adres;
};

FisFirmasi fis_firmasi()
{
    const Json unvan = settings::get_setting(QStringLiteral("sirket.unvan"), "");
    return {unvan.is_string() ? QString::fromStdString(unvan.get<std::string>()) : QString(),
            settings::company_line({QStringLiteral("adres"), QStringLiteral("ilce"), QStringLiteral("il")})};
}

class FisCizimi
{
  public:
    FisCizimi(const FisVerisi& v, const FisFirmasi& firma, double genislik_mm, double ust_mm)
        : m_v(v), m_firma(firma), m_gen(genislik_mm), m_ust(ust_mm)
    {
        // Margins of 1 mm left and 3 mm right: 80 mm paper is used from 1 to 77, which leaves 76
        // mm for content.
        m_sol = 1;
        m_sag = genislik_mm - 3;
    }

    // Runs the layout; `boylar` are the page heights in mm (the last one repeats). Returns the
    // lowest point used on each page (mm from its top).
    std::vector<double> calistir(pdf::Belge* b, const std::vector<double>& boylar, bool sayfali,
                                 const QString& kelimeler);

  private:
    double sayfa_boyu(size_t i) const { return m_boylar[std::min(i, m_boylar.size() - 1)]; }
    void yeni_sayfa();
    double Y(double mm_ust) const { return pdf::mm(sayfa_boyu(m_sayfa) - mm_ust); }
    void yazi(const pdf::YaziTipi& y, double punto)
    {
        m_yazi = y;
        m_punto = punto;
        if (m_b)
            m_b->yazi_tipi(y, punto);
    }
    void yaz(double x, const QString& s)
    {
        if (m_b)
            m_b->yaz(pdf::mm(x), Y(m_y), s);
        dokun(m_y + 1.5);
    }
    void sag(double x, const QString& s)
    {
        if (m_b)
            m_b->sag_yaz(pdf::mm(x), Y(m_y), s);
        dokun(m_y + 1.5);
    }
    void orta(double x, const QString& s)
    {
        if (m_b)
            m_b->orta_yaz(pdf::mm(x), Y(m_y), s);
        dokun(m_y + 1.5);
    }
    void cizgi(double kalinlik_pt, double y)
    {
        if (m_b)
            m_b->cizgi(pdf::mm(m_sol), Y(y), pdf::mm(m_sag), Y(y), kalinlik_pt);
        dokun(y);
    }
    void dokun(double y) { m_enalt = std::max(m_enalt, y); }
    void tablo_basligi();
    void sutunlari_hesapla();
    void toplam_blogu();
    void firma_basligi();
    void belge_no_ve_tarih();
    void musteri_ve_is();
    void toplam_ve_yazi(const QString& kelimeler);
    void bakiye_blogu();
    void satir_tablosu(bool sayfali);
    void kapanis();
    // The size that lets `metin` fit `en_mm` in the face, at most `punto`, at least 6 pt.
    static double sigan_punto(const pdf::YaziTipi& y, double punto, const QString& metin, double en_mm)
    {
        const double w = pdf::genislik(y, punto, metin) * PT_MM;
        return w <= en_mm || w <= 0 ? punto : std::max(6.0, punto * en_mm / w);
    }

    // The line table's columns (mm from the page's left edge) and its size: the 80 mm layout scaled
    // to the paper's width, each figure column at least as wide as its widest text, so that on a
    // 58 mm roll nothing overprints; the name column gives up the room, and the size steps down
    // when even that is not enough.
    struct Sutunlar
    {
        double ad_son = 0, miktar_son = 0, fiyat_son = 0, punto = 9;
        bool ad_ayri = false; // the name on a line of its own above the figures (a narrow roll)
    } m_s;

    const FisVerisi& m_v;
    const FisFirmasi& m_firma;
    double m_gen, m_ust, m_sol, m_sag;
    pdf::Belge* m_b = nullptr;
    std::vector<double> m_boylar;
    size_t m_sayfa = 0;
    double m_y = 0;     // current position, mm from the top of the page
    double m_enalt = 0; // lowest point drawn on the current page
    std::vector<double> m_kullanilan;
    pdf::YaziTipi m_yazi;
    double m_punto = 10;
};

// m_sayfa must already be the new page's index, because its height is read here. The caller sets
// m_y afterwards.
void FisCizimi::yeni_sayfa()
{
    if (m_b)
        m_b->sayfa_ekle(pdf::mm(m_gen), pdf::mm(sayfa_boyu(m_sayfa)));
    m_enalt = 0;
}

void FisCizimi::sutunlari_hesapla()
{
    const Yuzler& f = yuzler();
    const double k = (m_sag - m_sol) / 76.0; // 76 mm of content on an 80 mm roll
    const double ara = 1.0;
    // A name column narrower than this wraps names letter by letter: the names then go on lines of
    // their own above their figures.
    const double en_dar_ad = 20.0;
    // The largest size that fits, names beside their figures where they can be.
    for (double punto = 9; punto >= 6; punto -= 0.5)
        for (bool ayri : {false, true}) {
            auto en = [&](const QString& t) { return pdf::genislik(f.kalin, punto, t) * PT_MM; };
            double w_tutar = en(QStringLiteral("Tutarı")), w_fiyat = en(QStringLiteral("B.Fiyatı")) + 0.6,
                   w_miktar = en(QStringLiteral("Miktarı")) + 0.6;
            for (const FisSatiri& s : m_v.satirlar) {
                w_tutar = std::max(w_tutar, en(para(s.tutar)));
                w_fiyat = std::max(w_fiyat, en(fis_birim_fiyat(fis_net_birim_fiyat(s))) + 1.2);
                w_miktar = std::max(w_miktar, en(fis_miktar(s.miktar)) + 0.6);
            }
            Sutunlar c;
            c.punto = punto;
            c.ad_ayri = ayri;
            c.fiyat_son = std::min(m_sol + 60 * k, m_sag - w_tutar - ara + 0.6);
            c.miktar_son = std::min(m_sol + 45 * k, c.fiyat_son - w_fiyat - ara + 0.6);
            c.ad_son = std::min(m_sol + 34 * k, c.miktar_son - w_miktar - ara + 0.6);
            m_s = c;
            // The heading "Stok Adı" stands left of "Miktarı" on the same line.
            const double baslik_yeri = c.miktar_son - 0.6 - en(QStringLiteral("Miktarı")) - ara - m_sol;
            if (baslik_yeri < en(QStringLiteral("Stok Adı")))
                continue;
            if (ayri ? c.ad_son >= m_sol - 0.01 : c.ad_son - m_sol >= en_dar_ad)
                return;
        }
}

void FisCizimi::tablo_basligi()
{
    const Yuzler& f = yuzler();
    cizgi(2.0, m_y);
    m_y += 4.4;
    yazi(f.kalin, m_s.punto);
    yaz(m_sol, QStringLiteral("Stok Adı"));
    sag(m_s.miktar_son - 0.6, QStringLiteral("Miktarı"));
    sag(m_s.fiyat_son - 0.6, QStringLiteral("B.Fiyatı"));
    sag(m_sag, QStringLiteral("Tutarı"));
    m_y += 3.2;
    cizgi(1.8, m_y);
    m_y += 4.6;
}

void FisCizimi::toplam_blogu()
{
    // Labels end where the amounts' column begins; the amounts stand right-aligned at the edge.
    const Yuzler& f = yuzler();
    const FisToplamlari t = fis_toplamlari(m_v);
    std::vector<std::pair<QString, QString>> satirlar;
    satirlar.push_back({QStringLiteral("Ara Toplam:"), para(t.ara_toplam)});
    for (const FisKdvSatiri& k : t.kdvler)
        satirlar.push_back(
            {k.oran > 0 ? QStringLiteral("KDV %") + fis_miktar(k.oran) + QLatin1Char(':') : QStringLiteral("KDV:"),
             para(k.tutar)});
    satirlar.push_back({QStringLiteral("Toplam:"), para(t.toplam)});
    if (t.odeme_var) {
        satirlar.push_back({QStringLiteral("Ödenen:"), para(t.odenen)});
        satirlar.push_back({QStringLiteral("Kalan:"), para(t.kalan)});
    }
    double punto = 9;
    double w_deger = 0, w_etiket = 0;
    for (const auto& s : satirlar) {
        w_deger = std::max(w_deger, pdf::genislik(f.kalin, punto, s.second) * PT_MM);
        w_etiket = std::max(w_etiket, pdf::genislik(f.kalin, punto, s.first) * PT_MM);
    }
    const double icerik = m_sag - m_sol;
    if (w_deger + w_etiket + 2 > icerik)
        punto = std::max(6.0, punto * icerik / (w_deger + w_etiket + 2));
    const double etiket_sag = m_sag - w_deger * punto / 9 - 2;
    m_y += 1.2;
    yazi(f.kalin, punto);
    for (const auto& s : satirlar) {
        sag(etiket_sag, s.first);
        sag(m_sag, s.second);
        m_y += 4.0;
    }
    m_y += 1.0;
}

// The company: its title (wrapped, each line centred) and up to two lines of address.
void FisCizimi::firma_basligi()
{
    const Yuzler& f = yuzler();
    const double orta_x = m_gen / 2.0;
    const double icerik = m_sag - m_sol;
    const QString& unvan = m_firma.unvan;
    yazi(f.kalin, 12);
    if (unvan.trimmed().isEmpty()) {
        orta(orta_x, QStringLiteral(" "));
    } else {
        // A title wider than the paper is wrapped, each line centred: a long trade name kept on one
        // line lost its first and last letters beyond both edges.
        const QStringList satirlar =
            pdf::karakter_sar(f.kalin, 12, unvan, pdf::mm(std::min(icerik, fis_yazdirilabilir_mm(m_gen))));
        for (int i = 0; i < satirlar.size(); ++i) {
            if (i > 0)
                m_y += 4.8;
            orta(orta_x, satirlar[i]);
        }
    }
    m_y += 4.0;
    const QString& adres = m_firma.adres;
    if (!adres.isEmpty()) {
        QStringList satirlar = pdf::karakter_sar(f.normal, 8, adres, pdf::mm(icerik - 4));
        yazi(f.kalin, 8);
        for (int i = 0; i < std::min(2, int(satirlar.size())); ++i) {
            orta(orta_x, satirlar[i]);
            m_y += 3.4;
        }
        cizgi(1.4, m_y);
        m_y += 4;
    }
}

// The slip number at the left, its date and time at the right.
void FisCizimi::belge_no_ve_tarih()
{
    const Yuzler& f = yuzler();
    m_y += 3;
    yazi(f.siyah, 16);
    yaz(m_sol, fis_belge_no_metni(m_v.belge_no));
    QString tarih, saat;
    {
        const QStringList p = m_v.tarih_saat.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QDateTime simdi = saat::simdi();
        if (p.isEmpty()) {
            tarih = simdi.toString(QStringLiteral("dd.MM.yyyy"));
            saat = simdi.toString(QStringLiteral("HH:mm:ss"));
        } else {
            tarih = p[0];
            saat = p.size() > 1 ? p[1] : simdi.toString(QStringLiteral("HH:mm:ss"));
        }
    }
    yazi(f.kalin, 8);
    {
        const double y0 = m_y;
        m_y = y0 - 2.0;
        sag(m_sag, tarih);
        m_y = y0 + 1.8;
        sag(m_sag, saat);
        m_y = y0;
    }
}

// The customer and the job, each under its heading.
void FisCizimi::musteri_ve_is()
{
    const Yuzler& f = yuzler();
    const double icerik = m_sag - m_sol;
    auto sarili = [&](const QString& baslik, const QString& metin) {
        yazi(f.kalin, 11);
        yaz(m_sol, baslik);
        m_y += 4.8;
        const QStringList satirlar = pdf::karakter_sar(f.siyah, 10, metin, pdf::mm(icerik));
        yazi(f.kalin, 10);
        for (const QString& s : satirlar) {
            yaz(m_sol, s);
            m_y += 4.4;
        }
    };
    m_y += 11.5;
    sarili(QStringLiteral("MÜŞTERİ ADI"), m_v.musteri);
    m_y += 7.4;
    sarili(QStringLiteral("İŞİN ADI"), m_v.is_adi);
}

// The total and the amount in words.
void FisCizimi::toplam_ve_yazi(const QString& kelimeler)
{
    const Yuzler& f = yuzler();
    const double icerik = m_sag - m_sol;
    m_y += 12.8;
    {
        // A total too wide for the roll (millions, or a 58 mm roll) is set smaller, never cut.
        const QString etiket = QStringLiteral("Toplam:"), deger = para(m_v.genel_toplam) + QStringLiteral(" TL");
        const double punto = sigan_punto(f.siyah, 16, etiket + QStringLiteral("    ") + deger, icerik - 3);
        yazi(f.siyah, punto);
        yaz(m_sol + 3, etiket);
        const double toplam_x = m_sol + 1 + (pdf::genislik(f.siyah, punto, etiket) + 12 * punto / 16) * PT_MM;
        yaz(toplam_x, deger);
    }

    m_y += 8.5;
    yazi(f.kalin, 9);
    yaz(m_sol, QStringLiteral("YALNIZ:"));
    const double kelime_x = m_sol + pdf::genislik(f.kalin, 8, QStringLiteral("YALNIZ: ")) * 25.4 / 72.0 + 1;
    // Measured in the face and size it is drawn in: measured smaller, the end of a long amount in
    // words ran off the paper.
    const QStringList kelime_satirlari =
        pdf::karakter_sar(f.kalin, 10, fis_yazi_metni(kelimeler), pdf::mm(m_sag - kelime_x));
    yazi(f.kalin, 10);
    for (int i = 0; i < kelime_satirlari.size(); ++i) {
        if (i > 0)
            m_y += 4.2;
        yaz(kelime_x, kelime_satirlari[i]);
    }
}

// The account balance and whether the customer owes, is owed or is square.
void FisCizimi::bakiye_blogu()
{
    const Yuzler& f = yuzler();
    const double orta_x = m_gen / 2.0;
    const double icerik = m_sag - m_sol;
    m_y += 14.4;
    {
        // Label and amount share the line at a size that keeps them apart on any roll.
        const QString etiket = QStringLiteral("HESAP BAKİYENİZ:"),
                      deger = para(std::fabs(m_v.bakiye)) + QStringLiteral(" TL");
        yazi(f.siyah, sigan_punto(f.siyah, 11, etiket + QStringLiteral("   ") + deger, icerik - 3));
        yaz(m_sol + 1, etiket);
        sag(m_sag - 2, deger);
    }
    m_y += 1.8;
    cizgi(2.0, m_y);
    m_y += 5.0;
    const QString durum = m_v.bakiye > 0   ? QStringLiteral("BORÇLU")
                          : m_v.bakiye < 0 ? QStringLiteral("ALACAKLI")
                                           : QStringLiteral("KAPANDI");
    orta(orta_x, durum);
    m_y += 7.5;
}

// The line table: a page of its own for each page's worth when `sayfali`, the heading again on each.
void FisCizimi::satir_tablosu(bool sayfali)
{
    const Yuzler& f = yuzler();
    tablo_basligi();
    for (const FisSatiri& s : m_v.satirlar) {
        // Measured as drawn, so a long name never runs into the quantity column.
        const double ad_en = m_s.ad_ayri ? m_sag - m_sol : m_s.ad_son - m_sol - 1;
        QStringList ad = pdf::karakter_sar(f.kalin, m_s.punto, s.stok_adi, pdf::mm(ad_en));
        if (ad.size() > 3) {
            ad = ad.mid(0, 3);
            QString& son = ad[2];
            son = (son.isEmpty() ? son : son.left(son.size() - 1)) + QStringLiteral("…");
        }
        const QString ebat = fis_satir_ebati(s);
        const double ebat_punto = sigan_punto(f.normal, m_s.punto - 1, ebat, m_sag - m_sol - 2);
        // Lines above the figures' line: the name (on a narrow roll) and the size.
        const int ust_satir = (m_s.ad_ayri ? int(ad.size()) : 0);
        const double yukseklik =
            std::max(4.0, 3.2 * (m_s.ad_ayri ? 1 : ad.size())) + 3.2 * ust_satir + (ebat.isEmpty() ? 0 : 3.2);
        if (sayfali && m_y + yukseklik > sayfa_boyu(m_sayfa) - 18 + 1e-9) {
            m_kullanilan.push_back(m_enalt);
            ++m_sayfa;
            yeni_sayfa();
            m_y = std::max(m_ust, EN_AZ_UST_MM) + BASLIK_PAYI_MM;
            tablo_basligi();
        }
        yazi(f.kalin, m_s.punto);
        const double ilk = m_y;
        for (const QString& a : ad) {
            yaz(m_sol, a);
            m_y += 3.2;
        }
        // The figures' line: beside the name, or under it on a narrow roll.
        const double y0 = m_s.ad_ayri ? ilk + 3.2 * ust_satir : ilk;
        if (!ebat.isEmpty()) {
            // The size of the line under its name (and figures), with the unit it is measured in.
            m_y = m_s.ad_ayri ? y0 + 3.2 : ilk + 3.2 * std::max(1, int(ad.size()));
            yazi(f.normal, ebat_punto);
            yaz(m_sol + 1, ebat);
            yazi(f.kalin, m_s.punto);
        }
        m_y = y0;
        // Unit price and amount on the same basis: both without VAT.
        if (m_s.ad_ayri)
            sag(m_s.miktar_son - 0.6, fis_miktar(s.miktar));
        else
            orta((m_s.ad_son + m_s.miktar_son) / 2.0 - 0.3, fis_miktar(s.miktar));
        sag(m_s.fiyat_son - 1.2, fis_birim_fiyat(fis_net_birim_fiyat(s)));
        sag(m_sag, para(s.tutar));
        dokun(ilk + yukseklik);
        m_y = ilk + yukseklik + 0.3;
    }
    cizgi(1.0, m_y - 1.6);
    toplam_blogu();
}

// The closing rule and the thanks.
void FisCizimi::kapanis()
{
    const Yuzler& f = yuzler();
    const double orta_x = m_gen / 2.0;
    const double kural = m_y - 1.6;
    cizgi(2.0, kural);
    m_y = kural + 3.8;
    yazi(f.kalin, 8.5);
    orta(orta_x, QStringLiteral("Teşekkür ederiz."));
}

std::vector<double> FisCizimi::calistir(pdf::Belge* b, const std::vector<double>& boylar, bool sayfali,
                                        const QString& kelimeler)
{
    m_b = b;
    m_boylar = boylar;
    m_sayfa = 0;
    m_kullanilan.clear();
    yeni_sayfa();

    // The top offset is the room above the title: the first baseline lies a capital's height below
    // it, so that the printing slip (no offset) does not lose its title above the top edge.
    m_y = std::max(m_ust, EN_AZ_UST_MM) + BASLIK_PAYI_MM;
    sutunlari_hesapla();

    firma_basligi();
    belge_no_ve_tarih();
    musteri_ve_is();
    toplam_ve_yazi(kelimeler);
    bakiye_blogu();
    satir_tablosu(sayfali);
    kapanis();
    m_kullanilan.push_back(m_enalt);
    return m_kullanilan;
}

} // namespace

IslemSonucu fis_ciz(const FisVerisi& v, const QString& hedef, double ust_bosluk_mm)
{
    const auto kelimeler = _yazi_tr_sade(v.genel_toplam);
    if (!kelimeler)
        return IslemSonucu::hata(QStringLiteral("Hata"),
                                 QStringLiteral("Tutar yazıya çevrilemedi: ") + para(v.genel_toplam));
    const double gen = std::max(ayar_mm("fis.kagit_genislik_mm", 80), 20.0);
    const double boy = std::max(ayar_mm("fis.kagit_yukseklik_mm", 297), 40.0);
    const double azami = std::max(boy, FIS_AZAMI_BOY_MM);
    const double alt_bosluk = 18;

    // First measure on pages of the longest length, then draw: a slip that fits on one page is as
    // long as it needs (at least the set height); a longer one fills pages of the longest length
    // and its last page is as long as its rest needs.
    const FisFirmasi firma = fis_firmasi();
    FisCizimi olcum(v, firma, gen, ust_bosluk_mm);
    const std::vector<double> kullanilan = olcum.calistir(nullptr, {azami}, true, *kelimeler);
    std::vector<double> boylar(kullanilan.size(), azami);
    boylar.back() = std::min(azami, std::max(boy, kullanilan.back() + alt_bosluk));
    if (kullanilan.size() == 1)
        boylar[0] = std::max(boy, std::min(azami, kullanilan[0] + alt_bosluk));

    pdf::Belge b(hedef);
    FisCizimi cizim(v, firma, gen, ust_bosluk_mm);
    cizim.calistir(&b, boylar, true, *kelimeler);
    return b.bitir();
}

namespace {

Sonuclu<QString> uret(const QString& klasor, const QString& belge_no, bool yazdirma)
{
    // The movements are read while the sale is looked up (a store of its own: one store object is
    // not used by two threads at once); the balance is added up once the sale has named its account.
    std::promise<std::optional<QString>> kod_sozu;
    std::shared_future<std::optional<QString>> kod = kod_sozu.get_future().share();
    auto bakiye_isi = std::async(std::launch::async, [klasor, kod] {
        double b = 0;
        (void)depo::ac(klasor)->alanlari_oku(depo::Tur::Hareket, bakiye_alanlari(), [&](const depo::AlanListesi& l) {
            if (const std::optional<QString> k = kod.get())
                b = bakiye(l, *k);
        });
        return b;
    });
    Sonuclu<FisVerisi> okunan;
    try {
        okunan = fis_verisi_oku(klasor, belge_no);
    } catch (...) {
        kod_sozu.set_value(std::nullopt); // the balance's thread is not left waiting
        throw;
    }
    FisVerisi& v = okunan.deger;
    kod_sozu.set_value(okunan.ok() ? std::optional<QString>(v.cari_kodu) : std::nullopt);
    v.bakiye = bakiye_isi.get();
    if (!okunan.ok())
        return {okunan.sonuc, {}};
    // The top margin of the settings holds for the printed slip as for the viewed one; the preview
    // offset only moves the viewed slip.
    double ust = settings::get_setting_number(QStringLiteral("fis.ust_bosluk_mm"), 3.0);
    if (!std::isfinite(ust) || money::sifir_mi(ust))
        ust = 3.0;
    ust = std::max(0.0, ust);
    if (!yazdirma) {
        const double ek = settings::get_setting_number(QStringLiteral("fis.preview_ust_offset_mm"), 0.0);
        if (std::isfinite(ek))
            ust += ek;
        ust = std::max(0.0, ust);
    }
    const QString yol = fis_yolu(klasor, belge_no, yazdirma);
    if (IslemSonucu s = fis_ciz(v, yol, ust); !s.ok())
        return {std::move(s), {}};
    return Sonuclu<QString>::tamam(yol);
}

} // namespace

Sonuclu<QString> _pdf_path_resolver(const QString& veri_klasoru, const QString& belge_no, const QString&)
{
    return uret(veri_klasoru, belge_no, false);
}

Sonuclu<QString> _pdf_print_path_resolver(const QString& veri_klasoru, const QString& belge_no, const QString&)
{
    return uret(veri_klasoru, belge_no, true);
}

} // namespace satis
