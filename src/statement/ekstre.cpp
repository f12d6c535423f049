// Statement rows and summary. Amounts: JSON numbers unchanged, texts by the stored money reading;
// quantities and VAT rates are decimal numbers (a comma is a decimal comma) cut toward zero.
// Dates: the date part (before the first blank) decides whether a movement counts at all; the
// listing orders by the full date and time, a date without a readable time at the start of its day.
#include "statement/ekstre.h"
#include "accounts/son_secilen_cari.h"
#include "common/money.h"
#include "common/saat.h"
#include "common/text.h"
#include "statement/ekstre_anahtarlar.h"
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace ekstre {

namespace a = anahtar;
using Json = depo::Kayit;

// siralama_metni() indexes this table with the integer value of Siralama, so the texts must stay
// in the order of the enumerators.
const char* const SIRALAMALAR[3] = {"İşlem Sırasına Göre", "Tarihe Göre : [Büyükten Küçüğe]",
                                    "Tarihe Göre : [Küçükten Büyüğe]"};
const char* const ISLEM_TIPLERI[3] = {"ALIŞ", "SATIŞ", "TAHSİLAT"};
const char* const ODEME_SEKILLERI[4] = {"Nakit", "Açık Hesap", "Kredi Kartı", "Banka Havalesi"};

QString siralama_metni(Siralama s)
{
    return QString::fromUtf8(SIRALAMALAR[int(s)]);
}

QString tutar_metni(double v)
{
    return money::para_metni_yarimda_cifte(v);
}

// The amount is printed without its sign and the suffix carries it: -150 shows the text of 150
// with (B). Zero counts as non-negative and gets (A).
QString bakiye_metni(double v)
{
    return money::para_metni_yarimda_cifte(std::fabs(v)) + (v >= 0 ? QStringLiteral(" (A)") : QStringLiteral(" (B)"));
}

namespace {

// Present and neither null nor an empty text.
bool dolu(std::string_view ham)
{
    // A null data pointer stands for a field the record does not have, so it is tested before the
    // characters are looked at.
    if (!ham.data() || ham.empty() || ham == "null")
        return false;
    if (ham.front() == '"') {
        // The scan runs between the two quotes, and a text of blanks and tabs alone counts as
        // empty. Values that are not texts, a plain 0 among them, fall through to the final return
        // and count as filled.
        for (size_t i = 1; i + 1 < ham.size(); ++i)
            if (ham[i] != ' ' && ham[i] != '\t')
                return true;
        return false;
    }
    return true;
}

// A JSON number is taken as it is. A text goes through the strict money reading, and any other
// kind of value, like a missing field, gives 0.
double tutar_oku(std::string_view ham)
{
    if (!ham.data())
        return 0;
    double v = 0;
    if (depo::ham_sayi(ham, v))
        return v;
    if (ham.front() != '"')
        return 0;
    return money::tutar_oku_kati(QString::fromStdString(depo::ham_metin(ham)));
}

// The first of the raw values that is present and not empty.
std::string_view ilk_dolu(std::initializer_list<std::string_view> adaylar)
{
    // The order of the candidates is their priority. A stored 0 is filled and ends the search:
    // with borc 0 and tutar 150 the result is borc, and tutar is consulted only when borc is
    // absent, null or blank.
    for (std::string_view h : adaylar)
        if (dolu(h))
            return h;
    return {};
}

QString metin(std::string_view ham)
{
    return ham.data() ? QString::fromStdString(depo::ham_metin(ham)) : QString();
}

// Text after the first blank is ignored, so a damaged time does not cost the movement its day.
// Without a result here, the summary and the listing both skip the movement.
std::optional<QDate> tarih_kismi(const QString& tarih)
{
    const QString t = tarih.trimmed();
    const int bosluk = t.indexOf(QLatin1Char(' '));
    const auto d = text::tarih_oku(bosluk < 0 ? t : t.left(bosluk), true);
    if (!d)
        return std::nullopt;
    return d->date();
}

// Only rows with a readable date part are listed; one without a readable time ("07.12.2026",
// "07.12.2026 9") takes the start of its day, so it stays among the rows of its own day.
long long tam_anahtar(const QString& tarih, const std::optional<QDate>& gun)
{
    // Both branches build the moment in UTC, so keys from either one compare directly and no
    // daylight saving change can shift or reorder them.
    if (const auto t = text::tarih_oku(tarih, false))
        return QDateTime(t->date(), t->time(), Qt::UTC).toMSecsSinceEpoch();
    return gun ? QDateTime(*gun, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() : LLONG_MIN;
}

// A movement of the account as the report needs it.
struct Hareket
{
    QString tarih, belge_no, tip, odeme_sekli, aciklama;
    bool aciklama_var = false;
    double borc = 0, alacak = 0; // the summary's b and c
    double satis_borcu = 0;      // D of a sale row: borc, else tutar
    double tahsilat = 0;         // a collection row's amount: alacak, else tutar, else odeme_tutari
    // Empty when the date part cannot be read. The summary and the row selection test it before
    // they dereference it.
    std::optional<QDate> gun;
    // Invalid while no due date is known. satis_vadeleri() may still fill it from the sale record,
    // and only a valid date adds the suffix to the sale row.
    QDate vade;
};

// Returns the first usable value in the order of the keys, as a pointer into `satir` that is valid
// only while that object lives unchanged. With `sayisal`, miktar "0" and adet 5 give the 5. A null
// result means no key had a usable value.
const Json* ilk_deger(const Json& satir, std::initializer_list<const char*> anahtarlar, bool sayisal)
{
    for (const char* k : anahtarlar) {
        auto it = satir.find(k);
        if (it == satir.end() || it->is_null())
            continue;
        if (it->is_string()) {
            const QString s = QString::fromStdString(it->get<std::string>()).trimmed();
            if (s.isEmpty())
                continue;
            // A text is passed over as zero only when the money reading and the decimal reading
            // both give zero, so one that either of them can read still counts.
            if (sayisal && money::sifir_mi(money::tutar_oku_kati(*it)) && money::sifir_mi(ondalik_oku(*it)))
                continue;
        } else if (it->is_number() && money::sifir_mi(it->get<double>())) {
            continue;
        }
        return &*it;
    }
    return nullptr;
}

QString olcu_sayisi(double v)
{
    // Sizes within 0.00001 of a whole number lose their fraction: 120.000004 becomes "120", while
    // 2.5 becomes "2,5".
    if (std::fabs(v - std::round(v)) < 0.00001)
        return QString::number(static_cast<long long>(std::llround(v)));
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Codes and names may be stored as texts or as numbers, so a numeric code 1024 becomes "1024".
// Null, booleans, arrays and objects give an empty text.
QString json_metin(const Json* v)
{
    if (!v)
        return {};
    if (v->is_string())
        return QString::fromStdString(v->get<std::string>());
    if (v->is_number_integer())
        return QString::number(v->get<long long>());
    if (v->is_number())
        return QString::number(v->get<double>(), 'g', 15);
    return {};
}

struct SatisSatiri
{
    // Quantity, VAT rate in percent, unit price and line amount, then the two sizes. Price and
    // amount may be derived from each other and are rescaled to the booked debit before the rows
    // are written.
    double q = 0, r = 0, p = 0, a = 0, en = 0, boy = 0;
    QString kod, ad;
};

// Sale row, stock header and stock lines of one sale movement.
void satis_satirlari(const Hareket& h, const Json* satirlar, std::vector<Satir>& cikti)
{
    const double D = h.satis_borcu;
    std::vector<SatisSatiri> ss;
    if (satirlar && satirlar->is_array()) {
        for (const Json& j : *satirlar) {
            if (!j.is_object())
                continue;
            SatisSatiri s;
            // Cuts toward zero, so a quantity of "2,75" counts as 2 in all the arithmetic below,
            // not just in the cell.
            auto kesir = [](const Json* v) { return v ? std::trunc(ondalik_oku(*v)) : 0.0; };
            auto para = [](const Json* v) { return v ? money::tutar_oku_kati(*v) : 0.0; };
            s.q = kesir(ilk_deger(j, {a::miktar, a::adet}, true));
            s.r = kesir(ilk_deger(j, {a::kdv_orani, a::kdv}, true));
            s.p = para(ilk_deger(j, {a::fiyat, a::birim_fiyat, a::birim_fiyati}, true));
            s.a = para(ilk_deger(j, {a::tutar, a::satir_tutari, a::toplam}, true));
            s.kod = json_metin(ilk_deger(j, {a::stok_kodu, a::kod}, false));
            s.ad = json_metin(ilk_deger(j, {a::stok_adi, a::ad}, false));
            // The sizes have one key each and need no fallback. A missing or unreadable one
            // becomes 0, which leaves the size cell blank further down.
            auto en_it = j.find(a::en), boy_it = j.find(a::boy);
            s.en = en_it != j.end() ? ondalik_oku(*en_it) : 0;
            s.boy = boy_it != j.end() ? ondalik_oku(*boy_it) : 0;
            // A missing amount is filled from price and quantity (50 x 3 gives 150), and a missing
            // price from amount and quantity. A line with neither keeps zeros and can still get a
            // share of the debit below.
            if (money::sifir_mi(s.a) && s.p > 0 && s.q > 0)
                s.a = s.p * s.q;
            if (money::sifir_mi(s.p) && s.q > 0 && s.a > 0)
                s.p = s.a / s.q;
            ss.push_back(s);
        }
    }
    // S is the sum of the line amounts, Q the sum of the positive quantities. Together with the
    // booked debit D they decide whether the lines are scaled, shared out or left alone.
    double S = 0, Q = 0;
    for (const SatisSatiri& s : ss) {
        S += s.a;
        if (s.q > 0)
            Q += s.q;
    }
    if (D > 0 && S > 0 && std::fabs(D - S) > 0.01) {
        // The lines carry the VAT in proportion to their amounts.
        for (SatisSatiri& s : ss) {
            // Example: amounts 60 and 40 give S = 100. With D = 120 the factor is 1.2 and they
            // become 72 and 48; a quantity of 2 on the first line makes its unit price 36.
            // Differences up to 0.01 are treated as rounding and not scaled.
            s.a *= D / S;
            if (s.q > 0)
                s.p = s.a / s.q;
        }
        // Set only after the loop, because each line's factor divides by the old sum. From here on
        // the sale row shows exactly the booked debit.
        S = D;
    } else if (D > 0 && money::sifir_mi(S) && Q > 0) {
        // No line has an amount, so the debit is shared out by quantity: D = 90 over quantities 1
        // and 2 gives 30 and 60, with a unit price of 30 on both.
        for (SatisSatiri& s : ss) {
            s.a = D * s.q / Q;
            if (s.q > 0)
                s.p = s.a / s.q;
        }
        S = D;
    }
    // A sale whose record has no lines (or none with an amount) shows the debit it was booked with.
    if (money::sifir_mi(S))
        S = D;

    Satir satis;
    satis.tur = SatirTuru::Satis;
    satis.hucre[Tarih] = tarih_sutunu(h.tarih);
    satis.hucre[Saat] = saat_sutunu(h.tarih);
    satis.hucre[BelgeNo] = h.belge_no;
    satis.hucre[IslemTipi] = QString::fromUtf8(a::SATIS);
    satis.hucre[OdemeSekli] = h.odeme_sekli;
    satis.hucre[Borc] = tutar_metni(S);
    // The default word and the due date suffix go into the cell alone. The row's own aciklama
    // field keeps the stored text, empty if it was empty.
    satis.hucre[Aciklama] = h.aciklama.isEmpty() ? QStringLiteral("Satış") : h.aciklama;
    if (h.vade.isValid())
        satis.hucre[Aciklama] += QStringLiteral("  ") + vade_eki(h.vade);
    satis.vade = h.vade;
    satis.tutar = S;
    satis.aciklama = h.aciklama;
    cikti.push_back(std::move(satis));

    // The stock block reuses the movement columns, so the headings sit in cells named for other
    // things: the stock code under Saat, the VAT rate under Borc. The stock lines below must fill
    // the same cells. The heading is written even when the sale has no lines.
    Satir baslik;
    baslik.tur = SatirTuru::StokBaslik;
    baslik.hucre[Saat] = QStringLiteral("Stok Kodu");
    baslik.hucre[BelgeNo] = QStringLiteral("Stok Adı");
    baslik.hucre[IslemTipi] = QStringLiteral("En x Boy");
    baslik.hucre[OdemeSekli] = QStringLiteral("Miktar");
    baslik.hucre[Borc] = QStringLiteral("Kdv");
    baslik.hucre[Alacak] = QStringLiteral("Birim Fiyat");
    cikti.push_back(std::move(baslik));

    for (const SatisSatiri& s : ss) {
        // The price is shown without VAT. If amount / quantity matches the price within 0.01, the
        // price is taken to include VAT: amount 120, quantity 1, price 120 and rate 20 give 120 /
        // 1.2 = 100. If they differ, as with price 100 and amount 120, the price is shown as it
        // stands.
        double n = s.p;
        if (s.r > 0 && s.q > 0 && std::fabs(s.a / s.q - s.p) < 0.01)
            n = s.a / (1 + s.r / 100) / s.q;
        Satir st;
        st.tur = SatirTuru::StokSatiri;
        st.stok_kodu = s.kod;
        st.stok_adi = s.ad;
        st.olcu = s.en > 0 && s.boy > 0 ? olcu_sayisi(s.en) + QStringLiteral(" x ") + olcu_sayisi(s.boy) : QString();
        // Quantity and rate were already cut to whole numbers when read, so these casts drop no
        // fraction.
        st.miktar = static_cast<long long>(s.q);
        st.kdv = static_cast<long long>(s.r);
        st.birim_fiyat = n;
        st.tutar = s.a;
        st.hucre[Saat] = st.stok_kodu;
        st.hucre[BelgeNo] = st.stok_adi;
        st.hucre[IslemTipi] = st.olcu;
        st.hucre[OdemeSekli] = QString::number(st.miktar);
        st.hucre[Borc] = s.r > 0 ? QStringLiteral("%") + QString::number(st.kdv) : QString();
        st.hucre[Alacak] = tutar_metni(n);
        cikti.push_back(std::move(st));
    }
}

} // namespace

// Every comma becomes a dot before the plain number reading, so "12,5" gives 12.5. Text that
// cannot be read and values that are neither number nor text give 0; callers cannot tell that from
// a stored zero.
double ondalik_oku(const Json& v)
{
    if (v.is_number())
        return v.get<double>();
    if (!v.is_string())
        return 0;
    QString s = QString::fromStdString(v.get<std::string>()).trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return money::duz_sayi_oku(s).value_or(0.0);
}

bool aciklama_icerir(const QString& metin, const QString& aranan)
{
    const QString ar = aranan.trimmed();
    // A blank search text matches every description, so switching the filter on without typing
    // anything hides no rows.
    if (ar.isEmpty())
        return true;
    return text::tr_iceriyor(metin, ar);
}

// Pads day and month to two digits: "7.3.2026 14:05" gives "07.03.2026". The year is kept as
// written, and a date part that is not three whole numbers is returned unchanged.
QString tarih_sutunu(const QString& tarih)
{
    const int b = tarih.indexOf(QLatin1Char(' '));
    const QString gun = b < 0 ? tarih : tarih.left(b);
    const QStringList p = gun.split(QLatin1Char('.'));
    if (p.size() == 3) {
        bool o1, o2, o3;
        const int g = p[0].toInt(&o1), ay = p[1].toInt(&o2);
        p[2].toInt(&o3);
        if (o1 && o2 && o3)
            return QStringLiteral("%1.%2.%3")
                .arg(g, 2, 10, QLatin1Char('0'))
                .arg(ay, 2, 10, QLatin1Char('0'))
                .arg(p[2]);
    }
    return gun;
}

QString saat_sutunu(const QString& tarih)
{
    const int b = tarih.indexOf(QLatin1Char(' '));
    QString saat = b < 0 ? tarih : tarih.mid(b + 1);
    // Trailing colons go first, since they would leave an empty last piece and fail the number
    // check: "14:05:" becomes "14:05".
    while (saat.endsWith(QLatin1Char(':')))
        saat.chop(1);
    const QStringList p = saat.split(QLatin1Char(':'));
    if (p.size() >= 2) {
        bool ok = true;
        // Every piece must be a number, the seconds included, although only hour and minute are
        // printed: "9:5:30" gives "09:05". Anything else is returned as the text stands.
        for (const QString& x : p) {
            bool o = false;
            x.toInt(&o);
            ok = ok && o;
        }
        if (ok)
            return QStringLiteral("%1:%2")
                .arg(p[0].toInt(), 2, 10, QLatin1Char('0'))
                .arg(p[1].toInt(), 2, 10, QLatin1Char('0'));
    }
    return saat;
}

QString vade_eki(const QDate& vade)
{
    return QStringLiteral("Vade: ") + vade::tarih_metni(vade);
}

QString yaslandirma_basligi(const Ozet& o)
{
    return QStringLiteral("VADE DAĞILIMI (%1 itibarıyla)").arg(vade::tarih_metni(o.yas_gunu));
}

bool yaslandirma_var(const Ozet& o)
{
    // The amounts are whole numbers, so comparing with zero is exact. One non-zero bucket or
    // advance is enough, but without a valid reference day there is nothing to show.
    bool var = o.yas.avans != 0;
    for (long long d : o.yas.dilim)
        var = var || d != 0;
    return o.yas_gunu.isValid() && var;
}

std::vector<YasHucresi> yaslandirma_hucreleri(const Ozet& o, bool kisa)
{
    // The order here is the display order. The cell for unreadable dates appears only when it
    // holds something, so callers get six or seven cells and must not rely on a fixed count.
    std::vector<YasHucresi> v;
    auto ekle = [&](const char* ad, long long kurus) { v.push_back({QString::fromUtf8(ad), kurus}); };
    ekle(kisa ? "Gelmemiş" : "Vadesi Gelmemiş", o.yas.dilim[vade::Gelmemis]);
    ekle("0-30", o.yas.dilim[vade::Gun0_30]);
    ekle("31-60", o.yas.dilim[vade::Gun31_60]);
    ekle("61-90", o.yas.dilim[vade::Gun61_90]);
    ekle("90+", o.yas.dilim[vade::Gun90_Ustu]);
    if (o.yas.dilim[vade::Okunamayan] != 0)
        ekle(kisa ? "Okunamayan" : "Tarihi Okunamayan", o.yas.dilim[vade::Okunamayan]);
    ekle("Avans", o.yas.avans);
    return v;
}

namespace {

// A sale movement without a due date of its own takes that of its sale record (the one the rows
// use: the last record of the number). The stored movements come first in `liste`, in the order
// of `yas`.
void satis_vadeleri(const depo::Liste& satislar, const std::unordered_map<std::string, size_t>& dizin,
                    std::vector<Hareket>& liste, std::vector<vade::Hareket>& yas)
{
    // The index pairs an entry of `yas` with the same movement in `liste`. Sales completed from
    // the sales file stand only at the end of `liste`, and the double bound keeps them out.
    for (size_t i = 0; i < yas.size() && i < liste.size(); ++i) {
        if (yas[i].tur != vade::Tur::Satis || yas[i].vade.isValid())
            continue;
        auto it = dizin.find(yas[i].belge_no);
        if (it == dizin.end())
            continue;
        satislar.tara(it->second, it->second + 1, [&](size_t, const depo::Satir& s) {
            // Both copies get the date: the one in `yas` feeds the ageing, the one in `liste` the
            // row's suffix. A due date that cannot be read leaves both as they were.
            if (const auto g = text::gun_oku(QString::fromStdString(s.metin(a::vade_tarihi))))
                yas[i].vade = liste[i].vade = *g;
            return true;
        });
    }
}

// The account's stored movements in file order, the same movements as the ageing reads them, and
// the trimmed numbers of its sale movements.
struct HesapHareketleri
{
    // Stored movements are pushed to both lists together, so equal indexes mean the same movement.
    // satis_vadeleri() depends on this.
    std::vector<Hareket> liste;
    std::vector<vade::Hareket> yas;
    std::unordered_set<std::string> satis_nolari;
};

HesapHareketleri hesap_hareketleri(const depo::Liste& hareketler, const std::string& kod8)
{
    const QString satis_tipi = QString::fromUtf8(a::SATIS);
    // The list is read in pieces side by side; each piece keeps the account's movements in order.
    struct Okunan
    {
        Hareket h;
        vade::Hareket yas;
    };
    // Each piece writes only to its own vector in `parcalar`, so the callbacks need no lock.
    const size_t parca = depo::parca_sayisi(hareketler.boyut(), 4096);
    std::vector<std::vector<Okunan>> parcalar(parca);
    depo::yan_yana_tara(hareketler, parca, [&](size_t p, size_t, const depo::Satir& e) {
        // Cheap test first; an escaped form needs the real reading.
        if (!e.icerebilir(kod8))
            return;
        // d[1..7] in the order vade::hareket_degerlerden reads them.
        std::string_view d[12];
        // The views arrive in the order of the keys, and the numeric indexes below depend on it. A
        // new key belongs at the end, with the array enlarged to match.
        e.alanlar({a::cari_kodu, a::islem_tipi, a::tarih, a::vade_tarihi, a::belge_no, a::kapatilan_belge, a::borc,
                   a::alacak, a::odeme_sekli, a::aciklama, a::tutar, a::odeme_tutari},
                  d);
        // The cheap test can also hit when the code occurs in another field, such as a
        // description, so the account field itself has to match exactly.
        if (depo::ham_metin(d[0]) != kod8)
            return;
        Okunan o;
        Hareket& h = o.h;
        h.tarih = metin(d[2]);
        h.belge_no = metin(d[4]);
        // Trimmed and upper-cased once here, so the later type comparisons can be plain equality.
        h.tip = text::tr_upper(metin(d[1]).trimmed());
        h.odeme_sekli = metin(d[8]);
        h.aciklama = metin(d[9]);
        h.aciklama_var = d[9].data() != nullptr;
        h.borc = tutar_oku(d[6]);
        h.alacak = tutar_oku(d[7]);
        // The summary uses borc and alacak as stored, whereas the rows use these two figures,
        // which fall back to other fields when the first is absent or blank.
        h.satis_borcu = tutar_oku(ilk_dolu({d[6], d[10]}));
        h.tahsilat = tutar_oku(ilk_dolu({d[7], d[10], d[11]}));
        h.gun = tarih_kismi(h.tarih);
        o.yas = vade::hareket_degerlerden(d + 1);
        h.vade = o.yas.vade;
        parcalar[p].push_back(std::move(o));
    });
    HesapHareketleri o;
    // Joining the pieces in their own order restores the file order, which the unsorted listing
    // shows and the stable sort keeps for equal dates.
    for (auto& parca_i : parcalar)
        for (Okunan& k : parca_i) {
            if (k.h.tip == satis_tipi)
                o.satis_nolari.insert(k.h.belge_no.trimmed().toStdString());
            o.yas.push_back(std::move(k.yas));
            o.liste.push_back(std::move(k.h));
        }
    return o;
}

// Sale records: the index by number (the last record of a number wins) and the account's sales
// that have no sale movement, added to `o` after the stored movements in the sales file's order.
// Every record has to be read for its number (a sale movement may name another account's record),
// so the records are read in pieces side by side and merged in file order.
std::unordered_map<std::string, size_t> satis_kayitlari(const depo::Liste& satislar, const std::string& kod8,
                                                        HesapHareketleri& o)
{
    const QString satis_tipi = QString::fromUtf8(a::SATIS);
    struct Bulunan
    {
        size_t sira;
        std::string no;
        bool bu_hesap;
    };
    const size_t parca_adedi = depo::parca_sayisi(satislar.boyut(), 4096);
    std::vector<std::vector<Bulunan>> parcalar(parca_adedi);
    depo::yan_yana_tara(satislar, parca_adedi, [&](size_t p, size_t i, const depo::Satir& e) {
        std::string_view d[2];
        e.alanlar({a::cari_kodu, a::belge_no}, d);
        const bool bu_hesap = depo::ham_metin(d[0]) == kod8;
        std::string no8 = text::anahtar_kirp(depo::ham_metin(d[1]));
        // Keeps the account's own records plus any record whose number one of its sale movements
        // uses. The set of numbers is complete by now and is only read while the pieces run.
        if (bu_hesap || o.satis_nolari.count(no8))
            parcalar[p].push_back({i, std::move(no8), bu_hesap});
    });
    std::unordered_map<std::string, size_t> satis_dizini;
    std::vector<size_t> tamamlanacak;
    for (const auto& parca : parcalar)
        for (const Bulunan& b : parca) {
            // Plain assignment lets a later record replace an earlier one: with the same number at
            // positions 3 and 9, the index ends at 9. This needs the pieces to be visited in file
            // order.
            satis_dizini[b.no] = b.sira;
            if (b.bu_hesap && !o.satis_nolari.count(b.no))
                tamamlanacak.push_back(b.sira);
        }
    for (size_t i : tamamlanacak)
        satislar.tara(i, i + 1, [&](size_t, const depo::Satir& e) {
            std::string_view d[8];
            e.alanlar({a::tarih, a::belge_no, a::odeme_sekli, a::aciklama, a::genel_toplam, a::toplam, a::toplam_tutar,
                       a::vade_tarihi},
                      d);
            Hareket h;
            h.tarih = metin(d[0]);
            h.belge_no = metin(d[1]).trimmed();
            h.tip = satis_tipi;
            h.odeme_sekli = metin(d[2]);
            h.aciklama_var = true;
            h.aciklama = d[3].data() ? metin(d[3]) : QStringLiteral("satış");
            double toplam = 0;
            // Takes the first of the three totals that is filled and not zero: with genel_toplam 0
            // and toplam 250 the sale is booked with 250. If none qualifies, the amount is zero.
            for (int t = 4; t < 7; ++t)
                if (dolu(d[t]) && !money::sifir_mi(toplam = tutar_oku(d[t])))
                    break;
            // Booked as stored money text, so the figure is the one a stored movement would carry.
            h.borc = h.satis_borcu = money::tutar_oku_kati(money::para_metni_yuvarla_cift(toplam));
            h.gun = tarih_kismi(h.tarih);
            h.vade = text::gun_oku(metin(d[7])).value_or(QDate());
            o.liste.push_back(std::move(h));
            // A later sale of the same number is not completed twice.
            return true;
        });
    return satis_dizini;
}

// The summary over every movement of the account between `bas` and `bit`; the row filters do not
// touch it.
void ozet_hesapla(const std::vector<Hareket>& liste, const Kriterler& k, const QDate& bas, const QDate& bit, Ozet& o)
{
    for (const Hareket& h : liste) {
        if (!h.gun)
            continue;
        // Movements before the range only feed the carried balance, as credit minus debit, and
        // those after it count nowhere. With the date filter off nothing is carried and every
        // movement with a readable day goes into the totals.
        if (k.tarih_acik && *h.gun < bas) {
            o.devreden += h.alacak - h.borc;
            continue;
        }
        if (k.tarih_acik && *h.gun > bit)
            continue;
        o.toplam_borc += h.borc;
        o.toplam_alacak += h.alacak;
    }
    // Example: carried -100, debit 300 and credit 250 give -100 + (250 - 300) = -150, so a
    // negative balance means more debit than credit.
    o.mevcut = o.devreden + (o.toplam_alacak - o.toplam_borc);
}

// The movements the rows show, in the order asked for.
std::vector<size_t> secilen_hareketler(const std::vector<Hareket>& liste, const Kriterler& k, const QDate& bas,
                                       const QDate& bit)
{
    const QString satis_tipi = QString::fromUtf8(a::SATIS);
    const QString tahsilat_tipi = QString::fromUtf8(a::TAHSILAT);
    const QString belge = k.belge_no.trimmed();
    const QString tip_filtresi = text::tr_upper(k.islem_tipi);
    std::vector<size_t> secilen;
    for (size_t i = 0; i < liste.size(); ++i) {
        const Hareket& h = liste[i];
        if (!h.gun)
            continue;
        if (k.tarih_acik && (*h.gun < bas || *h.gun > bit))
            continue;
        if (k.belge_acik && !belge.isEmpty() && !h.belge_no.contains(belge))
            continue;
        if (k.odeme_acik && h.odeme_sekli != k.odeme_sekli)
            continue;
        if (k.tip_acik && h.tip != tip_filtresi)
            continue;
        // Other movement types are never listed, even when the type filter asks for them, though
        // ozet_hesapla() still counts them. satirlari_yaz() relies on this: whatever is not a sale
        // it writes as a collection.
        if (h.tip != satis_tipi && h.tip != tahsilat_tipi)
            continue;
        if (k.aciklama_acik) {
            // The search runs over the description as the row shows it, default word included, so
            // searching for "Tahsilat" also finds collections stored without one. The due date
            // suffix is not searched.
            const QString gorunen = !h.aciklama.isEmpty() ? h.aciklama
                                    : h.tip == satis_tipi ? QStringLiteral("Satış")
                                                          : QStringLiteral("Tahsilat");
            if (!aciklama_icerir(gorunen, k.aciklama))
                continue;
        }
        secilen.push_back(i);
    }
    if (k.siralama != Siralama::IslemSirasi) {
        // Indexed by position in `liste`, not in `secilen`, so the comparison can use the sorted
        // indexes directly. Each date is parsed once instead of at every comparison.
        std::vector<long long> anahtar(liste.size(), LLONG_MIN);
        for (size_t i : secilen)
            anahtar[i] = tam_anahtar(liste[i].tarih, liste[i].gun);
        const bool azalan = k.siralama == Siralama::TarihAzalan;
        // The sort is stable and both comparisons are strict, so movements of the same moment keep
        // their file order in either direction.
        std::stable_sort(secilen.begin(), secilen.end(), [&](size_t x, size_t y) {
            return azalan ? anahtar[x] > anahtar[y] : anahtar[x] < anahtar[y];
        });
    }
    return secilen;
}

// The rows of the chosen movements: a sale with its lines from its record, a collection on one row.
void satirlari_yaz(const std::vector<Hareket>& liste, const std::vector<size_t>& secilen, const depo::Liste& satislar,
                   const std::unordered_map<std::string, size_t>& satis_dizini, std::vector<Satir>& cikti)
{
    const QString satis_tipi = QString::fromUtf8(a::SATIS);
    const QString tahsilat_tipi = QString::fromUtf8(a::TAHSILAT);
    for (size_t i : secilen) {
        const Hareket& h = liste[i];
        if (h.tip == satis_tipi) {
            Json satirlar;
            auto it = satis_dizini.find(h.belge_no.trimmed().toStdString());
            if (it != satis_dizini.end())
                satislar.tara(it->second, it->second + 1, [&](size_t, const depo::Satir& st) {
                    std::string_view ham;
                    st.alanlar({a::satirlar}, &ham);
                    // Only an array is parsed, and with exceptions turned off: broken JSON gives a
                    // discarded value that is not an array. The sale then appears without stock
                    // lines, showing its booked debit.
                    if (!ham.empty() && ham.front() == '[')
                        satirlar = Json::parse(ham.begin(), ham.end(), nullptr, false);
                    return true;
                });
            satis_satirlari(h, satirlar.is_array() ? &satirlar : nullptr, cikti);
        } else {
            Satir s;
            s.tur = SatirTuru::Tahsilat;
            s.hucre[Tarih] = tarih_sutunu(h.tarih);
            s.hucre[Saat] = saat_sutunu(h.tarih);
            s.hucre[BelgeNo] = h.belge_no;
            s.hucre[IslemTipi] = tahsilat_tipi;
            s.hucre[OdemeSekli] = h.odeme_sekli;
            s.hucre[Alacak] = tutar_metni(h.tahsilat);
            s.hucre[Aciklama] = h.aciklama.isEmpty() ? QStringLiteral("Tahsilat") : h.aciklama;
            s.tutar = h.tahsilat;
            s.aciklama = h.aciklama;
            cikti.push_back(std::move(s));
        }
    }
}

} // namespace

// The order of the steps matters. satis_kayitlari() needs the numbers of the sale movements,
// satis_vadeleri() needs its index, and the due dates must be in place before the ageing and the
// rows are made.
Rapor raporla(const depo::Liste& hareketler, const depo::Liste& satislar, const Hesap& hesap, const Kriterler& k)
{
    Rapor rapor;
    const std::string kod8 = hesap.kod.toStdString();
    HesapHareketleri o = hesap_hareketleri(hareketler, kod8);
    const std::unordered_map<std::string, size_t> satis_dizini = satis_kayitlari(satislar, kod8, o);
    satis_vadeleri(satislar, satis_dizini, o.liste, o.yas);
    // The ageing refers to the end of the chosen period, or to today when the date filter is off
    // or its end is invalid.
    rapor.ozet.yas_gunu = k.tarih_acik && k.bitis.isValid() ? k.bitis : saat::bugun();
    rapor.ozet.yas =
        vade::yaslandir(vade::acik_kalemler(o.yas, rapor.ozet.yas_gunu), rapor.ozet.yas_gunu, vade::Esas::Vade);

    // The range applies only when both ends are valid. Otherwise it opens to the years 1 to 9999,
    // so a half-filled range does not hide movements on one side.
    const QDate bas = k.baslangic.isValid() && k.bitis.isValid() ? k.baslangic : QDate(1, 1, 1);
    const QDate bit = k.baslangic.isValid() && k.bitis.isValid() ? k.bitis : QDate(9999, 12, 31);
    ozet_hesapla(o.liste, k, bas, bit, rapor.ozet);
    satirlari_yaz(o.liste, secilen_hareketler(o.liste, k, bas, bit), satislar, satis_dizini, rapor.satirlar);
    return rapor;
}

namespace {

class BosListe : public depo::Liste
{
  public:
    // Size zero and a scan that never calls back let the report run its normal path, giving no
    // rows and zero totals without special cases.
    size_t boyut() const override { return 0; }
    void tara(size_t, size_t, const std::function<bool(size_t, const depo::Satir&)>&) const override {}
};

} // namespace

Rapor raporla(const depo::Depo& depo, const Hesap& hesap, const Kriterler& k)
{
    // A list that cannot be read counts as empty.
    const BosListe bos;
    // Both results stay in local variables because the report reads through references into them.
    // Each list falls back on its own, so unreadable sales still leave the stored movements in the
    // report.
    const depo::ListeOkuma hareketler = depo.hareket_listesi();
    const depo::ListeOkuma satislar = depo.satis_listesi();
    return raporla(hareketler.ok() ? *hareketler.deger : bos, satislar.ok() ? *satislar.deger : bos, hesap, k);
}

Rapor raporla(const QString& klasor, const Hesap& hesap, const Kriterler& k)
{
    return raporla(*depo::ac(klasor), hesap, k);
}

std::vector<Gorunum> gorunumler(const std::vector<Satir>& satirlar)
{
    std::vector<Gorunum> g;
    g.reserve(satirlar.size());
    // Counts movements only, not rows, so the white and grey stripes alternate from one movement
    // to the next however many stock lines a sale has in between.
    int hareket_sirasi = 0;
    for (const Satir& s : satirlar) {
        Gorunum v;
        switch (s.tur) {
        case SatirTuru::Satis:
        case SatirTuru::Tahsilat:
            v.arka = hareket_sirasi++ % 2 == 0 ? QColor(0xff, 0xff, 0xff) : QColor(0xf7, 0xf7, 0xf7);
            v.yazi = s.tur == SatirTuru::Satis ? QColor(0x0b, 0x5e, 0xd7) : QColor(0xc1, 0x12, 0x1f);
            v.kalin = true;
            break;
        case SatirTuru::StokBaslik:
        case SatirTuru::StokSatiri:
            v.arka = QColor(0xc9, 0xf7, 0xf5);
            v.yazi = QColor(0, 0, 0);
            v.kalin = s.tur == SatirTuru::StokBaslik;
            break;
        }
        g.push_back(v);
    }
    return g;
}

QString grup_bul(const QString& klasor, const QString& kod)
{
    const Json liste = depo::ac(klasor)->hesaplar();
    // `var` tells a key that is missing or null from one that holds an empty text; the returned
    // text is empty in both cases.
    auto alan = [](const Json& j, const char* k, bool* var = nullptr) {
        auto it = j.find(k);
        if (var)
            *var = it != j.end() && !it->is_null();
        return it == j.end() ? QString() : json_metin(&*it);
    };
    for (const Json& h : liste) {
        bool var = false;
        QString c = alan(h, a::cari_kodu, &var);
        if (!var)
            c = alan(h, a::eski_cari_kodu);
        // Only the stored code is trimmed here, so the caller has to pass `kod` trimmed, as
        // hesap_sec() does.
        if (c.trimmed() != kod)
            continue;
        // The first group key that is present decides, even if its text is empty. The search also
        // ends at the first account with the code, so later duplicates are not consulted.
        for (const char* g : {a::musteri_grubu, a::eski_musteri_grubu, a::grubu}) {
            alan(h, g, &var);
            if (var)
                return alan(h, g);
        }
        return {};
    }
    return {};
}

Hesap hesap_sec(const QString& klasor, const QStringList& args)
{
    Hesap h;
    // Code, title and group are taken from the arguments only when all three are there; with
    // fewer, the last chosen account replaces them entirely.
    if (args.size() >= 3) {
        h.kod = args.at(0);
        h.unvan = args.at(1);
        h.grup = args.at(2);
    } else {
        const SonCari c = son_secilen_cariyi_oku(klasor);
        h.kod = c.cari_kodu;
        h.unvan = c.unvan;
        h.grup = c.grup;
    }
    // Applies to both sources. The code is trimmed for this lookup alone; the returned account
    // keeps it as it came.
    if (h.grup.isEmpty())
        h.grup = grup_bul(klasor, h.kod.trimmed());
    return h;
}

} // namespace ekstre
