// Cash report. Each piece of the movement file and of the cash movements file is classified side by
// side (not cash, before the range, after it, filtered out, listed); the carried-over sums and the
// totals are then added up in file order, so they are the same as in one pass.
#include "reports/kasa_raporu.h"
#include "accounts/cari_anahtarlar.h"
#include "common/belge_dosyasi.h"
#include "common/money.h"
#include "common/text.h"
#include "common/xlsx_hucre.h"
#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <xlsxwriter.h>

namespace rapor {

namespace {

const QString TAHSILAT = QStringLiteral("TAHSİLAT");
const QString ODEME = QStringLiteral("ÖDEME");
const QString KASA_CIKISI = QStringLiteral("KASA ÇIKIŞI");
const QString KASA_GIRISI = QStringLiteral("KASA GİRİŞİ");
const QString GIRIS = QStringLiteral("Giriş (+)");
const QString CIKIS = QStringLiteral("Çıkış (-)");

// Yok is the starting state and stays for movements that are not cash, lie after the range or are
// filtered out. Once goes into the carried-over sum, Satir into the table and the totals.
enum Tur : uint8_t { Yok, Once, Satir };

// The cash types, upper-cased; a movement of any other type is no cash movement.
enum Tip : uint8_t { TipYok, TipTahsilat, TipOdeme, TipKasaCikisi, TipKasaGirisi };

// One element as the classification leaves it; a listed one keeps the texts its row shows, made
// while the list is read in stored order (the rows are then put together in time order, and take
// these texts over without touching the list again).
struct Okunan
{
    Tur tur = Yok;
    uint8_t odeme = OdemeDiger;
    Tip tip = TipYok;
    bool saatli = false;
    double giris = 0, cikis = 0;
    long long an = 0;
    QString odeme_metni, kod, belge, aciklama;
};

// The filters and range of one report, as the classification of each list uses them.
struct Suzgec
{
    long long alt, ust;
    bool tip_hepsi, odeme_hepsi;
    QString tip_suzgeci, odeme_suzgeci;
};

// "dd.mm.yyyy" and "HH:MM:SS" of a moment yyyyMMddHHmmss.
void an_metni(long long an, char gun[10], char saat[8])
{
    const int sn = int(an % 100), dk = int(an / 100 % 100), sa = int(an / 10000 % 100);
    const int g = int(an / 1000000 % 100), a = int(an / 100000000 % 100), y = int(an / 10000000000LL);
    auto iki = [](char* p, int v) {
        p[0] = char('0' + v / 10);
        p[1] = char('0' + v % 10);
    };
    iki(gun, g);
    gun[2] = '.';
    iki(gun + 3, a);
    gun[5] = '.';
    iki(gun + 6, y / 100);
    iki(gun + 8, y % 100);
    iki(saat, sa);
    saat[2] = ':';
    iki(saat + 3, dk);
    saat[5] = ':';
    iki(saat + 6, sn);
}

// The fields read, in this order; the type first, so that a movement of another type costs one field.
enum Alan { AIslemTipi, ATarih, AAlacak, ABorc, AOdeme, AKod, ABelge, AAciklama, ALAN_SAYISI };

// The type of a cash movement; TipYok for every other movement.
Tip kasa_tipi(std::string_view ham)
{
    if (ham == "\"TAHSİLAT\"")
        return TipTahsilat;
    if (ham == "\"SATIŞ\"" || ham.data() == nullptr)
        return TipYok;
    const QString tip = text::tr_upper(ham_metin(ham));
    if (tip == TAHSILAT)
        return TipTahsilat;
    if (tip == ODEME)
        return TipOdeme;
    if (tip == KASA_CIKISI)
        return TipKasaCikisi;
    if (tip == KASA_GIRISI)
        return TipKasaGirisi;
    return TipYok;
}

// No movements: what a list that cannot be read gives.
class BosListe : public depo::AlanListesi
{
  public:
    size_t boyut() const override { return 0; }
    using AlanListesi::alanlar;
    void alanlar(size_t, std::string_view*, size_t) const override {}
    std::string_view ham(size_t) const override { return {}; }
    depo::Kayit kayit(size_t) const override { return depo::Kayit::object(); }
};

// The texts of the types, made per thread (rows of all threads sharing one text would have every
// thread count references on the same memory).
struct TipMetinleri
{
    QString m[5] = {QString(), QString(TAHSILAT.constData(), TAHSILAT.size()), QString(ODEME.constData(), ODEME.size()),
                    QString(KASA_CIKISI.constData(), KASA_CIKISI.size()),
                    QString(KASA_GIRISI.constData(), KASA_GIRISI.size())};
};

// A stored date as it is read in place: the ASCII text of a plain string, else the decoded text
// in `tampon`.
std::string_view tarih_gorunumu(std::string_view ham, QString& metin, QByteArray& tampon, bool& ascii)
{
    ascii = false;
    std::string_view t;
    if (ham.size() >= 2 && ham.front() == '"' && ham.find('\\') == std::string_view::npos) {
        t = ham.substr(1, ham.size() - 2);
        ascii = std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    if (ascii)
        return t;
    metin = ham_metin(ham);
    tampon = metin.toUtf8();
    return std::string_view(tampon.constData(), size_t(tampon.size()));
}

// Classifies every element of `liste` (not cash, before the range, listed) into `okunan`, piece
// by piece side by side.
void siniflandir(const depo::AlanListesi& liste, const Suzgec& sz, std::vector<Okunan>& okunan)
{
    const size_t n = liste.boyut();
    okunan.assign(n, Okunan{});
    const std::vector<Parca> p = parcalar(n);
    paralel::yan_yana(p.size(), [&](size_t pi) {
        const TipMetinleri tipler;
        MetinHavuzu odemeler, kodlar, aciklamalar;
        // Payment kinds repeat: whether one passes the filter and its footer class, by its raw bytes.
        std::unordered_map<std::string_view, std::pair<bool, uint8_t>> odeme_durumu;
        std::string_view d[ALAN_SAYISI];
        for (size_t j = p[pi].first; j < p[pi].second; ++j) {
            liste.alanlar(j, d, 1);
            const Tip tip = kasa_tipi(d[AIslemTipi]);
            if (tip == TipYok)
                continue;
            liste.alanlar(j, d);
            Okunan& o = okunan[j];
            o.tip = tip;
            o.giris = ham_tutar(d[AAlacak]);
            o.cikis = ham_tutar(d[ABorc]);
            const std::string_view odeme_ham = d[AOdeme].data() ? d[AOdeme] : std::string_view();
            auto od = odeme_durumu.find(odeme_ham);
            if (od == odeme_durumu.end()) {
                const QString katli = arama_katla(ham_metin(odeme_ham).trimmed());
                od = odeme_durumu
                         .emplace(odeme_ham, std::make_pair(sz.odeme_hepsi || katli == sz.odeme_suzgeci,
                                                            uint8_t(odeme_sinifi(katli))))
                         .first;
            }
            o.odeme = od->second.second;
            QString tarih;
            QByteArray tarih8;
            bool ascii = false;
            const std::string_view tarih_ham = tarih_gorunumu(d[ATarih], tarih, tarih8, ascii);
            o.an = text::tarih_ani(tarih_ham, &o.saatli);
            // The cash carried over is that of the chosen payment kind, as the rows are.
            if (!od->second.first)
                continue;
            if (o.an < sz.alt) {
                o.tur = Once;
                continue;
            }
            if (o.an > sz.ust)
                continue;
            if (!sz.tip_hepsi && arama_katla(tipler.m[o.tip]) != sz.tip_suzgeci)
                continue;
            o.tur = Satir;
            o.odeme_metni = odemeler.al(d[AOdeme]);
            o.kod = kodlar.al(d[AKod]);
            o.belge = ham_metin(d[ABelge]);
            o.aciklama = aciklamalar.al(d[AAciklama]);
        }
    });
}

// One listed element: which list, which element, and its moment.
struct Sira
{
    long long an;
    uint32_t liste, eleman;
    bool operator<(const Sira& b) const
    {
        return an != b.an ? an < b.an : liste != b.liste ? liste < b.liste : eleman < b.eleman;
    }
};

// The rows of the listed elements in `sira`'s order, made side by side into `tablo` (sized).
void satirlari_yap(const depo::AlanListesi* const listeler[2], std::vector<Okunan>* const okunan,
                   const std::vector<Sira>& sira, Tablo& tablo)
{
    const std::vector<Parca> p = parcalar(sira.size());
    paralel::yan_yana(p.size(), [&](size_t pi) {
        // Texts of their own for this piece (see TipMetinleri).
        const TipMetinleri tipler;
        const QString giris_metni(GIRIS.constData(), GIRIS.size()), cikis_metni(CIKIS.constData(), CIKIS.size());
        long long son_gun = -1;
        QString gun_metni;
        for (size_t k = p[pi].first; k < p[pi].second; ++k) {
            const Sira& s = sira[k];
            Okunan& o = okunan[s.liste][s.eleman];
            QString gun, saat;
            if (o.an == LLONG_MIN) {
                // Rare: the date is read again, shown as stored.
                std::string_view d[ALAN_SAYISI];
                listeler[s.liste]->alanlar(s.eleman, d);
                QString tarih;
                QByteArray tarih8;
                bool ascii = false;
                const std::string_view t = tarih_gorunumu(d[ATarih], tarih, tarih8, ascii);
                gun = ascii ? QString::fromLatin1(t.data(), int(t.size())) : tarih;
            } else {
                char g[10], sa[8];
                an_metni(o.an, g, sa);
                // The rows are in time order: one day's rows follow each other.
                if (o.an / 1000000 != son_gun) {
                    son_gun = o.an / 1000000;
                    gun_metni = QString::fromLatin1(g, 10);
                }
                gun = gun_metni;
                if (o.saatli)
                    saat = QString::fromLatin1(sa, 8);
            }
            const bool giris = o.giris > 0;
            // The row's own texts are handed over, not copied (a copy counts a reference).
            QStringList& satir = tablo[k];
            satir.reserve(KASA_SUTUN_SAYISI);
            auto koy = [&](QString&& m) {
                satir.append(QString());
                satir.last().swap(m);
            };
            koy(QString(gun));
            koy(std::move(saat));
            koy(QString(giris ? giris_metni : cikis_metni));
            koy(QString(tipler.m[o.tip]));
            koy(std::move(o.odeme_metni));
            koy(std::move(o.kod));
            koy(std::move(o.belge));
            koy(std::move(o.aciklama));
            koy(para_metni(giris ? o.giris : o.cikis));
        }
    });
}

} // namespace

OdemeSinifi odeme_sinifi(const QString& odeme_sekli)
{
    const QString k = arama_katla(odeme_sekli.trimmed());
    if (k == QLatin1String("nakit"))
        return OdemeNakit;
    if (k.contains(QLatin1String("kart")))
        return OdemeKart;
    if (k.contains(QLatin1String("havale")) || k.contains(QLatin1String("eft")))
        return OdemeHavale;
    return OdemeDiger;
}

std::optional<QDate> tarih_alani(const QString& metin)
{
    // A whole date without a time, read by the shared rule of stored dates.
    const QByteArray b = metin.trimmed().toUtf8();
    bool saatli = false;
    const long long an = text::tarih_ani(std::string_view(b.constData(), size_t(b.size())), &saatli);
    if (an == LLONG_MIN || saatli)
        return std::nullopt;
    const long long gun = an / 1000000;
    return QDate(int(gun / 10000), int(gun / 100 % 100), int(gun % 100));
}

// Must pack its parts exactly as kasa_ani does, since the two results are compared with each
// other.
static long long gun_anahtari(const QDate& d, int saat, int dakika, int saniye)
{
    return ((((d.year() * 100LL + d.month()) * 100 + d.day()) * 100 + saat) * 100 + dakika) * 100 + saniye;
}

QString bos_kriter_satiri()
{
    return QStringLiteral("RAPOR KRİTERLERİ: –");
}

KasaAltBilgi bos_alt_bilgi()
{
    // A fresh report has no rows and zero sums, so its footer has the same wording and number form
    // as a calculated one.
    KasaRaporu r;
    return r.alt_bilgi();
}

KasaAltBilgi KasaRaporu::alt_bilgi() const
{
    KasaAltBilgi a{QStringLiteral("Kayıt: ") + QString::number(tablo.size()),
                   QStringLiteral("Devreden: ") + money::para_metni_yuvarla_cift(devreden),
                   QStringLiteral("Giriş: ") + money::para_metni_yuvarla_cift(giris),
                   QStringLiteral("Çıkış: ") + money::para_metni_yuvarla_cift(cikis),
                   QStringLiteral("Kasa: ") + money::para_metni_yuvarla_cift(kasa)};
    const char* const adlar[ODEME_SINIF_SAYISI] = {"Nakit: ", "Kredi Kartı: ", "Havale: ", "Diğer: "};
    for (int i = 0; i < ODEME_SINIF_SAYISI; ++i)
        if (i != OdemeDiger || !money::sifir_mi(money::yuvarla_cift(odeme_net[i])))
            a.odeme_toplamlari << QString::fromUtf8(adlar[i]) + money::para_metni_yuvarla_cift(odeme_net[i]);
    return a;
}

const std::vector<std::string>& kasa_alanlari()
{
    namespace k = cari::anahtar;
    static const std::vector<std::string> a{k::islem_tipi,  k::tarih,     k::alacak,   k::borc,
                                            k::odeme_sekli, k::cari_kodu, k::belge_no, k::aciklama};
    return a;
}

KasaRaporu kasa_hesapla(const depo::AlanListesi& liste, const KasaKriteri& kr,
                        const depo::AlanListesi* kasa_hareketleri)
{
    KasaRaporu r;
    r.bitis = kr.bitis;
    const std::optional<QDate> bas = tarih_alani(kr.baslangic);
    std::optional<QDate> bit = tarih_alani(kr.bitis);
    if (bas && bit && *bit < *bas) {
        bit = bas;
        r.bitis = bas->toString(QStringLiteral("dd.MM.yyyy"));
        r.bitis_degisti = true;
    }
    Suzgec sz;
    sz.alt = bas ? gun_anahtari(*bas, 0, 0, 0) : LLONG_MIN;
    sz.ust = bit ? gun_anahtari(*bit, 23, 59, 59) : LLONG_MAX;
    const QString tip_secimi = kr.islem_tipi.trimmed().isEmpty() ? QStringLiteral("Tümü") : kr.islem_tipi.trimmed();
    sz.tip_suzgeci = arama_katla(tip_secimi);
    sz.tip_hepsi = sz.tip_suzgeci == QStringLiteral("tümü");
    sz.odeme_suzgeci = arama_katla(kr.odeme_sekli.trimmed());
    sz.odeme_hepsi = sz.odeme_suzgeci.isEmpty() || sz.odeme_suzgeci == QStringLiteral("tümü");

    std::vector<Okunan> okunan[2];
    const depo::AlanListesi* listeler[2] = {&liste, kasa_hareketleri};
    siniflandir(liste, sz, okunan[0]);
    if (kasa_hareketleri)
        siniflandir(*kasa_hareketleri, sz, okunan[1]);

    // The sums in file order, as one pass would add them.
    double devreden_giris = 0, devreden_cikis = 0;
    std::vector<Sira> sira;
    for (uint32_t li = 0; li < 2; ++li)
        for (size_t j = 0; j < okunan[li].size(); ++j) {
            const Okunan& o = okunan[li][j];
            if (o.tur == Once) {
                devreden_giris += o.giris;
                devreden_cikis += o.cikis;
            } else if (o.tur == Satir) {
                r.giris += o.giris;
                r.cikis += o.cikis;
                r.odeme_net[o.odeme] += o.giris - o.cikis;
                sira.push_back({o.an, li, uint32_t(j)});
            }
        }
    // Oldest first; one moment keeps file order (the movement file's before the cash file's).
    if (!std::is_sorted(sira.begin(), sira.end()))
        std::sort(sira.begin(), sira.end());
    r.tablo.resize(sira.size());
    satirlari_yap(listeler, okunan, sira, r.tablo);
    r.devreden = money::yuvarla_cift(devreden_giris - devreden_cikis);
    r.kasa = r.devreden + r.giris - r.cikis;

    QStringList parcalar_;
    parcalar_ << QStringLiteral("Tarih Aralığı ") + kr.baslangic + QStringLiteral(" - ") + r.bitis;
    if (kr.islem_tipi != QStringLiteral("Tümü"))
        parcalar_ << QStringLiteral("İşlem Tipi = ") + kr.islem_tipi;
    if (kr.odeme_sekli != QStringLiteral("Tümü"))
        parcalar_ << QStringLiteral("Ödeme Şekli = ") + kr.odeme_sekli;
    r.kriter_satiri = QStringLiteral("RAPOR KRİTERLERİ:  ") + parcalar_.join(QStringLiteral(",  "));
    return r;
}

KasaRaporu kasa_raporu(const QString& klasor, const KasaKriteri& kriter)
{
    const std::shared_ptr<depo::Depo> d = depo::ac(klasor);
    KasaRaporu r;
    bool okundu = false;
    // A damaged list counts as no movements, as a missing one does.
    auto kasa_ile = [&](const depo::AlanListesi* hareketler) {
        const IslemSonucu k = d->alanlari_oku(depo::Tur::Kasa, kasa_alanlari(), [&](const depo::AlanListesi& kasa) {
            r = kasa_hesapla(*hareketler, kriter, &kasa);
            okundu = true;
        });
        if (!k.ok()) {
            r = kasa_hesapla(*hareketler, kriter);
            okundu = true;
        }
    };
    (void)d->alanlari_oku(depo::Tur::Hareket, kasa_alanlari(), [&](const depo::AlanListesi& h) { kasa_ile(&h); });
    if (!okundu) {
        const BosListe bos;
        kasa_ile(&bos);
    }
    return r;
}

// Where each column begins. Every text is cut to end 4 points before the next column ("KASA
// ÇIKIŞI" and "Banka Havalesi" fit whole), so no text runs into its neighbour.
static const double KASA_X[KASA_SUTUN_SAYISI - 1] = {52, 102, 142, 180, 240, 308, 360, 410};

IslemSonucu kasa_pdf(const QString& hedef, const Tablo& tablo, const KasaAltBilgi& alt, const QString& firma,
                     const QDateTime& an, const QString& kriter)
{
    const pdf::YaziTipi f = rapor_fontu();
    pdf::Belge b(hedef);
    const double W = pdf::A4_GENISLIK, H = pdf::A4_YUKSEKLIK;
    // The table's right edge: 20 points (7 mm) in from the paper's edge, where every printer still
    // prints; the amounts at one point from the edge were lost in a printer's blank margin.
    const double R = W - 20;
    const double* x = KASA_X;
    const double aciklama_eni = R - x[KasaAciklama] - 24;
    const QString basliklar[KASA_SUTUN_SAYISI - 1] = {
        QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Hareket"), QStringLiteral("İşlem"),
        QStringLiteral("Ödeme"), QStringLiteral("Cari"), QStringLiteral("Belge"),   QStringLiteral("Açıklama")};
    double y = 0;
    auto bas = [&](bool ilk) {
        b.sayfa_ekle(W, H);
        y = sayfa_basi(b, f, {H - 50, 20, 15, 50, R}, firma, QStringLiteral("KASA HAREKET RAPORU"), an);
        if (ilk && !kriter.trimmed().isEmpty()) {
            for (const QString& s : pdf::kelime_sar(f, 9, kriter.simplified(), R - 50)) {
                y -= 12;
                b.yaz(50, y, s);
            }
            y -= 4;
        }
        y -= 12;
        for (int c = 0; c < KASA_SUTUN_SAYISI - 1; ++c)
            b.yaz(x[c], y, basliklar[c]);
        b.sag_yaz(R, y, QStringLiteral("Tutar"));
        y -= 10;
        b.cizgi(50, y, R, y);
        y -= 10;
    };
    bas(true);
    bool bos_sayfa = true; // nothing drawn on this page yet
    for (const QStringList& s : tablo) {
        // The document number whole, over as many lines of its column as it needs.
        const double belge_eni = x[KasaBelge + 1] - x[KasaBelge] - 4;
        const QStringList belge = pdf::karakter_sar(f, 9, s.value(KasaBelge), belge_eni);
        const double ek = 10.0 * std::max(0, int(belge.size()) - 1);
        // A row taller than a page stays where it starts.
        if (y - ek < 80 && !bos_sayfa)
            bas(false);
        bos_sayfa = false;
        for (int c = KasaTarih; c < KasaAciklama; ++c)
            if (c != KasaBelge)
                b.yaz(x[c], y, pdf::kisalt(f, 9, s.value(c), x[c + 1] - x[c] - 4));
        for (int i = 0; i < belge.size(); ++i)
            b.yaz(x[KasaBelge], y - 10.0 * i, belge[i]);
        // A wide amount would run into the description's last letters: it ends a little before.
        const double en = std::min(aciklama_eni, R - b.genislik(s.value(KasaTutar)) - 6 - x[KasaAciklama]);
        b.yaz(x[KasaAciklama], y, pdf::kisalt(f, 9, s.value(KasaAciklama), en));
        b.sag_yaz(R, y, s.value(KasaTutar));
        y -= 12 + ek;
    }
    y -= 6;
    b.cizgi(50, y, R, y);
    y -= 14;
    b.yazi_tipi(f, 10);
    b.yaz(50, y, alt.devreden);
    b.yaz(200, y, alt.giris);
    b.yaz(330, y, alt.cikis);
    b.sag_yaz(R, y, alt.kasa);
    if (!alt.odeme_toplamlari.isEmpty()) {
        y -= 14;
        if (y < 40) {
            b.sayfa_ekle(W, H);
            y = H - 50;
            b.yazi_tipi(f, 10);
        }
        b.yaz(50, y, alt.odeme_toplamlari.join(QStringLiteral("    ")));
    }
    return pdf_sonucu(b.bitir());
}

// Shared by the workbook and the CSV, so both have the same heads in the same order. The PDF has
// its own list, and a renamed column must be changed there too.
static const char* const KASA_BASLIKLARI[KASA_SUTUN_SAYISI] = {"Tarih", "Saat",  "Hareket",  "İşlem", "Ödeme",
                                                               "Cari",  "Belge", "Açıklama", "Tutar"};

static QList<QPair<QString, QString>> toplam_satirlari(const KasaAltBilgi& alt)
{
    QList<QPair<QString, QString>> t{{QStringLiteral("Devreden"), iki_nokta_sonrasi(alt.devreden)},
                                     {QStringLiteral("Giriş"), iki_nokta_sonrasi(alt.giris)},
                                     {QStringLiteral("Çıkış"), iki_nokta_sonrasi(alt.cikis)},
                                     {QStringLiteral("Kasa"), iki_nokta_sonrasi(alt.kasa)}};
    for (const QString& o : alt.odeme_toplamlari)
        t.push_back({o.section(QStringLiteral(": "), 0, 0), iki_nokta_sonrasi(o)});
    return t;
}

IslemSonucu kasa_xlsx(const QString& hedef, const Tablo& tablo, const KasaAltBilgi& alt)
{
    return xlsx_yaz(hedef, [&](lxw_workbook* wb) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Kasa Raporu");
        xlsx_hucre::Yazici h(wb);
        // An amount as the report shows it ("1.234,56 TL"); a text that does not read stays text.
        auto tutar = [&](unsigned r, unsigned c, const QString& metin) {
            if (const std::optional<double> v = money::tutar_oku_okunamazsa_bos(metin.trimmed()))
                h.tutar(ws, r, c, *v);
            else
                h.metin(ws, r, c, metin);
        };
        for (int c = 0; c < KASA_SUTUN_SAYISI; ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), KASA_BASLIKLARI[c], nullptr);
        unsigned r = 1;
        for (const QStringList& s : tablo) {
            h.tarih_metni(ws, r, KasaTarih, s.value(KasaTarih));
            h.saat_metni(ws, r, KasaSaat, s.value(KasaSaat));
            for (int c = KasaHareket; c < KasaTutar; ++c)
                xlsx_metin(ws, r, unsigned(c), s.value(c), nullptr);
            tutar(r, KasaTutar, s.value(KasaTutar));
            ++r;
        }
        ++r; // an empty row before the totals
        for (const auto& t : toplam_satirlari(alt)) {
            xlsx_metin(ws, r, 0, t.first, nullptr);
            tutar(r, 1, t.second);
            ++r;
        }
        const double genislik[KASA_SUTUN_SAYISI] = {12, 9, 10, 12, 13, 12, 12, 45, 14};
        for (int c = 0; c < KASA_SUTUN_SAYISI; ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), genislik[c], nullptr);
    });
}

QByteArray kasa_csv_baytlari(const Tablo& tablo, const KasaAltBilgi& alt)
{
    QString metin;
    auto satir = [&](const QStringList& hucreler) { metin += belge_dosyasi::csv_satiri(hucreler, QLatin1Char(';')); };
    QStringList basliklar;
    for (const char* b : KASA_BASLIKLARI)
        basliklar << QString::fromUtf8(b);
    satir(basliklar);
    for (const QStringList& s : tablo)
        satir(s);
    metin += QStringLiteral("\r\n");
    for (const auto& t : toplam_satirlari(alt))
        satir({t.first, t.second});
    return QByteArray("\xEF\xBB\xBF") + metin.toUtf8();
}

static bool csv_adi_mi(const QString& yol)
{
    return yol.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
}

static QString csv_yolu(const QString& yol)
{
    if (csv_adi_mi(yol))
        return yol;
    // Only the last ending is replaced: rapor.xlsx becomes rapor.csv and kasa.2024.xlsx becomes
    // kasa.2024.csv. A name without an ending just gets .csv added, and the folder stays the same.
    const QFileInfo fi(yol);
    const QString ad =
        fi.suffix().isEmpty() ? fi.fileName() : fi.fileName().left(fi.fileName().size() - fi.suffix().size() - 1);
    return fi.dir().filePath(ad + QStringLiteral(".csv"));
}

IslemSonucu kasa_excel_kaydet(const QString& secilen, const Tablo& tablo, const KasaAltBilgi& alt)
{
    const QByteArray csv = kasa_csv_baytlari(tablo, alt);
    if (csv_adi_mi(secilen)) {
        const IslemSonucu y = belge_dosyasi::yaz(secilen, csv);
        if (!y)
            return IslemSonucu::hata(QStringLiteral("Excel"), QStringLiteral("CSV dosyası kaydedilemedi:\n") + y.metin);
        return {
            SonucTuru::Tamam, QStringLiteral("Excel"), QStringLiteral("CSV dosyası kaydedildi:\n") + secilen, {}, {}};
    }
    const IslemSonucu x = kasa_xlsx(secilen, tablo, alt);
    if (x.ok())
        return {
            SonucTuru::Tamam, QStringLiteral("Excel"), QStringLiteral("Excel dosyası kaydedildi:\n") + secilen, {}, {}};
    // The same content as text, so the user still gets the report.
    const QString yedek = csv_yolu(secilen);
    if (!belge_dosyasi::yaz(yedek, csv))
        return x;
    return {SonucTuru::Uyari,
            QStringLiteral("Excel"),
            x.metin + QStringLiteral("\n\nCSV olarak kaydedildi:\n") + yedek,
            {},
            {}};
}

} // namespace rapor
