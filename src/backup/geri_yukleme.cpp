#include "backup/geri_yukleme.h"
#include "backup/yedek_arsivi.h"
#include "backup/zip_ic.h"
#include "common/denetim_izi.h"
#include "common/depo.h"
#include "common/json_file.h"
#include "common/kullanicilar.h"
#include "common/money.h"
#include "common/paralel.h"
#include "common/paths.h"
#include "common/veri_dosyalari.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>

#include <simdjson.h>

#include "platform/dosya_kilidi.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <limits>
#include <map>

namespace yedek {

namespace {

QString goster(const QString& yol)
{
    return QDir::toNativeSeparators(yol);
}

// A member name as it may be shown: control characters as "?".
QString gorunen_ad(const QByteArray& ham)
{
    // Replacing single bytes cannot split a UTF-8 character, because the bytes of a multi-byte
    // character are all 0x80 or above.
    QByteArray b = ham;
    for (char& c : b)
        if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7F)
            c = '?';
    return QString::fromUtf8(b);
}

bool json_mu(const QString& ad)
{
    return ad.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
}

QString dosya_adi(const QString& ad)
{
    // Expects "/" as the separator, so callers replace backslashes first. "veriler/cari.json"
    // gives "cari.json"; a name ending in "/" gives an empty string.
    const int i = ad.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? ad : ad.mid(i + 1);
}

// For an entry made on Unix, the upper 16 bits of the external attributes hold the file mode.
// 0xA1FF0000 shifts down to octal 0120777, and masking with 0170000 leaves 0120000, the type of a
// symbolic link. An entry whose attributes cannot be read counts as no link.
bool baglanti_mi(zip_t* z, zip_uint64_t i)
{
    zip_uint8_t sistem = 0;
    zip_uint32_t oz = 0;
    if (zip_file_get_external_attributes(z, i, 0, &sistem, &oz) != 0)
        return false;
    return sistem == ZIP_OPSYS_UNIX && ((oz >> 16) & 0170000u) == 0120000u;
}

// Folders between `klasor` and the data folder that do not exist yet, deepest last.
void eksik_klasorler(const QString& klasor, const QString& veri, QStringList& eksikler)
{
    // With data folder "/v" and `klasor` "/v/a/b", neither sub-folder existing, this gives "/v/a",
    // "/v/a/b". Parents stand before their children in `eksikler`, which the clean-up in
    // dosyalari_geri_yaz relies on when it walks the list backwards.
    QStringList l;
    for (QString k = klasor; k.size() > veri.size() && !QFileInfo::exists(k); k = QFileInfo(k).absolutePath())
        l.prepend(k);
    for (const QString& k : l)
        if (!eksikler.contains(k))
            eksikler << k;
}

// A linked sub-folder must not lead a restored file elsewhere.
using paths::gercekten_icinde;

// One member, whole and exactly as large as the archive declares it; false with the reason.
bool uye_ac(zip_t* z, const Hedef& h, QByteArray& bayt, QString& neden)
{
    bayt.clear();
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(h.indeks), 0);
    if (!f) {
        neden = QStringLiteral("Yedek arşivindeki “%1” okunamadı: %2").arg(h.uye, zip_ic::hata_metni(zip_get_error(z)));
        return false;
    }
    // The reservation stops at 64 MB, so a large declared size alone does not claim that much
    // memory; a bigger member grows the buffer as its data arrives.
    bayt.reserve(int(std::min<qint64>(h.boyut, qint64(64) << 20)));
    char tampon[65536];
    bool tamam = true;
    for (;;) {
        const zip_int64_t r = zip_fread(f, tampon, sizeof tampon);
        if (r < 0) {
            neden = QStringLiteral("Yedek arşivindeki “%1” okunamadı: %2")
                        .arg(h.uye, zip_ic::hata_metni(zip_file_get_error(f)));
            tamam = false;
            break;
        }
        // End of data: fewer bytes than declared means a cut member, which must not pass as a
        // complete file.
        if (r == 0) {
            if (bayt.size() != h.boyut) {
                neden = QStringLiteral("Yedek arşivindeki “%1” eksik.").arg(h.uye);
                tamam = false;
            }
            break;
        }
        // Tested before the append, so the buffer never holds more than the declared size. The
        // memory budget of OnOkuyucu and the disk space check both count with that size.
        if (bayt.size() + r > h.boyut) {
            neden = QStringLiteral("Yedek arşivindeki “%1” açıldığında bildirdiğinden büyük; bu arşiv geri "
                                   "yüklenemez.")
                        .arg(h.uye);
            tamam = false;
            break;
        }
        bayt.append(tampon, int(r));
    }
    zip_fclose(f);
    // A failed member hands back no partial content.
    if (!tamam)
        bayt.clear();
    return tamam;
}

// What the data file a member replaces must be: a list of records, the settings object, or any JSON.
enum class Bicim { Herhangi, Liste, Nesne };

Bicim beklenen_bicim(const Hedef& h)
{
    static const char* const listeler[] = {"cari_hesaplar.json", "cari_hareketler.json", "satis_kayitlari.json",
                                           "tahsilat_kayitlari.json", "kasa_hareketleri.json"};
    const QString ad = dosya_adi(h.hedef).toLower();
    if (std::any_of(std::begin(listeler), std::end(listeler), [&](const char* l) { return ad == QLatin1String(l); }))
        return Bicim::Liste;
    return ad == QLatin1String("ayarlar.json") ? Bicim::Nesne : Bicim::Herhangi;
}

// The JSON check of a member fed slice by slice. A list (every big data file is one) is split into
// its elements on the way, each checked alone by simdjson, so only one element is held at a time;
// any other value is small and checked whole at the end.
class AkisDenetcisi
{
  public:
    enum class Ust { Yok, Liste, Nesne, Diger };

    void besle(const char* p, size_t n)
    {
        if (m_liste_degil) {
            m_tum.append(p, n);
            return;
        }
        size_t i = 0;
        while (i < n && !m_hatali) {
            if (m_durum == Durum::Eleman) {
                i = eleman(p, n, i);
                continue;
            }
            if (m_durum == Durum::Basi && !bosluk(p[i]) && !bom(p[i]) && p[i] != '[') {
                // Not a list: kept whole from here.
                m_ust = p[i] == '{' ? Ust::Nesne : Ust::Diger;
                m_tum.assign(p + i, n - i);
                m_liste_degil = true;
                return;
            }
            if (dis(p[i]))
                ++i;
        }
    }
    // True when what was fed is one JSON value (or only whitespace: `bos`).
    bool bitir()
    {
        if (m_hatali)
            return false;
        if (m_ust == Ust::Yok)
            return true;
        if (m_ust == Ust::Liste)
            return m_durum == Durum::Son;
        simdjson::dom::element e;
        return m_ayristirici.parse(m_tum.data(), m_tum.size()).get(e) == simdjson::SUCCESS;
    }
    bool bos() const { return m_ust == Ust::Yok; }
    Ust ust() const { return m_ust; }
    qint64 eleman_sayisi() const { return m_sayi; }

  private:
    enum class Durum { Basi, ElemanOnu, Eleman, ElemanSonu, Son };

    static bool bosluk(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    bool bom(char c)
    {
        if (m_bom < 3 && uint8_t(c) == uint8_t("\xEF\xBB\xBF"[m_bom])) {
            ++m_bom;
            return true;
        }
        return false;
    }
    // Outside an element: one byte; false when it is not taken (it starts an element).
    bool dis(char c)
    {
        switch (m_durum) {
        case Durum::Basi: // whitespace, the BOM or '['
            if (c == '[') {
                m_ust = Ust::Liste;
                m_durum = Durum::ElemanOnu;
            }
            return true;
        case Durum::ElemanOnu:
            if (bosluk(c))
                return true;
            if (c == ']' && m_ilk) {
                m_durum = Durum::Son;
                return true;
            }
            m_durum = Durum::Eleman;
            m_eleman.clear();
            m_derinlik = 0;
            m_metinde = m_kacis = false;
            return false;
        case Durum::ElemanSonu:
            if (bosluk(c))
                return true;
            if (c == ',') {
                m_durum = Durum::ElemanOnu;
                m_ilk = false;
            } else if (c == ']') {
                m_durum = Durum::Son;
            } else {
                m_hatali = true;
            }
            return true;
        case Durum::Son:
            if (!bosluk(c))
                m_hatali = true;
            return true;
        case Durum::Eleman:
            break;
        }
        return true;
    }
    // Inside an element from p[i]: up to its end (checked then) or the slice's; where it stopped.
    size_t eleman(const char* p, size_t n, size_t i)
    {
        const size_t bas = i;
        bool bitti = false;
        while (i < n && !bitti) {
            if (m_metinde) {
                if (m_kacis) {
                    m_kacis = false;
                    ++i;
                    continue;
                }
                while (i < n && p[i] != '"' && p[i] != '\\')
                    ++i;
                if (i >= n)
                    break;
                if (p[i] == '\\') {
                    m_kacis = true;
                    ++i;
                    continue;
                }
                m_metinde = false;
                ++i;
                bitti = m_derinlik == 0;
                continue;
            }
            const char c = p[i];
            if (c == '"') {
                m_metinde = true;
                ++i;
            } else if (c == '{' || c == '[') {
                ++m_derinlik;
                ++i;
            } else if ((c == '}' || c == ']') && m_derinlik > 0) {
                ++i;
                bitti = --m_derinlik == 0;
            } else if (m_derinlik == 0 && (c == '}' || c == ']' || c == ',' || bosluk(c))) {
                bitti = true; // a number, true, false or null ends before this byte
            } else {
                ++i;
            }
        }
        m_eleman.append(p + bas, i - bas);
        if (bitti) {
            simdjson::dom::element e;
            if (m_ayristirici.parse(m_eleman.data(), m_eleman.size()).get(e) != simdjson::SUCCESS)
                m_hatali = true;
            ++m_sayi;
            m_durum = Durum::ElemanSonu;
        }
        return i;
    }

    simdjson::dom::parser m_ayristirici;
    Durum m_durum = Durum::Basi;
    Ust m_ust = Ust::Yok;
    std::string m_eleman, m_tum;
    int m_derinlik = 0;
    int m_bom = 0;
    qint64 m_sayi = 0;
    bool m_metinde = false, m_kacis = false, m_ilk = true, m_hatali = false, m_liste_degil = false;
};

// One member unpacked into `yol` and checked as the data file it replaces (a slice of it in memory
// at a time); false with the reason.
bool uye_cikar(zip_t* z, const Hedef& h, const QString& yol, QString& neden)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile cikti(yol);
    if (!cikti.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        neden = QStringLiteral("Geri yüklenecek “%1” geçici klasöre yazılamadı.").arg(h.uye);
        return false;
    }
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(h.indeks), 0);
    if (!f) {
        neden = QStringLiteral("Yedek arşivindeki “%1” okunamadı: %2").arg(h.uye, zip_ic::hata_metni(zip_get_error(z)));
        return false;
    }
    AkisDenetcisi d;
    std::vector<char> tampon(size_t(1) << 18);
    qint64 okunan = 0;
    for (;;) {
        const zip_int64_t r = zip_fread(f, tampon.data(), tampon.size());
        if (r < 0) {
            neden = QStringLiteral("Yedek arşivindeki “%1” okunamadı: %2")
                        .arg(h.uye, zip_ic::hata_metni(zip_file_get_error(f)));
            break;
        }
        if (r == 0) {
            if (okunan != h.boyut)
                neden = QStringLiteral("Yedek arşivindeki “%1” eksik.").arg(h.uye);
            break;
        }
        if (okunan + r > h.boyut) {
            neden = QStringLiteral("Yedek arşivindeki “%1” açıldığında bildirdiğinden büyük; bu arşiv geri "
                                   "yüklenemez.")
                        .arg(h.uye);
            break;
        }
        if (cikti.write(tampon.data(), r) != r) {
            neden = QStringLiteral("Geri yüklenecek “%1” geçici klasöre yazılamadı.").arg(h.uye);
            break;
        }
        okunan += r;
        d.besle(tampon.data(), size_t(r));
    }
    zip_fclose(f);
    if (!neden.isEmpty())
        return false;
    const bool json = d.bitir();
    if (d.bos())
        return true; // an empty file reads as empty, as the one backed up did
    if (!json) {
        neden = QStringLiteral("Yedek arşivindeki “%1” okunabilir bir veri dosyası (JSON) değil; bu arşiv geri "
                               "yüklenemez.")
                    .arg(h.uye);
        return false;
    }
    const Bicim b = beklenen_bicim(h);
    if ((b == Bicim::Liste && d.ust() != AkisDenetcisi::Ust::Liste) ||
        (b == Bicim::Nesne && d.ust() != AkisDenetcisi::Ust::Nesne)) {
        neden = QStringLiteral("Yedek arşivindeki “%1” bir %2 olmalı; bu arşiv geri yüklenemez.")
                    .arg(h.uye, b == Bicim::Liste ? QStringLiteral("kayıt listesi") : QStringLiteral("ayar nesnesi"));
        return false;
    }
    return true;
}

// The elements of a member that is a list, counted as it streams by; -1 when it is not one.
qint64 liste_say(zip_t* z, const Hedef& h)
{
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(h.indeks), 0);
    if (!f)
        return -1;
    AkisDenetcisi d;
    std::vector<char> tampon(size_t(1) << 18);
    qint64 okunan = 0;
    bool tamam = true;
    for (;;) {
        const zip_int64_t r = zip_fread(f, tampon.data(), tampon.size());
        if (r <= 0) {
            tamam = r == 0 && okunan == h.boyut;
            break;
        }
        okunan += r;
        if (okunan > h.boyut) {
            tamam = false;
            break;
        }
        d.besle(tampon.data(), size_t(r));
        if (d.ust() != AkisDenetcisi::Ust::Liste && !d.bos()) {
            tamam = false; // not a list: counted the other way
            break;
        }
    }
    zip_fclose(f);
    return tamam && d.bitir() && d.ust() == AkisDenetcisi::Ust::Liste ? d.eleman_sayisi() : -1;
}

// The unpacked members wait in a hidden folder beside the data folder (on its disk) until the
// store takes them; folders of restores killed half-way go once their process is gone.
const char GECICI_ONEK[] = ".mizanor_geri_yukleme_";

class GeciciKlasor
{
  public:
    explicit GeciciKlasor(const QString& veri)
    {
        static std::atomic<int> sayac{0};
        const QString ad = QStringLiteral("%1%2_%3")
                               .arg(QLatin1String(GECICI_ONEK))
                               .arg(QCoreApplication::applicationPid())
                               .arg(++sayac);
        // Where the data folder's parent cannot be written, the system's temporary folder (the store
        // then copies the files across).
        for (const QString& ust : {QFileInfo(veri).absolutePath(), QDir::tempPath()}) {
            const QRegularExpression eski(
                QStringLiteral("^%1(\\d+)_").arg(QRegularExpression::escape(QLatin1String(GECICI_ONEK))));
            for (const QFileInfo& f : QDir(ust).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
                const auto m = eski.match(f.fileName());
                if (m.hasMatch() && !f.isSymLink() &&
                    m.captured(1).toLongLong() != QCoreApplication::applicationPid() &&
                    !platform::surec_yasiyor(m.captured(1).toLongLong()))
                    QDir(f.absoluteFilePath()).removeRecursively();
            }
            const QString k = QDir(ust).filePath(ad);
            QDir(k).removeRecursively();
            if (QDir().mkpath(k) && yazilabilir_mi(k)) {
                m_klasor = k;
                return;
            }
            QDir(k).removeRecursively();
        }
    }
    ~GeciciKlasor()
    {
        if (!m_klasor.isEmpty())
            QDir(m_klasor).removeRecursively();
    }
    GeciciKlasor(const GeciciKlasor&) = delete;
    GeciciKlasor& operator=(const GeciciKlasor&) = delete;
    const QString& klasor() const { return m_klasor; }

  private:
    QString m_klasor;
};

// Every member unpacked into `klasor` under its path in the data folder, side by side (each thread
// with an archive handle of its own, a slice of a member in memory at a time); false with the
// reason of the first one that failed, in archive order.
bool hepsini_cikar(const QString& arsiv, const QString& veri, const std::vector<Hedef>& hedefler, const QString& klasor,
                   QString& hata)
{
    const size_t is = std::max<size_t>(1, paralel::is_sayisi(hedefler.size()));
    std::vector<QString> nedenler(hedefler.size());
    paralel::yan_yana(is, [&](size_t t) {
        zip_ic::Arsiv z;
        QString acma;
        for (size_t i = t; i < hedefler.size(); i += is) {
            if (!z && acma.isEmpty()) {
                Sonuclu<zip_ic::Arsiv> acilan = zip_ic::ac(arsiv);
                z = std::move(acilan.deger);
                acma = acilan.sonuc.metin;
            }
            if (!z) {
                nedenler[i] = acma;
                continue;
            }
            const QString goreli = QDir(veri).relativeFilePath(hedefler[i].hedef);
            if (!uye_cikar(z.get(), hedefler[i], QDir(klasor).filePath(goreli), nedenler[i]) && nedenler[i].isEmpty())
                nedenler[i] = QStringLiteral("Yedek arşivindeki “%1” okunamadı.").arg(hedefler[i].uye);
        }
    });
    for (const QString& n : nedenler)
        if (!n.isEmpty()) {
            hata = n;
            return false;
        }
    return true;
}

} // namespace

bool atlanacak_mi(const QString& uye_adi)
{
    const QString ad = dosya_adi(QString(uye_adi).replace(QLatin1Char('\\'), QLatin1Char('/'))).toLower();
    return ad == QLatin1String(veri_dosyasi::stok_verileri) || ad.contains(QLatin1String("stok"));
}

bool stok_geri_yuklenmeli(const QString& veri_klasoru, const QString& varsayilan_stok)
{
    const QDir d(veri_klasoru);
    QString yol = d.filePath(QStringLiteral("stok_verileri.json"));
    if (!QFileInfo::exists(yol) && QFileInfo::exists(d.filePath(QStringLiteral("stok verileri.json"))))
        yol = d.filePath(QStringLiteral("stok verileri.json"));
    // The cards as the store keeps them (a database store ignores the file's name).
    const Json kartlar = depo::ac(veri_klasoru, yol)->stok_kartlari();
    if (kartlar.empty())
        return true;
    return kartlar == json_file::oku_liste(varsayilan_stok);
}

QString kayit_sayisi(const QByteArray& bayt_)
{
    // The parser rejects text that is not valid UTF-8, so a stray byte would otherwise turn the
    // count into "?".
    QByteArray bayt = bayt_;
    if (!simdjson::validate_utf8(bayt.constData(), size_t(bayt.size()))) {
        // Read as UTF-8 with the invalid bytes dropped.
        QString s = QString::fromUtf8(bayt);
        s.remove(QChar(0xFFFD));
        bayt = s.toUtf8();
    }
    try {
        simdjson::dom::parser p;
        simdjson::dom::element e;
        if (p.parse(bayt.constData(), size_t(bayt.size())).get(e) != simdjson::SUCCESS)
            return QStringLiteral("?");
        if (e.is_array())
            return QString::number(qulonglong(simdjson::dom::array(e).size()));
        if (e.is_object()) {
            const simdjson::dom::object o(e);
            simdjson::dom::array kayitlar;
            if (o["records"].get(kayitlar) == simdjson::SUCCESS)
                return QString::number(qulonglong(kayitlar.size()));
            return QString::number(qulonglong(o.size()));
        }
        return QStringLiteral("0");
    } catch (...) {
        return QStringLiteral("?");
    }
}

QString denetim_izi_satiri(bool aciklamada, const std::string& beklenen, const Json& son)
{
    if (!aciklamada)
        return QStringLiteral("Bilinmiyor (eski bir yedek: izin son özeti yok).");
    const bool bos = !son.is_object();
    if (beklenen.empty())
        return bos ? QStringLiteral("Boş (yedek alınırken de boştu).")
                   : QStringLiteral("KESİK: yedek alınırken boştu, arşivde kayıt var.");
    const std::string ozet = son.is_object() ? son.value(denetim_izi::anahtar::ozet, std::string()) : std::string();
    if (!bos && ozet == beklenen && denetim_izi::ozet_hesapla(son) == ozet)
        return QStringLiteral("Tam: yedek alınırkenki son kaydında bitiyor.");
    return QStringLiteral("KESİK: yedek alınırkenki son kaydında bitmiyor.");
}

ArsivOzeti arsiv_ozeti(const QString& arsiv)
{
    ArsivOzeti o;
    const QFileInfo fi(arsiv);
    if (!fi.isFile())
        return o;
    o.tarih = fi.lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    // Turkish digits: a thousands point and a decimal comma ("12.253,9 KB").
    const QStringList parca = QString::number(double(fi.size()) / 1024.0, 'f', 1).split(QLatin1Char('.'));
    o.boyut = money::ucer_grupla(parca.value(0)) + QLatin1Char(',') + parca.value(1, QStringLiteral("0")) +
              QStringLiteral(" KB");
    const zip_ic::Arsiv z = std::move(zip_ic::ac(arsiv).deger);
    if (!z)
        return o;
    std::map<QString, OzetSatiri> satirlar;
    const zip_int64_t n = std::min<zip_int64_t>(zip_get_num_entries(z.get(), 0), EN_COK_UYE);
    {
        // The trail's newest entry: the last of the open piece, else of the newest full one.
        int boy = 0;
        const char* a = zip_get_archive_comment(z.get(), &boy, ZIP_FL_ENC_RAW);
        std::string beklenen;
        const bool aciklamada = a && aciklamadaki_ozet(QByteArray(a, boy), beklenen);
        static const QRegularExpression iz_parcasi(QStringLiteral("^([^/]+/)?denetim_izi(-(\\d{6}))?\\.json$"));
        std::map<int, zip_int64_t> parcalar; // full pieces by number, the open one as the largest
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* c = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            const auto m = c ? iz_parcasi.match(QString::fromUtf8(c)) : QRegularExpressionMatch();
            if (m.hasMatch())
                parcalar[m.captured(3).isEmpty() ? std::numeric_limits<int>::max() : m.captured(3).toInt()] = i;
        }
        Json son;
        for (auto it = parcalar.rbegin(); it != parcalar.rend() && son.is_null(); ++it) {
            zip_stat_t st;
            QByteArray bayt;
            QString neden;
            if (zip_stat_index(z.get(), zip_uint64_t(it->second), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
                st.size <= zip_uint64_t(64) << 20 &&
                uye_ac(z.get(), Hedef{it->second, QString(), QString(), qint64(st.size)}, bayt, neden)) {
                const Json l = Json::parse(bayt.constData(), bayt.constData() + bayt.size(), nullptr, false);
                if (l.is_array() && !l.empty())
                    son = l.back();
            }
        }
        o.denetim_izi = denetim_izi_satiri(aciklamada, beklenen, son);
    }
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* c = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!c)
            continue;
        const QString ad = QString::fromUtf8(c).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!json_mu(ad))
            continue;
        const QString dosya = dosya_adi(ad);
        OzetSatiri s;
        s.stok = atlanacak_mi(ad);
        s.ad = s.stok ? dosya + QStringLiteral("  [atlanacak]") : dosya;
        zip_stat_t st;
        QByteArray bayt;
        QString neden;
        const bool okunur = zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
                            st.size <= zip_uint64_t(EN_BUYUK_UYE) && !baglanti_mi(z.get(), zip_uint64_t(i));
        // A list is counted as it streams by (a big member is never whole in memory); another value,
        // or a list that does not read as one, is counted whole when it is small.
        const Hedef h{i, ad, QString(), okunur ? qint64(st.size) : 0};
        const qint64 elemanlar = okunur ? liste_say(z.get(), h) : -1;
        if (elemanlar >= 0)
            s.kayit = QString::number(elemanlar);
        else if (!okunur || st.size > (zip_uint64_t(16) << 20) || !uye_ac(z.get(), h, bayt, neden))
            s.kayit = QStringLiteral("?");
        else
            s.kayit = kayit_sayisi(bayt);
        satirlar[dosya] = s; // the same file name in two folders: the last one read
    }
    for (auto& [ad, s] : satirlar)
        o.satirlar.push_back(s);
    return o;
}

Sonuclu<std::vector<Hedef>> arsivi_denetle(const QString& arsiv, const QString& veri_klasoru_, bool stok_kartlari)
{
    std::vector<Hedef> hedefler;
    auto red = [](const QString& neden) { return Sonuclu<std::vector<Hedef>>::hata(QStringLiteral("Hata"), neden); };
    const QString veri = QDir::cleanPath(QFileInfo(veri_klasoru_).absoluteFilePath());
    if (!QFileInfo(arsiv).isFile())
        return red(QStringLiteral("Yedek dosyası bulunamadı: %1").arg(goster(arsiv)));
    Sonuclu<zip_ic::Arsiv> acilan = zip_ic::ac(arsiv);
    if (!acilan)
        return red(acilan.sonuc.metin);
    const zip_ic::Arsiv z = std::move(acilan.deger);
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    if (n > EN_COK_UYE)
        return red(QStringLiteral("Yedek arşivinde çok fazla dosya var (%1).").arg(n));
    std::vector<QByteArray> ham;
    if (!zip_ic::ham_adlar(arsiv, ham) || zip_int64_t(ham.size()) != n)
        return red(QStringLiteral("Yedek arşivi bozuk ya da eksik."));

    QDir().mkpath(veri);
    const QString veri_gercek = QFileInfo(veri).canonicalFilePath();
    QSet<QString> hedef_adlari;
    qint64 toplam = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        const QByteArray& h_ad = ham[size_t(i)];
        const QString gorunen = gorunen_ad(h_ad);
        if (std::any_of(h_ad.begin(), h_ad.end(), [](char c) { return uint8_t(c) < 0x20 || uint8_t(c) == 0x7F; }))
            return red(QStringLiteral("Yedek arşivindeki “%1” adı geçersiz karakterler içeriyor.").arg(gorunen));
        const char* c = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!c)
            return red(QStringLiteral("Yedek arşivi bozuk ya da eksik."));
        const QString ad = QString::fromUtf8(c).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (ad.startsWith(QLatin1Char('/')))
            return red(QStringLiteral("Yedek arşivindeki “%1” mutlak bir yol; bu arşiv geri yüklenemez.").arg(ad));
        if (ad.contains(QLatin1Char(':')))
            return red(QStringLiteral("Yedek arşivindeki “%1” bir sürücü ya da geçersiz bir ad içeriyor; bu arşiv "
                                      "geri yüklenemez.")
                           .arg(ad));
        if (ad.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            return red(QStringLiteral("Yedek arşivindeki “%1” veri klasörünün dışını gösteriyor; bu arşiv geri "
                                      "yüklenemez.")
                           .arg(ad));
        if (baglanti_mi(z.get(), zip_uint64_t(i)))
            return red(
                QStringLiteral("Yedek arşivindeki “%1” bir bağlantı (symlink); bu arşiv geri yüklenemez.").arg(ad));
        zip_stat_t st;
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return red(QStringLiteral("Yedek arşivi bozuk ya da eksik."));
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return red(QStringLiteral("Yedek arşivindeki “%1” şifreli; geri yüklenemez.").arg(ad));
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
            return red(QStringLiteral("Yedek arşivindeki “%1” desteklenmeyen bir yöntemle sıkıştırılmış.").arg(ad));
        if (st.size > zip_uint64_t(EN_BUYUK_UYE))
            return red(QStringLiteral("Yedek arşivindeki “%1” açıldığında çok büyük (%2 bayt); bu arşiv geri "
                                      "yüklenemez.")
                           .arg(ad)
                           .arg(qulonglong(st.size)));

        // What is written, and where.
        if (!json_mu(ad) || (atlanacak_mi(ad) && !stok_kartlari))
            continue;
        const QString goreli = ad.startsWith(QLatin1String("veriler/")) ? ad.mid(8) : dosya_adi(ad);
        // The journal of a change that was under way when the backup was taken belongs to files
        // as they were then: putting it back could finish that change over the restored ones.
        if (goreli.isEmpty() || goreli.endsWith(QLatin1Char('/')) || goreli == QLatin1String(json_file::GUNLUK_DOSYASI))
            continue;
        const QString hedef = QDir::cleanPath(veri + QLatin1Char('/') + goreli);
        if (!hedef.startsWith(veri + QLatin1Char('/')) || !gercekten_icinde(hedef, veri_gercek))
            return red(QStringLiteral("Yedek arşivindeki “%1” veri klasörünün dışını gösteriyor; bu arşiv geri "
                                      "yüklenemez.")
                           .arg(ad));
        // A target must be able to become a file: not a folder or a link in the data folder now,
        // and nothing on its way a file.
        const QFileInfo hfi(hedef);
        if (hfi.isSymLink() || (hfi.exists() && !hfi.isFile()))
            return red(QStringLiteral("Yedek arşivindeki “%1” veri klasöründe bir %2 olan “%3” yerine yazılamaz; bu "
                                      "arşiv geri yüklenemez.")
                           .arg(ad, hfi.isSymLink() ? QStringLiteral("bağlantı (symlink)") : QStringLiteral("klasör"),
                                goster(QDir(veri).relativeFilePath(hedef))));
        for (QString k = hfi.absolutePath(); k.size() > veri.size(); k = QFileInfo(k).absolutePath())
            if (QFileInfo(k).exists() && !QFileInfo(k).isDir())
                return red(QStringLiteral("Yedek arşivindeki “%1” için “%2” bir klasör olmalı, ama veri klasöründe bir "
                                          "dosya; bu arşiv geri yüklenemez.")
                               .arg(ad, goster(QDir(veri).relativeFilePath(k))));
        const QString anahtar = hedef.toLower();
        if (hedef_adlari.contains(anahtar))
            return red(QStringLiteral("Yedek arşivinde “%1” dosyasına giden birden fazla kayıt var; bu arşiv geri "
                                      "yüklenemez.")
                           .arg(goster(QDir(veri).relativeFilePath(hedef))));
        hedef_adlari.insert(anahtar);
        toplam += qint64(st.size);
        if (toplam > EN_BUYUK_TOPLAM)
            return red(QStringLiteral("Yedek arşivi açıldığında çok büyük; bu arşiv geri yüklenemez."));
        hedefler.push_back({i, ad, hedef, qint64(st.size)});
    }
    if (hedefler.empty())
        return red(QStringLiteral("Yedek arşivinde geri yüklenecek veri dosyası yok (stok dosyaları geri yüklenmez); "
                                  "hiçbir dosya değiştirilmedi."));
    // A member cannot be a file and the folder of another one at once.
    std::vector<QString> sirali;
    for (const Hedef& t : hedefler)
        sirali.push_back(t.hedef.toLower());
    std::sort(sirali.begin(), sirali.end());
    for (size_t i = 0; i + 1 < sirali.size(); ++i)
        if (sirali[i + 1].startsWith(sirali[i] + QLatin1Char('/')))
            return red(QStringLiteral("Yedek arşivinde “%1” hem bir dosya hem bir klasör; bu arşiv geri yüklenemez.")
                           .arg(goster(QDir(veri).relativeFilePath(sirali[i]))));
    const QStorageInfo disk(veri);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < toplam + (qint64(16) << 20))
        return red(QStringLiteral("Veri klasörünün diskinde yeterli yer yok."));
    return Sonuclu<std::vector<Hedef>>::tamam(std::move(hedefler));
}

IslemSonucu dosyalari_geri_yaz(const QString& arsiv, const QString& veri_klasoru, bool stok_kartlari)
{
    const Sonuclu<std::vector<Hedef>> denetlenen = arsivi_denetle(arsiv, veri_klasoru, stok_kartlari);
    if (!denetlenen)
        return denetlenen.sonuc;
    const std::vector<Hedef>& hedefler = denetlenen.deger;
    if (hedefler.empty())
        return IslemSonucu::tamam();
    const QString veri = QDir::cleanPath(QFileInfo(veri_klasoru).absoluteFilePath());

    // Folders this restore makes; removed again when it fails.
    QStringList yeni_klasorler;
    for (const Hedef& h : hedefler)
        eksik_klasorler(QFileInfo(h.hedef).absolutePath(), veri, yeni_klasorler);
    auto basarisiz = [&](const QString& neden) {
        for (int i = yeni_klasorler.size(); i-- > 0;)
            QDir().rmdir(yeni_klasorler[i]);
        return IslemSonucu::hata(QStringLiteral("Hata"), neden);
    };

    // Every member unpacked and checked first (nothing is written to the data folder before all are
    // good), then the store puts them in place as one change: under their locks each new file written
    // beside its target, then all renamed into place through the data folder's journal, so a crash
    // at any moment leaves every restored file old or every one new. The current files are not read
    // (the safety backup holds them); the audit trail gets the restore's entry in the same change.
    const GeciciKlasor gecici(veri);
    if (gecici.klasor().isEmpty())
        return basarisiz(QStringLiteral("Geri yükleme için geçici klasör oluşturulamadı."));
    QString neden;
    if (!hepsini_cikar(arsiv, veri, hedefler, gecici.klasor(), neden))
        return basarisiz(neden);
    const depo::Degisiklik d{kullanicilar::oturum().kullanici_adi,
                             QStringLiteral("%1 yedeğinden geri yükleme").arg(QFileInfo(arsiv).fileName())};
    const IslemSonucu r = depo::ac(veri)->ice_aktar(d, gecici.klasor());
    if (!r.ok())
        return basarisiz(r.metin);
    return IslemSonucu::tamam();
}

IslemSonucu geri_yukle(const QString& arsiv, const GeriYuklemeAdimlari& adimlar, const QString& veri_klasoru,
                       bool* vazgecildi)
{
    const QString baslik = QStringLiteral("Geri Yükle");
    auto basarisiz = [&](const QString& neden) {
        return IslemSonucu::hata(baslik, QStringLiteral("Yükleme başarısız:\n") + neden);
    };
    if (vazgecildi)
        *vazgecildi = false;
    const Sonuclu<std::vector<Hedef>> denetlenen = arsivi_denetle(arsiv, veri_klasoru, adimlar.stok_kartlari);
    if (!denetlenen)
        return basarisiz(denetlenen.sonuc.metin);

    // On a database other PCs would go on working on the data being replaced under them.
    const std::vector<QString> digerleri = depo::ac(veri_klasoru)->diger_bilgisayarlar();
    if (!digerleri.empty()) {
        QStringList adlar;
        for (const QString& a : digerleri)
            adlar << a;
        return IslemSonucu::uyari(baslik, QStringLiteral("Veritabanına bağlı başka bilgisayarlar var: %1.\n"
                                                         "Geri yükleme için onlarda programı kapatıp tekrar deneyin.")
                                              .arg(adlar.join(QStringLiteral(", "))));
    }

    // The safety backup of the current data, into the configured backup folder.
    const ArsivSonucu g = backup_now(veri_klasoru);
    if (!g.ok() && !(adimlar.guvenlik_yedegi_hatasi && adimlar.guvenlik_yedegi_hatasi(g.hata))) {
        if (vazgecildi)
            *vazgecildi = true;
        return IslemSonucu::tamam();
    }

    if (adimlar.cocuklari_kapat) {
        const IslemSonucu k = adimlar.cocuklari_kapat();
        if (!k)
            return basarisiz(k.metin);
    }
    const IslemSonucu y = dosyalari_geri_yaz(arsiv, veri_klasoru, adimlar.stok_kartlari);
    if (!y)
        return basarisiz(y.metin);
    return IslemSonucu::tamam();
}

} // namespace yedek
