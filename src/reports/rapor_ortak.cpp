// Shared pieces of the reports. Amounts come straight from the stored JSON text of the fields the
// store lends: the stored money text ("1.234,56 TL") takes a short path, anything else the general reading.
#include "reports/rapor_ortak.h"
#include "common/belge_dosyasi.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/text.h"
#include <QDir>
#include <QFile>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xlsxwriter.h>

namespace rapor {

// A setting that is stored as something other than a string counts as missing, as does one of
// blanks alone, so the head of a report never prints an empty title line.
QString firma_unvani()
{
    const Json v = settings::get_setting(QStringLiteral("sirket.unvan"), Json(""));
    const QString u = v.is_string() ? QString::fromStdString(v.get<std::string>()).trimmed() : QString();
    return u.isEmpty() ? QStringLiteral("FİRMA ADI") : u;
}

QString tarih_satiri(const QDateTime& an)
{
    return QStringLiteral("Tarih: ") + an.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

pdf::YaziTipi rapor_fontu()
{
    return pdf::ilk_yuklenen({QStringLiteral("C:/Windows/Fonts/arial.ttf"), QStringLiteral("arial.ttf")}, false);
}

// Heights shrink going down the page, so each step is subtracted from y. With ust 800, ad_arasi 20
// and tarih_arasi 25 the title sits at 800, the name at 780, the date at 755 and the line at 747,
// which is returned so that the caller can go on below it.
double sayfa_basi(pdf::Belge& b, const pdf::YaziTipi& f, const SayfaBasi& d, const QString& firma, const QString& ad,
                  const QDateTime& an)
{
    const double orta = pdf::A4_GENISLIK / 2;
    double y = d.ust;
    b.yazi_tipi(f, 14);
    b.orta_yaz(orta, y, firma);
    y -= d.ad_arasi;
    b.yazi_tipi(f, 12);
    b.orta_yaz(orta, y, ad);
    y -= d.tarih_arasi;
    b.yazi_tipi(f, 9);
    b.yaz(d.sol, y, tarih_satiri(an));
    y -= 8;
    b.cizgi(d.sol, y, d.sag, y);
    return y;
}

// The two-byte minimum lets the callers cut both quotes off with size() - 2 without the unsigned
// length wrapping round.
static bool dizgi_mi(std::string_view ham)
{
    return ham.size() >= 2 && ham.front() == '"';
}

QString ham_metin(std::string_view ham)
{
    if (ham.data() == nullptr || ham.empty())
        return QString();
    if (dizgi_mi(ham)) {
        const std::string_view ic = ham.substr(1, ham.size() - 2);
        // Without a backslash the bytes between the quotes already are the text. Any escape sends
        // the whole value through the store's own decoding below.
        if (ic.find('\\') == std::string_view::npos)
            return QString::fromUtf8(ic.data(), int(ic.size()));
    }
    return QString::fromStdString(depo::AlanListesi::metin_degeri(ham));
}

// The stored form: an optional "-", digits and ".", an optional "," with digits, an optional " TL"
// at the end. false when the text has any other shape (the general reading takes it then).
static bool hizli_tutar(std::string_view s, double& deger)
{
    if (s.size() >= 3 && s.substr(s.size() - 3) == " TL")
        s.remove_suffix(3);
    // Holds the number rewritten for from_chars: "1.234,56" becomes "1234.56". The length check at
    // the end of the loop gives up before the buffer can overflow, and such a long text goes to
    // the general reading.
    char tampon[64];
    size_t n = 0;
    bool virgul = false, rakam = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            rakam = true;
            tampon[n++] = c;
        } else if (c == '.') {
            continue;
        } else if (c == ',' && !virgul) {
            virgul = true;
            tampon[n++] = '.';
        } else if (c == '-' && i == 0) {
            tampon[n++] = c;
        } else {
            return false;
        }
        if (n >= sizeof tampon - 1)
            return false;
    }
    // Texts such as "", "-" or "," pass the loop but hold no number.
    if (!rakam)
        return false;
    // from_chars takes "." as the decimal point whatever the locale, which is why the comma was
    // replaced above.
    return std::from_chars(tampon, tampon + n, deger).ec == std::errc();
}

double ham_tutar(std::string_view ham)
{
    if (ham.data() == nullptr || ham.empty())
        return 0.0;
    if (dizgi_mi(ham)) {
        const std::string_view ic = ham.substr(1, ham.size() - 2);
        double d = 0;
        if (ic.find('\\') == std::string_view::npos && hizli_tutar(ic, d))
            return d;
        // Reached for escaped strings and for shapes the short path refuses, such as a second
        // comma or a minus sign that is not in front.
        return money::tutar_oku_kati_tl_eki(ham_metin(ham));
    }
    double d = 0;
    return depo::AlanListesi::sayi_degeri(ham, d) ? d : 0.0;
}

QString para_metni(double v)
{
    // NaN and infinity have no money form and are shown as "0,00 TL".
    if (!std::isfinite(v))
        v = 0.0;
    // The largest double has 309 digits before the point; with a sign, the point and two decimals
    // that is 313 characters. Grouping adds at most 102 dots and " TL" three more, 418 in all, so
    // both buffers hold any finite value.
    char duz[400];
    const auto r = std::to_chars(duz, duz + sizeof duz, v, std::chars_format::fixed, 2);
    if (r.ec != std::errc())
        return money::para_metni_yuvarla_cift(v);
    const std::string_view d(duz, size_t(r.ptr - duz));
    char cikti[560];
    size_t n = 0;
    size_t i = 0;
    if (d[0] == '-') {
        cikti[n++] = '-';
        i = 1;
    }
    const size_t nokta = d.find('.');
    const size_t tam = (nokta == std::string_view::npos ? d.size() : nokta) - i;
    // A dot goes in wherever the number of digits still to come is a multiple of three. For
    // 1234567 that is before j = 1 (six left) and j = 4 (three left), giving "1.234.567".
    for (size_t j = 0; j < tam; ++j) {
        if (j > 0 && (tam - j) % 3 == 0)
            cikti[n++] = '.';
        cikti[n++] = d[i + j];
    }
    if (nokta != std::string_view::npos) {
        cikti[n++] = ',';
        for (size_t j = nokta + 1; j < d.size(); ++j)
            cikti[n++] = d[j];
    }
    for (char c : {' ', 'T', 'L'})
        cikti[n++] = c;
    return QString::fromLatin1(cikti, int(n));
}

MetinHavuzu::MetinHavuzu() : m_gozler(new Goz[BOYUT]) {}
MetinHavuzu::~MetinHavuzu() = default;

template <class F> QString MetinHavuzu::bul(std::string_view anahtar, F&& yap)
{
    // A key too long for a slot is converted afresh on each call and leaves the cache as it was.
    if (anahtar.size() > ANAHTAR)
        return yap();
    uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : anahtar)
        h = (h ^ c) * 16777619u;
    // The mask picks a slot only while BOYUT is a power of two. Two keys that share a slot replace
    // each other, which costs a new conversion but never gives a wrong text, because length and
    // bytes are compared first. An empty slot's length 0xFF is above ANAHTAR and so matches no
    // key.
    Goz& g = m_gozler[h & (BOYUT - 1)];
    if (g.boy != anahtar.size() || std::memcmp(g.bayt, anahtar.data(), anahtar.size()) != 0) {
        g.boy = uint8_t(anahtar.size());
        std::memcpy(g.bayt, anahtar.data(), anahtar.size());
        g.metin = yap();
    }
    return g.metin;
}

// al and duz fill the same slots, and a key does not record which of them made the text. Feed one
// pool through one of the two: the bytes null mean "" as raw JSON but "null" as plain text.
QString MetinHavuzu::al(std::string_view ham)
{
    if (ham.data() == nullptr)
        return QString();
    return bul(ham, [&] { return ham_metin(ham); });
}

QString MetinHavuzu::duz(std::string_view utf8)
{
    return bul(utf8, [&] { return QString::fromUtf8(utf8.data(), int(utf8.size())); });
}

QString arama_katla(const QString& s)
{
    QString k = text::tr_katla(s);
    for (QChar& c : k)
        if (c == QChar(0x0131)) // ı
            c = QLatin1Char('i');
    return k;
}

bool tumu_mu(const QString& arama)
{
    const QString t = arama.trimmed();
    return t.isEmpty() || arama_katla(t) == QStringLiteral("tümü");
}

// The pieces follow one another without gap or overlap, since each ends at the formula the next
// one starts from. With 40000 elements and three threads they are 0-13333, 13333-26666 and
// 26666-40000. Below 32768 elements there is a single piece, empty when n is 0.
std::vector<Parca> parcalar(size_t n)
{
    // Below a few ten thousand elements a thread costs more than it saves.
    const size_t en_az = 16384;
    size_t k = paralel::is_sayisi();
    if (n < 2 * en_az)
        k = 1;
    std::vector<Parca> p;
    for (size_t i = 0; i < k; ++i)
        p.emplace_back(n * i / k, n * (i + 1) / k);
    return p;
}

void tablo_birak(Tablo& t)
{
    const std::vector<Parca> p = parcalar(t.size());
    // Each thread swaps out only the rows of its own piece, so no lock is needed. The clear()
    // afterwards has only empty lists left to destroy.
    paralel::yan_yana(p.size(), [&](size_t i) {
        for (size_t j = p[i].first; j < p[i].second; ++j)
            QStringList().swap(t[j]);
    });
    t.clear();
}

static QString lxw_nedeni(lxw_error e)
{
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("Dosya oluşturulamadı (klasöre yazma izni olmayabilir ya da disk dolu olabilir).");
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("Geçici dosya oluşturulamadı.");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("Bellek yetersiz.");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("Dosya yazılamadı (disk dolu olabilir).");
    default:
        return QString::fromUtf8(lxw_strerror(e));
    }
}

IslemSonucu xlsx_yaz(const QString& hedef, const std::function<void(lxw_workbook*)>& doldur)
{
    const QString yer = QDir::toNativeSeparators(hedef);
    auto hata = [&](const QString& neden) {
        return IslemSonucu::hata(QStringLiteral("Excel"), QStringLiteral("Excel dosyası kaydedilemedi:\n") + neden);
    };
    const QString gecici = belge_dosyasi::gecici_yol(hedef);
    const QByteArray ad = QFile::encodeName(gecici);
    // workbook_new only allocates; the file itself is written in workbook_close. A null result is
    // therefore reported as lack of memory.
    lxw_workbook* wb = workbook_new(ad.constData());
    if (!wb)
        return hata(yer + QStringLiteral(": ") + lxw_nedeni(LXW_ERROR_MEMORY_MALLOC_FAILED));
    doldur(wb);
    // workbook_close also frees the workbook, even when it fails, so wb must not be used after
    // this line.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        QFile::remove(gecici);
        return hata(yer + QStringLiteral(": ") + lxw_nedeni(e));
    }
    const IslemSonucu y = belge_dosyasi::yerine_koy(gecici, hedef);
    if (!y)
        return hata(y.metin);
    return IslemSonucu::tamam();
}

void xlsx_metin(lxw_worksheet* ws, unsigned satir, unsigned sutun, const QString& metin, lxw_format* bicim)
{
    QString m = metin;
    // The library refuses a longer string, which would leave the cell without its text. If the cut
    // falls inside a surrogate pair, the orphaned first half is dropped too, since it has no valid
    // UTF-8 form.
    if (m.size() > 32767) {
        m.truncate(32767);
        if (m.at(m.size() - 1).isHighSurrogate())
            m.chop(1);
    }
    // Counted in characters, not UTF-16 units: what is left fits either way.
    worksheet_write_string(ws, lxw_row_t(satir), lxw_col_t(sutun), m.toUtf8().constData(), bicim);
}

IslemSonucu pdf_sonucu(const IslemSonucu& s)
{
    if (s.ok())
        return s;
    // The canvas's own opening words are taken off so that the message does not announce the
    // failure twice: "PDF yazılamadı: X" becomes "PDF kaydedilemedi:", a new line and X.
    QString neden = s.metin;
    const QString on = QStringLiteral("PDF yazılamadı: ");
    if (neden.startsWith(on))
        neden = neden.mid(on.size());
    return IslemSonucu::hata(QStringLiteral("PDF"), QStringLiteral("PDF kaydedilemedi:\n") + neden);
}

// Only the first ": " divides the text, so later ones stay in the value; a text without one is
// returned whole.
QString iki_nokta_sonrasi(const QString& metin)
{
    const int i = metin.indexOf(QStringLiteral(": "));
    return i < 0 ? metin : metin.mid(i + 2);
}

} // namespace rapor
