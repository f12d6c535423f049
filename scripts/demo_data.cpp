// Demo data generator: realistic data sets of a print shop for the demo folder and the benchmarks.
//   mizanor_demo_data --size S|M|L --out FOLDER [--stok N] [--seed K]
// S: 200 accounts, 2,000 movements; M: 500 accounts, 50,000 movements, 15,000 sales;
// L: 2,000 accounts, 200,000 movements, 50,000 sales.
#include "accounts/kasa_hareketi.h"
#include "common/json_file.h"
#include "common/money.h"
#include "common/sayi_yereli.h"
#include "stock/fiyat_hesabi.h"
#include "stock/stok_anahtarlari.h"
#include "stock/stok_deposu.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const ADLAR[] = {"Ahmet",   "Mehmet", "Ayşe",    "Fatma", "Mustafa", "Emine", "Ali",    "Hatice",
                             "Hüseyin", "Zeynep", "İbrahim", "Elif",  "Osman",   "Şule",  "Çağlar", "Gülşen",
                             "Ömer",    "Özge",   "Yusuf",   "Büşra", "Kemal",   "Derya", "Serkan", "Ebru"};
const char* const SOYADLAR[] = {"Yılmaz", "Kaya",    "Demir",  "Şahin",  "Çelik", "Yıldız",  "Yıldırım", "Öztürk",
                                "Aydın",  "Özdemir", "Arslan", "Doğan",  "Kılıç", "Aslan",   "Çetin",    "Kara",
                                "Koç",    "Kurt",    "Özkan",  "Şimşek", "Polat", "Erdoğan", "Güneş",    "Aksoy"};
const char* const FIRMALAR[] = {"Reklam Ajansı", "Matbaacılık", "Kırtasiye",    "Yayıncılık",       "Ambalaj San. Tic.",
                                "Organizasyon",  "Eczanesi",    "Lokantası",    "Eğitim Kurumları", "İnşaat Ltd. Şti.",
                                "Otomotiv",      "Mobilya",     "Tekstil A.Ş.", "Gıda Pazarlama",   "Emlak Ofisi"};
const char* const ILLER[] = {"İstanbul", "Ankara", "İzmir", "Bursa", "Konya", "Eskişehir", "Kayseri", "Muğla"};
const char* const ISLER[] = {"Kartvizit baskısı", "Broşür baskısı", "Afiş tasarımı", "Katalog",      "Davetiye",
                             "Etiket baskısı",    "Kaşe",           "Branda baskı",  "Menü baskısı", "Antetli kağıt",
                             "Zarf baskısı",      "Makbuz cilt",    "Dergi baskısı", "Roll-up",      "Sticker"};
// Entries pair by index with BIRIMLER, so both arrays keep the same length (14) and order: index 3
// is "Klişe" sold by "cm2", index 9 "Branda m2" by "metre". Insert or remove in both at the same
// place.
const char* const STOKLAR[] = {"Grafik Çalışma",  "Film",           "Dijital Baskı",       "Klişe",
                               "Matbaa Baskısı",  "Kağıt / Karton", "Kartvizit 1000 Adet", "A4 Fotokopi Kağıdı",
                               "Kaşe Otomatik",   "Branda m2",      "Vinil Etiket",        "Zarf Diplomat",
                               "Amerikan Servis", "Bloknot A5"};
const char* const BIRIMLER[] = {"Adet",  "Adet", "Adet",  "cm2",  "Adet",  "Adet",  "Adet",
                                "paket", "Adet", "metre", "Adet", "paket", "paket", "Adet"};

// One generator feeds accounts, sales, collections and stock cards in turn, so a seed fixes the
// whole data set. One extra draw anywhere shifts every value drawn after it.
// std::uniform_int_distribution is not fixed by the standard, so the same seed can give other data
// with another standard library.
std::mt19937 rng;
// Both ends are included and a must not exceed b: rnd(0, 2) > 0 holds in two of three draws,
// rnd(0, 3) == 0 in one of four.
int rnd(int a, int b)
{
    return std::uniform_int_distribution<int>(a, b)(rng);
}
// The array is taken by reference so that its length comes from the type; a pointer parameter
// would lose it. Lists can grow without a count to update, but a new length changes which entry a
// given seed picks.
template <size_t N> const char* sec(const char* const (&a)[N])
{
    return a[rnd(0, int(N) - 1)];
}

// Padded to five digits: kod(7) is "CARI00007". main numbers accounts from 1, so account i sits at
// index i - 1 of its list.
std::string kod(int n)
{
    char b[32];
    std::snprintf(b, sizeof b, "CARI%05d", n);
    return b;
}

// Amounts in borc and alacak are stored as text, while the totals of a sale record stay numbers;
// this is the step between the two.
std::string tl(double v)
{
    return money::para_metni_yuvarla_cift(v, true).toStdString();
}

std::string tarih(const QDateTime& t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toStdString();
}

// std::nearbyint follows the current rounding mode, by default half to even: 0.125 becomes 12.5,
// then 12, so 0.12 and not 0.13.
double yuvarla(double v)
{
    return std::nearbyint(v * 100.0) / 100.0;
}

// Writes an array element by element, exactly as dump(4) of the whole array would.
void liste_yaz(const QString& yol, const std::vector<Json>& liste)
{
    // The text grows in one string and goes to the file in one write. The 400 bytes an element
    // only save reallocations; longer elements still fit.
    std::string out;
    out.reserve(liste.size() * 400);
    if (liste.empty()) {
        out = "[]";
    } else {
        out = "[\n";
        for (size_t i = 0; i < liste.size(); ++i) {
            // Each element is dumped as if it stood at the left margin, so the array's own four
            // spaces are added before it and after every line break inside it. JSON strings hold
            // line breaks escaped, so a raw '\n' here is layout and no value is changed.
            const std::string e = json_file::dump(liste[i], 4);
            out += "    ";
            for (char c : e) {
                out += c;
                if (c == '\n')
                    out += "    ";
            }
            out += i + 1 < liste.size() ? ",\n" : "\n";
        }
        out += "]";
    }
    QFile f(yol);
    // A failed open or write ends the program with status 1, so a calling script does not go on
    // with half a data folder.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out.data(), qint64(out.size())) < 0) {
        std::fprintf(stderr, "Yazılamadı: %s\n", qPrintable(yol));
        std::exit(1);
    }
}

// A stock card as the stock cards window would save it: its panel filled with plausible counts and
// prices (some options ticked), its price computed from that panel, the record in the writer's form.
// The stored price is then what the window shows for the card.
struct DemoKart
{
    stok::Satir satir;
    Json kayit; // code, name and details for the writer
};

DemoKart stok_karti(int i)
{
    namespace D = stok::detay;
    // The name list is walked in a circle. The first 14 cards keep the plain names; later ones get
    // their index to stay distinct: i = 14 is "Grafik Çalışma 14" with code STK00015, as codes
    // count from 1.
    const int k = i % int(std::size(STOKLAR));
    const std::string ad = i < int(std::size(STOKLAR)) ? STOKLAR[k] : std::string(STOKLAR[k]) + " " + std::to_string(i);
    const QString qad = QString::fromStdString(ad);
    const int ondalik = stok::varsayilan_ondalik(qad);
    // Typed prices as a user types them: "12,50". Pieces priced in kuruş (three decimals, counted in
    // hundreds) take whole numbers with the kuruş box ticked: 135 is 0,135 TL a piece.
    const bool kurus = ondalik == 3 && stok::panel_alanlari(qad).contains(QString::fromUtf8(D::Adet));
    // In kuruş mode the two limits are ignored and a whole number from 1 to 999 is given.
    // Otherwise fiyat(1, 400) lies between "1,00" and "400,99", because the part after the comma
    // is drawn on its own.
    auto fiyat = [&](int alt, int ust) {
        if (kurus)
            return QString::number(rnd(1, 999));
        char t[32];
        std::snprintf(t, sizeof t, "%d,%02d", rnd(alt, ust), rnd(0, 99));
        return QString::fromLatin1(t);
    };
    // Fields that hold a count and not a price. They get 1 to 4, or 100 to 2000 in steps of 100 in
    // kuruş mode; every other panel field gets a price.
    const QStringList sayimlar = {QString::fromUtf8(D::Adet), QString::fromUtf8(D::RenkAdedi),
                                  QString::fromUtf8(D::Miktar), QString::fromUtf8(D::BaskiKalipAdedi)};
    stok::PanelDegerleri p;
    p.kurus = kurus;
    for (const QString& alan : stok::panel_alanlari(qad))
        p.alan[alan] = sayimlar.contains(alan) ? QString::number(kurus ? rnd(1, 20) * 100 : rnd(1, 4)) : fiyat(1, 400);
    const QStringList secenekler = stok::panel_secenekleri(qad);
    for (int j = 0; j < secenekler.size(); ++j) {
        // An option can also be a panel field that already has its value; that value is kept, and
        // no number is drawn for it.
        if (!p.alan.contains(secenekler[j]))
            p.alan[secenekler[j]] = fiyat(1, 60);
        // The first option is ticked without a draw, so a card with options has at least one on.
        // Each further one is ticked one time in three.
        if (j == 0 || rnd(0, 2) == 0)
            p.secili.insert(secenekler[j]);
    }
    const Json detay = stok::detaylari_topla(qad, p);

    char kod[32];
    std::snprintf(kod, sizeof kod, "STK%05d", i + 1);
    // Built digit by digit as text, so leading zeros survive and no integer type has to hold 13
    // digits.
    std::string barkod;
    for (int d = 0; d < 13; ++d)
        barkod += char('0' + rnd(0, 9));
    DemoKart c;
    c.satir.kod = QString::fromLatin1(kod);
    c.satir.ad = qad;
    c.satir.birim = QString::fromUtf8(BIRIMLER[k]);
    c.satir.barkod = QString::fromStdString(barkod);
    // The price is worked out from the collected details loaded back, not from p, so it rests on
    // the same data that goes into the record. The details must therefore be collected first.
    c.satir.fiyat = stok::kart_fiyati_metni(qad, stok::detaylari_yukle(qad, detay, {}), {}, false);
    c.kayit = Json::object();
    c.kayit["stok_kodu"] = kod;
    c.kayit["stok_adi"] = ad;
    c.kayit["fiyat_detaylari"] = detay;
    c.kayit["ek_maddeler"] = Json::array();
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    sayi_yereli::c_yerelini_kur();
    QString boyut = QStringLiteral("S"), hedef;
    int stok = 60;
    unsigned tohum = 20261218;
    const QStringList a = app.arguments();
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == QLatin1String("--size"))
            boyut = a[i + 1].toUpper();
        else if (a[i] == QLatin1String("--out"))
            hedef = a[i + 1];
        else if (a[i] == QLatin1String("--stok"))
            stok = a[i + 1].toInt();
        else if (a[i] == QLatin1String("--seed"))
            tohum = a[i + 1].toUInt();
    }
    if (hedef.isEmpty()) {
        std::fprintf(stderr, "Kullanım: mizanor_demo_data --size S|M|L --out KLASÖR [--stok N]\n");
        return 2;
    }
    rng.seed(tohum);
    int hesap = 200, hareket = 2000, satis = 800;
    if (boyut == QLatin1String("M")) {
        hesap = 500, hareket = 50000, satis = 15000;
    } else if (boyut == QLatin1String("L")) {
        hesap = 2000, hareket = 200000, satis = 50000;
    }
    QDir().mkpath(hedef);

    std::vector<Json> hesaplar;
    for (int i = 1; i <= hesap; ++i) {
        Json h = Json::object();
        const bool firma = rnd(0, 2) > 0;
        const std::string kisi = std::string(sec(ADLAR)) + " " + sec(SOYADLAR);
        h["cari_kodu"] = kod(i);
        h["unvan"] = firma ? std::string(sec(SOYADLAR)) + " " + sec(FIRMALAR) : kisi;
        h["musteri_grubu"] = rnd(0, 3) == 0 ? "Nakit" : "Cari Hesap";
        h["yetkili_kisi"] = firma ? kisi : "";
        h["telefon"] = "0" + std::to_string(rnd(212, 488)) + " " + std::to_string(rnd(200, 999)) + " " +
                       std::to_string(rnd(10, 99)) + " " + std::to_string(rnd(10, 99));
        h["cep_telefonu"] = "05" + std::to_string(rnd(30, 59)) + " " + std::to_string(rnd(100, 999)) + " " +
                            std::to_string(rnd(1000, 9999));
        h["e_posta"] = rnd(0, 1) ? "iletisim" + std::to_string(i) + "@ornek.com.tr" : "";
        h["web_site"] = "";
        h["vergi_dairesi"] = firma ? std::string(sec(ILLER)) + " V.D." : "";
        h["vergi_no"] = firma ? std::to_string(rnd(100000000, 999999999)) + std::to_string(rnd(0, 9)) : "";
        h["adres"] = std::string("Cumhuriyet Mah. ") + std::to_string(rnd(1, 300)) +
                     ". Sok. No:" + std::to_string(rnd(1, 80)) + " " + sec(ILLER);
        h["aciklama"] = "";
        // Customers on account have a term (0, 15, 30, 45 or 60 days, by their number, so the other
        // values stay as they were); cash customers pay on the day.
        if (h["musteri_grubu"] == "Cari Hesap")
            h["vade_gun"] = std::to_string(i % 5 * 15);
        hesaplar.push_back(std::move(h));
    }

    // Sales first; each sale posts its debit and, often, a paid part. Free collections fill the rest.
    const QDateTime bas = QDateTime(QDate(2021, 1, 4), QTime(9, 0));
    const qint64 aralik = bas.secsTo(QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
    std::vector<Json> satislar, hareketler;
    std::vector<double> bakiye(size_t(hesap) + 1, 0.0);
    int tahsilat_no = 0;
    for (int s = 0; s < satis && int(hareketler.size()) < hareket; ++s) {
        const int h = rnd(1, hesap);
        const Json& hesapj = hesaplar[size_t(h - 1)];
        const QDateTime t = bas.addSecs(qint64(double(aralik) * s / std::max(1, satis)) + rnd(0, 3000));
        char bn[32];
        std::snprintf(bn, sizeof bn, "SN%06d", s + 1);
        Json satirlar = Json::array();
        double toplam = 0, kdv_toplam = 0;
        int adet = 0;
        for (int l = 0, n = rnd(1, 4); l < n; ++l) {
            const int k = rnd(0, int(std::size(STOKLAR)) - 1);
            const double fiyat = rnd(500, 250000) / 100.0;
            const int miktar = rnd(1, 20);
            const int kdv = rnd(0, 1) ? 20 : 10;
            const double tutar = yuvarla(fiyat * miktar);
            const double kdv_t = yuvarla(tutar * kdv / 100.0);
            Json sat = Json::object();
            sat["stok_kodu"] = "STK" + std::to_string(10000 + k + 1).substr(1);
            sat["stok_adi"] = STOKLAR[k];
            sat["birim"] = "Adet";
            sat["fiyat"] = fiyat;
            sat["en"] = 0.0;
            sat["boy"] = 0.0;
            sat["miktar"] = double(miktar);
            sat["kdv"] = kdv;
            sat["kdv_durumu"] = "KDV Hariç";
            sat["tutar"] = tutar;
            satirlar.push_back(std::move(sat));
            toplam += tutar;
            kdv_toplam += kdv_t;
            adet += miktar;
        }
        const double genel = yuvarla(toplam + kdv_toplam);
        const int pay = rnd(0, 3);
        const double odenen = pay == 0 ? 0.0 : pay == 3 ? genel : yuvarla(genel * rnd(10, 90) / 100.0);
        const char* odeme = odenen > 0 ? (rnd(0, 2) ? "Nakit" : "Kredi Kartı") : "Nakit";
        const std::string is = sec(ISLER);
        Json kayit = Json::object();
        kayit["cari_kodu"] = hesapj["cari_kodu"];
        kayit["unvan"] = hesapj["unvan"];
        kayit["musteri_grubu"] = hesapj["musteri_grubu"];
        kayit["tarih"] = tarih(t);
        kayit["belge_no"] = bn;
        kayit["aciklama"] = is;
        kayit["odeme_sekli"] = odeme;
        kayit["satirlar"] = satirlar;
        kayit["toplam"] = toplam;
        kayit["kdv_tutari"] = kdv_toplam;
        kayit["genel_toplam"] = genel;
        kayit["odenen"] = odenen;
        kayit["kalan_borc"] = yuvarla(genel - odenen);
        kayit["islem_tipi"] = "SATIŞ";
        kayit["adet"] = adet;
        kayit["borc"] = tl(genel);
        kayit["alacak"] = "0,00 TL";
        const int vade_gun = hesapj.contains("vade_gun") ? std::stoi(hesapj["vade_gun"].get<std::string>()) : 0;
        const std::string vade_tarihi = t.date().addDays(vade_gun).toString(QStringLiteral("dd.MM.yyyy")).toStdString();
        kayit["vade_tarihi"] = vade_tarihi;
        satislar.push_back(kayit);

        Json m = Json::object();
        m["cari_kodu"] = hesapj["cari_kodu"];
        m["unvan"] = hesapj["unvan"];
        m["tarih"] = tarih(t);
        m["islem_tipi"] = "SATIŞ";
        m["odeme_sekli"] = odeme;
        m["belge_no"] = bn;
        m["aciklama"] = is;
        m["borc"] = tl(genel);
        m["alacak"] = "0,00 TL";
        m["stok_adi"] = "";
        m["adet"] = adet;
        m["vade_tarihi"] = vade_tarihi;
        hareketler.push_back(std::move(m));
        bakiye[size_t(h)] += genel;
        if (odenen > 0) {
            Json p = Json::object();
            p["cari_kodu"] = hesapj["cari_kodu"];
            p["unvan"] = hesapj["unvan"];
            p["tarih"] = tarih(t);
            p["islem_tipi"] = "TAHSİLAT";
            p["odeme_sekli"] = odeme;
            p["belge_no"] = std::string("T-") + bn;
            p["aciklama"] = std::string("Satış (") + bn + ") ödemesi";
            p["borc"] = "0,00 TL";
            p["alacak"] = tl(odenen);
            p["stok_adi"] = "";
            p["adet"] = "";
            hareketler.push_back(std::move(p));
            bakiye[size_t(h)] -= odenen;
        }
    }
    // Collections of the collections window fill up to the movement count; they sit at the front.
    std::vector<Json> tahsilatlar;
    const char* const SEKILLER[] = {"Nakit", "Açık Hesap", "Kredi Kartı", "Banka Havalesi"};
    while (int(hareketler.size() + tahsilatlar.size()) < hareket) {
        const int h = rnd(1, hesap);
        const Json& hesapj = hesaplar[size_t(h - 1)];
        const QDateTime t = bas.addSecs(rnd(0, int(aralik)));
        char bn[32];
        std::snprintf(bn, sizeof bn, "T-%05d", ++tahsilat_no);
        const double tutar = rnd(1000, 300000) / 100.0;
        Json p = Json::object();
        p["cari_kodu"] = hesapj["cari_kodu"];
        p["unvan"] = hesapj["unvan"];
        p["grup"] = hesapj["musteri_grubu"];
        p["tarih"] = tarih(t);
        p["islem_tipi"] = "TAHSİLAT";
        p["odeme_sekli"] = sec(SEKILLER);
        p["belge_no"] = bn;
        p["aciklama"] = "Tahsilat";
        p["borc"] = "0,00 TL";
        p["alacak"] = tl(tutar);
        p["hesap_bakiye"] = yuvarla(bakiye[size_t(h)]);
        bakiye[size_t(h)] -= tutar;
        tahsilatlar.push_back(std::move(p));
    }
    std::vector<Json> hepsi(tahsilatlar.rbegin(), tahsilatlar.rend());
    for (auto& m : hareketler)
        hepsi.push_back(std::move(m));

    std::vector<stok::Satir> stok_satirlari;
    Json stok_kayitlari = Json::array();
    for (int i = 0; i < stok; ++i) {
        DemoKart c = stok_karti(i);
        stok_satirlari.push_back(std::move(c.satir));
        stok_kayitlari.push_back(std::move(c.kayit));
    }
    const Json stok_listesi = stok::kayitlari_olustur(stok_satirlari, std::move(stok_kayitlari), stok::Duzenlenen{});
    const std::vector<Json> stoklar(stok_listesi.begin(), stok_listesi.end());

    // Money put into or taken out of the till ("Kasa Hareketi"), oldest first as the window appends them.
    std::vector<QDateTime> kasa_zamanlari;
    for (int i = 0; i < hareket / 50; ++i)
        kasa_zamanlari.push_back(bas.addSecs(rnd(0, int(aralik))));
    std::sort(kasa_zamanlari.begin(), kasa_zamanlari.end());
    std::vector<Json> kasa_hareketleri;
    const char* const KASA_ACIKLAMALARI[] = {"Kırtasiye",     "Kargo",      "Çay ocağı",
                                             "Bankaya yatan", "Bozuk para", "Kağıt alımı"};
    for (const QDateTime& t : kasa_zamanlari) {
        kasa::KasaGirdisi g;
        g.tarih = t;
        g.yon = rnd(0, 3) == 0 ? kasa::Yon::Giris : kasa::Yon::Cikis;
        g.odeme_sekli = QString::fromUtf8(rnd(0, 4) == 0 ? "Banka Havalesi" : "Nakit");
        g.aciklama = QString::fromUtf8(sec(KASA_ACIKLAMALARI));
        g.tutar = rnd(500, 150000) / 100.0;
        kasa_hareketleri.push_back(
            kasa::kasa_kaydi(g, kasa::kasa_no_metni(qint64(kasa_hareketleri.size()) + 1), t.addSecs(5)));
    }

    const QDir d(hedef);
    liste_yaz(d.filePath(QStringLiteral("kasa_hareketleri.json")), kasa_hareketleri);
    liste_yaz(d.filePath(QStringLiteral("cari_hesaplar.json")), hesaplar);
    liste_yaz(d.filePath(QStringLiteral("cari_hareketler.json")), hepsi);
    liste_yaz(d.filePath(QStringLiteral("satis_kayitlari.json")), satislar);
    liste_yaz(d.filePath(QStringLiteral("stok_verileri.json")), stoklar);
    liste_yaz(d.filePath(QStringLiteral("tahsilat_kayitlari.json")), {});
    QFile c(d.filePath(QStringLiteral("belge_no_counter.txt")));
    if (c.open(QIODevice::WriteOnly | QIODevice::Truncate))
        c.write(QByteArray::number(int(satislar.size()) + 1));
    QFile tc(d.filePath(QStringLiteral("tahsilat_belge_no.txt")));
    if (tc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        tc.write(QByteArray::number(tahsilat_no + 1));
    std::printf("%d cari, %zu hareket, %zu satış, %zu stok kartı: %s\n", hesap, hepsi.size(), satislar.size(),
                stoklar.size(), qPrintable(hedef));
    return 0;
}
