// Cash report. Each piece of the movement file is classified side by side (not cash, before the
// range, after it, filtered out, listed); the carried-over sums and the totals are then added up in
// file order, so they are the same as in one pass.
#include "reports/kasa_raporu.h"
#include "accounts/cari_anahtarlar.h"
#include "common/belge_dosyasi.h"
#include "common/money.h"
#include "common/text.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <xlsxwriter.h>

namespace rapor {

namespace k = cari::anahtar;

namespace {

const QString TAHSILAT = QStringLiteral("TAHSİLAT");
const QString ODEME = QStringLiteral("ÖDEME");
const QString KASA_CIKISI = QStringLiteral("KASA ÇIKIŞI");
const QString GIRIS = QStringLiteral("Giriş (+)");
const QString CIKIS = QStringLiteral("Çıkış (-)");

bool rakam(char c)
{
    return c >= '0' && c <= '9';
}

// One or two digits (at least `en_az`), within [alt, ust].
bool sayi_oku(std::string_view s, size_t& i, int en_az, int en_cok, int alt, int ust, int& deger)
{
    int n = 0, v = 0;
    while (i < s.size() && n < en_cok && rakam(s[i])) {
        v = v * 10 + (s[i] - '0');
        ++i;
        ++n;
    }
    if (n < en_az || v < alt || v > ust)
        return false;
    deger = v;
    return true;
}

bool karakter(std::string_view s, size_t& i, char c)
{
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

bool bosluk(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

enum Tur : uint8_t { Yok, Once, Satir };

} // namespace

long long kasa_ani(std::string_view s)
{
    size_t i = 0;
    int g = 0, a = 0, y = 0, sa = 0, dk = 0, sn = 0;
    if (!sayi_oku(s, i, 1, 2, 1, 31, g) || !karakter(s, i, '.') || !sayi_oku(s, i, 1, 2, 1, 12, a) ||
        !karakter(s, i, '.') || !sayi_oku(s, i, 4, 4, 0, 9999, y))
        return LLONG_MIN;
    if (!QDate::isValid(y, a, g) || y < 1)
        return LLONG_MIN;
    if (i < s.size()) {
        if (!bosluk(s[i]))
            return LLONG_MIN;
        while (i < s.size() && bosluk(s[i]))
            ++i;
        if (!sayi_oku(s, i, 1, 2, 0, 23, sa) || !karakter(s, i, ':') || !sayi_oku(s, i, 1, 2, 0, 59, dk))
            return LLONG_MIN;
        if (karakter(s, i, ':') && !sayi_oku(s, i, 1, 2, 0, 59, sn))
            return LLONG_MIN;
        if (i != s.size())
            return LLONG_MIN;
    }
    return ((((y * 100LL + a) * 100 + g) * 100 + sa) * 100 + dk) * 100 + sn;
}

std::optional<QDate> tarih_alani(const QString& metin)
{
    const QByteArray b = metin.trimmed().toUtf8();
    size_t i = 0;
    const std::string_view s(b.constData(), size_t(b.size()));
    int g = 0, a = 0, y = 0;
    if (!sayi_oku(s, i, 1, 2, 1, 31, g) || !karakter(s, i, '.') || !sayi_oku(s, i, 1, 2, 1, 12, a) ||
        !karakter(s, i, '.') || !sayi_oku(s, i, 4, 4, 0, 9999, y) || i != s.size() || !QDate::isValid(y, a, g) || y < 1)
        return std::nullopt;
    return QDate(y, a, g);
}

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
    KasaRaporu r;
    return r.alt_bilgi();
}

KasaAltBilgi KasaRaporu::alt_bilgi() const
{
    return {QStringLiteral("Kayıt: ") + QString::number(tablo.size()),
            QStringLiteral("Devreden: ") + money::para_metni_yuvarla_cift(devreden),
            QStringLiteral("Giriş: ") + money::para_metni_yuvarla_cift(giris),
            QStringLiteral("Çıkış: ") + money::para_metni_yuvarla_cift(cikis),
            QStringLiteral("Kasa: ") + money::para_metni_yuvarla_cift(kasa)};
}

KasaRaporu kasa_hesapla(const json_file::BuyukListe& liste, const KasaKriteri& kr)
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
    const long long alt = bas ? gun_anahtari(*bas, 0, 0, 0) : LLONG_MIN;
    const long long ust = bit ? gun_anahtari(*bit, 23, 59, 59) : LLONG_MAX;

    const QString tip_secimi = kr.islem_tipi.trimmed().isEmpty() ? QStringLiteral("Tümü") : kr.islem_tipi.trimmed();
    const QString tip_suzgeci = arama_katla(tip_secimi);
    const bool tip_hepsi = tip_suzgeci == QStringLiteral("tümü");
    const QString odeme_suzgeci = arama_katla(kr.odeme_sekli.trimmed());
    const bool odeme_hepsi = odeme_suzgeci.isEmpty() || odeme_suzgeci == QStringLiteral("tümü");

    const size_t n = liste.boyut();
    struct Okunan
    {
        Tur tur = Yok;
        double giris = 0, cikis = 0;
    };
    std::vector<Okunan> okunan(n);
    const std::vector<Parca> p = parcalar(n);
    std::vector<Tablo> satirlar(p.size());
    paralel(p.size(), [&](size_t pi) {
        MetinHavuzu gunler, odemeler, kodlar, aciklamalar;
        // Texts of their own for this piece: rows of all pieces sharing one text would have every
        // thread count references on the same memory.
        const QString tahsilat(TAHSILAT.constData(), TAHSILAT.size()), giris_metni(GIRIS.constData(), GIRIS.size()),
            cikis_metni(CIKIS.constData(), CIKIS.size());
        std::string_view d[8];
        satirlar[pi].reserve((p[pi].second - p[pi].first) / 2);
        for (size_t j = p[pi].first; j < p[pi].second; ++j) {
            liste.eleman(j).alanlar(
                {k::islem_tipi, k::tarih, k::alacak, k::borc, k::odeme_sekli, k::cari_kodu, k::belge_no, k::aciklama},
                d);
            QString tip;
            if (d[0] == "\"TAHSİLAT\"")
                tip = tahsilat;
            else if (d[0] == "\"SATIŞ\"")
                continue;
            else {
                tip = text::tr_upper(ham_metin(d[0]));
                if (tip != TAHSILAT && tip != ODEME && tip != KASA_CIKISI)
                    continue;
            }
            Okunan& o = okunan[j];
            o.giris = ham_tutar(d[2]);
            o.cikis = ham_tutar(d[3]);
            // The stored date form (ASCII, no escapes) is read in place; anything else as text.
            std::string_view tarih_ham;
            bool ascii = false;
            if (d[1].size() >= 2 && d[1].front() == '"' && d[1].find('\\') == std::string_view::npos) {
                tarih_ham = d[1].substr(1, d[1].size() - 2);
                ascii = std::all_of(tarih_ham.begin(), tarih_ham.end(), [](char c) { return (unsigned char)c < 0x80; });
            }
            QString tarih;
            QByteArray tarih8;
            if (!ascii) {
                tarih = ham_metin(d[1]);
                tarih8 = tarih.toUtf8();
                tarih_ham = std::string_view(tarih8.constData(), size_t(tarih8.size()));
            }
            const long long an = kasa_ani(tarih_ham);
            if (an < alt) {
                o.tur = Once;
                continue;
            }
            if (an > ust)
                continue;
            if (!tip_hepsi && arama_katla(tip) != tip_suzgeci)
                continue;
            const QString odeme = odemeler.al(d[4]);
            if (!odeme_hepsi && arama_katla(odeme) != odeme_suzgeci)
                continue;
            o.tur = Satir;
            QString gun, saat;
            if (ascii) {
                // Days repeat from row to row; the views point into the file's bytes.
                gun = gunler.duz(tarih_ham.substr(0, 10));
                if (tarih_ham.size() > 11)
                    saat = QString::fromLatin1(tarih_ham.data() + 11, int(std::min<size_t>(8, tarih_ham.size() - 11)));
            } else {
                gun = tarih.left(10);
                saat = tarih.mid(11, 8);
            }
            const bool giris = o.giris > 0;
            satirlar[pi].push_back({gun, saat, giris ? giris_metni : cikis_metni, tip, odeme, kodlar.al(d[5]),
                                    ham_metin(d[6]), aciklamalar.al(d[7]), para_metni(giris ? o.giris : o.cikis)});
        }
    });

    double devreden_giris = 0, devreden_cikis = 0;
    for (const Okunan& o : okunan) {
        if (o.tur == Once) {
            devreden_giris += o.giris;
            devreden_cikis += o.cikis;
        } else if (o.tur == Satir) {
            r.giris += o.giris;
            r.cikis += o.cikis;
        }
    }
    size_t toplam = 0;
    for (const Tablo& t : satirlar)
        toplam += t.size();
    r.tablo.reserve(toplam);
    for (Tablo& t : satirlar)
        for (QStringList& s : t)
            r.tablo.push_back(std::move(s));
    r.devreden = yuvarla2(devreden_giris - devreden_cikis);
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

KasaRaporu kasa_raporu(const QString& yol, const KasaKriteri& kriter)
{
    if (!QFileInfo::exists(yol))
        return kasa_hesapla(json_file::BuyukListe::bayttan(QByteArray()), kriter);
    return kasa_hesapla(json_file::BuyukListe::oku(yol), kriter);
}

IslemSonucu kasa_pdf(const QString& hedef, const Tablo& tablo, const KasaAltBilgi& alt, const QString& firma,
                     const QDateTime& an)
{
    const pdf::YaziTipi f = rapor_fontu();
    pdf::Belge b(hedef);
    const double W = pdf::A4_GENISLIK, H = pdf::A4_YUKSEKLIK;
    // The table's right edge: 20 points (7 mm) in from the paper's edge, where every printer still
    // prints; the amounts at one point from the edge were lost in a printer's blank margin.
    const double R = W - 20;
    const double x[KASA_SUTUN_SAYISI - 1] = {60, 113, 154, 191, 240, 310, 362, 427};
    const double aciklama_eni = R - 427 - 24;
    const QString basliklar[KASA_SUTUN_SAYISI - 1] = {
        QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Hareket"), QStringLiteral("İşlem"),
        QStringLiteral("Ödeme"), QStringLiteral("Cari"), QStringLiteral("Belge"),   QStringLiteral("Açıklama")};
    double y = 0;
    auto bas = [&] {
        b.sayfa_ekle(W, H);
        y = sayfa_basi(b, f, {H - 50, 20, 15, 50, R}, firma, QStringLiteral("KASA HAREKET RAPORU"), an);
        y -= 12;
        for (int c = 0; c < KASA_SUTUN_SAYISI - 1; ++c)
            b.yaz(x[c], y, basliklar[c]);
        b.sag_yaz(R, y, QStringLiteral("Tutar"));
        y -= 10;
        b.cizgi(50, y, R, y);
        y -= 10;
    };
    bas();
    for (const QStringList& s : tablo) {
        if (y < 80)
            bas();
        b.yaz(x[KasaTarih], y, s.value(KasaTarih).left(10));
        b.yaz(x[KasaSaat], y, s.value(KasaSaat).left(8));
        for (int c = KasaHareket; c <= KasaBelge; ++c)
            b.yaz(x[c], y, s.value(c));
        // A wide amount would run into the description's last letters: it ends a little before.
        const double en = std::min(aciklama_eni, R - b.genislik(s.value(KasaTutar)) - 6 - x[KasaAciklama]);
        b.yaz(x[KasaAciklama], y, pdf::kisalt(f, 9, s.value(KasaAciklama), en));
        b.sag_yaz(R, y, s.value(KasaTutar));
        y -= 12;
    }
    y -= 6;
    b.cizgi(50, y, R, y);
    y -= 14;
    b.yazi_tipi(f, 10);
    b.yaz(50, y, alt.devreden);
    b.yaz(200, y, alt.giris);
    b.yaz(330, y, alt.cikis);
    b.sag_yaz(R, y, alt.kasa);
    return pdf_sonucu(b.bitir());
}

static const char* const KASA_BASLIKLARI[KASA_SUTUN_SAYISI] = {"Tarih", "Saat",  "Hareket",  "İşlem", "Ödeme",
                                                               "Cari",  "Belge", "Açıklama", "Tutar"};

static QList<QPair<QString, QString>> toplam_satirlari(const KasaAltBilgi& alt)
{
    return {{QStringLiteral("Devreden"), iki_nokta_sonrasi(alt.devreden)},
            {QStringLiteral("Giriş"), iki_nokta_sonrasi(alt.giris)},
            {QStringLiteral("Çıkış"), iki_nokta_sonrasi(alt.cikis)},
            {QStringLiteral("Kasa"), iki_nokta_sonrasi(alt.kasa)}};
}

IslemSonucu kasa_xlsx(const QString& hedef, const Tablo& tablo, const KasaAltBilgi& alt)
{
    return xlsx_yaz(hedef, [&](lxw_workbook* wb) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Kasa Raporu");
        lxw_format* sag = workbook_add_format(wb);
        format_set_align(sag, LXW_ALIGN_RIGHT);
        for (int c = 0; c < KASA_SUTUN_SAYISI; ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), KASA_BASLIKLARI[c], nullptr);
        unsigned r = 1;
        for (const QStringList& s : tablo) {
            for (int c = 0; c < KASA_SUTUN_SAYISI; ++c)
                xlsx_metin(ws, r, unsigned(c), s.value(c), c == KasaTutar ? sag : nullptr);
            ++r;
        }
        ++r; // an empty row before the totals
        for (const auto& t : toplam_satirlari(alt)) {
            xlsx_metin(ws, r, 0, t.first, nullptr);
            xlsx_metin(ws, r, 1, t.second, nullptr);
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
    const QFileInfo fi(yol);
    const QString ad =
        fi.suffix().isEmpty() ? fi.fileName() : fi.fileName().left(fi.fileName().size() - fi.suffix().size() - 1);
    return fi.dir().filePath(ad + QStringLiteral(".csv"));
}

IslemSonucu kasa_excel_kaydet(const QString& secilen, const Tablo& tablo, const KasaAltBilgi& alt)
{
    const QByteArray csv = kasa_csv_baytlari(tablo, alt);
    if (csv_adi_mi(secilen)) {
        QString neden;
        if (!belge_dosyasi::yaz(secilen, csv, &neden))
            return IslemSonucu::hata(QStringLiteral("Excel"), QStringLiteral("CSV dosyası kaydedilemedi:\n") + neden);
        return {
            SonucTuru::Tamam, QStringLiteral("Excel"), QStringLiteral("CSV dosyası kaydedildi:\n") + secilen, {}, {}};
    }
    const IslemSonucu x = kasa_xlsx(secilen, tablo, alt);
    if (x.ok())
        return {
            SonucTuru::Tamam, QStringLiteral("Excel"), QStringLiteral("Excel dosyası kaydedildi:\n") + secilen, {}, {}};
    // The same content as text, so the user still gets the report.
    const QString yedek = csv_yolu(secilen);
    QString neden;
    if (!belge_dosyasi::yaz(yedek, csv, &neden))
        return x;
    return {SonucTuru::Uyari,
            QStringLiteral("Excel"),
            x.metin + QStringLiteral("\n\nCSV olarak kaydedildi:\n") + yedek,
            {},
            {}};
}

} // namespace rapor
