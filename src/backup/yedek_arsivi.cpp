#include "backup/yedek_arsivi.h"
#include "backup/geri_yukleme.h"
#include "backup/zip_ic.h"
#include "common/app_info.h"
#include "common/denetim_izi.h"
#include "common/depo.h"
#include "common/money.h"
#include "common/paralel.h"
#include "common/paths.h"
#include "common/saat.h"
#include "common/settings.h"
#include "platform/diske_yaz.h"
#include "platform/dosya_kilidi.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>

namespace yedek {

namespace {

QString goster(const QString& yol)
{
    return QDir::toNativeSeparators(yol);
}

// One process-wide hook, run with the temporary archive's path between writing and verification.
// It is empty until test_dogrulama_oncesi_kur() fills it.
std::function<void(const QString&)>& dogrulama_kancasi()
{
    static std::function<void(const QString&)> k;
    return k;
}

bool dogru_mu(const Json& v)
{
    // The stored value counts as on the way the settings dialog's check box would read it.
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number())
        return !money::sifir_mi(v.get<double>());
    if (v.is_string())
        return !v.get<std::string>().empty();
    if (v.is_array() || v.is_object())
        return !v.empty();
    return false;
}

QString metin(const Json& v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_null())
        return QString();
    return QString::fromStdString(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString onek_ya_da_varsayilan(const QString& onek)
{
    return onek.isEmpty() ? app_info::kimlik().BACKUP_FILE_PREFIX : onek;
}

// ---- Compression: each member in pieces side by side, as one deflate stream ----
//
// A piece is compressed with the 32 KiB before it as dictionary and ends on a byte boundary (sync
// flush), the last with the final block, so the pieces one after another are the stream a single
// pass would have written, at nearly the same size. The members are streamed from the exported
// files: a few pieces at a time are read and compressed side by side while libzip writes the ones
// before them, so no member is ever whole in memory.

constexpr size_t PARCA = size_t(1) << 20;
// Deflate can refer back at most 32 KiB, so a longer dictionary would bring nothing.
constexpr size_t SOZLUK = 32768;
constexpr int DUZEY = 6;

struct Uye
{
    QString yol;     // the exported file
    QString gorunen; // the data file it stands for (messages)
    QByteArray ad;   // member name, UTF-8
    qint64 boy = 0;
    QDateTime zaman; // its modification time
    uint32_t crc = 0;
};

size_t parca_sayisi(qint64 boy)
{
    return std::max<size_t>(1, (size_t(boy) + PARCA - 1) / PARCA);
}

// Piece k of a file with the dictionary before it; false when it cannot be read whole.
bool parca_oku(const QString& yol, qint64 boy, size_t k, std::string& bayt, size_t& sozluk)
{
    const qint64 bas = qint64(k * PARCA);
    sozluk = size_t(std::min<qint64>(qint64(SOZLUK), bas));
    const qint64 n = std::min<qint64>(qint64(PARCA), boy - bas) + qint64(sozluk);
    bayt.resize(size_t(std::max<qint64>(0, n)));
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(bas - qint64(sozluk)))
        return false;
    qint64 okunan = 0;
    while (okunan < n) {
        const qint64 r = f.read(bayt.data() + okunan, n - okunan);
        if (r <= 0)
            return false;
        okunan += r;
    }
    return true;
}

bool parca_sikistir(const std::string& bayt, size_t sozluk, bool son, std::string& cikti)
{
    z_stream z{};
    if (deflateInit2(&z, DUZEY, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const auto* p = reinterpret_cast<const Bytef*>(bayt.data());
    const size_t boy = bayt.size() - sozluk;
    if (sozluk > 0)
        deflateSetDictionary(&z, p, uInt(sozluk));
    cikti.resize(deflateBound(&z, uLong(boy)) + 16);
    z.next_in = const_cast<Bytef*>(p + sozluk);
    z.avail_in = uInt(boy);
    z.next_out = reinterpret_cast<Bytef*>(cikti.data());
    z.avail_out = uInt(cikti.size());
    const int r = deflate(&z, son ? Z_FINISH : Z_SYNC_FLUSH);
    const bool tamam = son ? r == Z_STREAM_END : (r == Z_OK && z.avail_in == 0);
    cikti.resize(cikti.size() - z.avail_out);
    deflateEnd(&z);
    return tamam;
}

// The CRC of each member, its pieces side by side (crc32_combine joins them); false when a file
// cannot be read.
bool crc_hesapla(std::vector<Uye>& uyeler, QString& hata)
{
    std::vector<std::pair<size_t, size_t>> isler; // (member, piece)
    for (size_t u = 0; u < uyeler.size(); ++u)
        for (size_t k = 0; k < parca_sayisi(uyeler[u].boy); ++k)
            isler.emplace_back(u, k);
    std::vector<uint32_t> crc(isler.size(), 0);
    std::vector<char> hatali(isler.size(), 0);
    paralel::yan_yana(isler.size(), [&](size_t i) {
        const Uye& u = uyeler[isler[i].first];
        const qint64 bas = qint64(isler[i].second * PARCA);
        const qint64 n = std::min<qint64>(qint64(PARCA), u.boy - bas);
        if (n <= 0)
            return;
        std::string b(size_t(n), '\0');
        QFile f(u.yol);
        qint64 okunan = 0;
        if (f.open(QIODevice::ReadOnly) && f.seek(bas))
            while (okunan < n) {
                const qint64 r = f.read(b.data() + okunan, n - okunan);
                if (r <= 0)
                    break;
                okunan += r;
            }
        if (okunan != n) {
            hatali[i] = 1;
            return;
        }
        crc[i] = uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(b.data()), b.size()));
    });
    size_t i = 0;
    for (Uye& u : uyeler) {
        uLong c = crc32_z(0, nullptr, 0);
        for (size_t k = 0; k < parca_sayisi(u.boy); ++k, ++i) {
            if (hatali[i]) {
                hata = QStringLiteral("“%1” dosyası okunamadı.").arg(goster(u.gorunen));
                return false;
            }
            const qint64 n = std::min<qint64>(qint64(PARCA), u.boy - qint64(k * PARCA));
            c = crc32_combine(c, crc[i], z_off_t(std::max<qint64>(0, n)));
        }
        u.crc = uint32_t(c);
    }
    return true;
}

// A libzip source that hands over the member deflated by us, so zip_close copies it as it is. While
// libzip writes one group of pieces the next group is compressed (two groups in memory at most).
struct Grup
{
    std::vector<std::string> parcalar;
    bool ok = true;
};

Grup grup_sikistir(const Uye* uye, size_t ilk)
{
    const size_t adet = parca_sayisi(uye->boy);
    const size_t n = std::min<size_t>(adet - ilk, 2 * size_t(std::max<unsigned>(1, paralel::is_sayisi(adet))));
    Grup g;
    g.parcalar.assign(n, std::string());
    std::vector<char> ok(n, 1);
    paralel::yan_yana(n, [&](size_t i) {
        const size_t k = ilk + i;
        std::string bayt;
        size_t sozluk = 0;
        ok[i] = parca_oku(uye->yol, uye->boy, k, bayt, sozluk) &&
                parca_sikistir(bayt, sozluk, k + 1 == adet, g.parcalar[i]);
    });
    g.ok = std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; });
    return g;
}

struct AkisKaynagi
{
    AkisKaynagi() { zip_error_init(&hata); }
    ~AkisKaynagi()
    {
        if (gelecek.valid())
            gelecek.wait();
        zip_error_fini(&hata);
    }
    AkisKaynagi(const AkisKaynagi&) = delete;
    AkisKaynagi& operator=(const AkisKaynagi&) = delete;
    const Uye* uye = nullptr;
    size_t sonraki = 0;                  // first piece not yet handed to a group
    std::vector<std::string> hazir;      // compressed pieces waiting
    size_t hazir_i = 0, hazir_konum = 0; // where the reading stands in them
    std::future<Grup> gelecek;           // the next group, being compressed
    zip_error_t hata;

    void baslat()
    {
        const size_t adet = parca_sayisi(uye->boy);
        if (sonraki >= adet)
            return;
        const size_t ilk = sonraki;
        sonraki = std::min(adet, ilk + 2 * size_t(std::max<unsigned>(1, paralel::is_sayisi(adet))));
        try {
            gelecek = std::async(std::launch::async, grup_sikistir, uye, ilk);
        } catch (...) {
            std::promise<Grup> p;
            p.set_value(grup_sikistir(uye, ilk));
            gelecek = p.get_future();
        }
    }
    // The next group; false when a piece cannot be read or compressed, or none is left.
    bool doldur(bool& bitti)
    {
        if (!gelecek.valid())
            baslat();
        bitti = !gelecek.valid();
        if (bitti)
            return true;
        Grup g = gelecek.get();
        baslat();
        hazir = std::move(g.parcalar);
        hazir_i = hazir_konum = 0;
        return g.ok;
    }
};

zip_int64_t akis_kaynagi(void* ud, void* veri, zip_uint64_t boy, zip_source_cmd_t komut)
{
    auto* k = static_cast<AkisKaynagi*>(ud);
    switch (komut) {
    case ZIP_SOURCE_OPEN:
        if (k->gelecek.valid())
            k->gelecek.wait();
        k->gelecek = std::future<Grup>();
        k->sonraki = 0;
        k->hazir.clear();
        k->hazir_i = k->hazir_konum = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        zip_uint64_t verilen = 0;
        auto* cikti = static_cast<char*>(veri);
        while (verilen < boy) {
            if (k->hazir_i >= k->hazir.size()) {
                bool bitti = false;
                if (!k->doldur(bitti)) {
                    zip_error_set(&k->hata, ZIP_ER_READ, 0);
                    return -1;
                }
                if (bitti)
                    break;
            }
            std::string& p = k->hazir[k->hazir_i];
            const size_t n = std::min<size_t>(size_t(boy - verilen), p.size() - k->hazir_konum);
            std::memcpy(cikti + verilen, p.data() + k->hazir_konum, n);
            verilen += n;
            k->hazir_konum += n;
            if (k->hazir_konum >= p.size()) {
                std::string().swap(p);
                ++k->hazir_i;
                k->hazir_konum = 0;
            }
        }
        return zip_int64_t(verilen);
    }
    case ZIP_SOURCE_CLOSE:
        if (k->gelecek.valid())
            k->gelecek.wait();
        k->gelecek = std::future<Grup>();
        std::vector<std::string>().swap(k->hazir);
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, veri, boy, &k->hata);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
        st->size = zip_uint64_t(k->uye->boy);
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = k->uye->crc;
        st->encryption_method = ZIP_EM_NONE;
        st->mtime = time_t(k->uye->zaman.toSecsSinceEpoch());
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&k->hata, veri, boy);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&k->hata, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Writes the archive to `yol` (replacing a file of that name) with `aciklama` as its comment; ""
// or the reason.
QString arsivi_yaz(const QString& yol, const std::vector<Uye>& uyeler, const QByteArray& aciklama)
{
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!z)
        return QStringLiteral("Yedek dosyası oluşturulamadı: %1").arg(zip_ic::hata_metni(kod));
    std::vector<AkisKaynagi> kaynaklar(uyeler.size());
    for (size_t i = 0; i < uyeler.size(); ++i) {
        AkisKaynagi& k = kaynaklar[i];
        k.uye = &uyeler[i];
        zip_source_t* src = zip_source_function(z, akis_kaynagi, &k);
        const zip_int64_t indeks =
            src ? zip_file_add(z, uyeler[i].ad.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (indeks < 0) {
            if (src)
                zip_source_free(src);
            const QString h = zip_ic::hata_metni(zip_get_error(z));
            zip_discard(z);
            return QStringLiteral("Yedek dosyasına “%1” eklenemedi: %2").arg(QString::fromUtf8(uyeler[i].ad), h);
        }
        const qint64 t = uyeler[i].zaman.toSecsSinceEpoch();
        zip_file_set_mtime(z, zip_uint64_t(indeks), time_t(t), 0);
        // The extended timestamp keeps the time to the second and independent of the time zone.
        const zip_uint8_t ut[5] = {1, zip_uint8_t(t), zip_uint8_t(t >> 8), zip_uint8_t(t >> 16), zip_uint8_t(t >> 24)};
        zip_file_extra_field_set(z, zip_uint64_t(indeks), 0x5455, ZIP_EXTRA_FIELD_NEW, ut, 5,
                                 ZIP_FL_LOCAL | ZIP_FL_CENTRAL);
    }
    zip_set_archive_comment(z, aciklama.constData(), zip_uint16_t(aciklama.size()));
    if (zip_close(z) != 0) {
        const QString h = zip_ic::hata_metni(zip_get_error(z));
        zip_discard(z);
        return QStringLiteral("Yedek dosyası yazılamadı: %1").arg(h);
    }
    return QString();
}

// Reads the written archive back: every member there, in order, with its size, CRC and bytes (the
// exported file and the member read side by side in slices).
QString arsivi_dogrula(const QString& yol, const std::vector<Uye>& uyeler)
{
    Sonuclu<zip_ic::Arsiv> acilan = zip_ic::ac(yol);
    if (!acilan)
        return acilan.sonuc.metin;
    zip_ic::Arsiv z = std::move(acilan.deger);
    if (zip_get_num_entries(z.get(), 0) != zip_int64_t(uyeler.size()))
        return QStringLiteral("Yedek dosyasındaki dosya sayısı tutmuyor.");
    for (size_t i = 0; i < uyeler.size(); ++i) {
        zip_stat_t st;
        if (zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            QByteArray(st.name) != uyeler[i].ad)
            return QStringLiteral("Yedek dosyasında “%1” bulunamadı.").arg(QString::fromUtf8(uyeler[i].ad));
        if (st.size != zip_uint64_t(uyeler[i].boy) || st.crc != uyeler[i].crc)
            return QStringLiteral("Yedek dosyasındaki “%1” boyutu ya da CRC değeri tutmuyor.")
                .arg(QString::fromUtf8(uyeler[i].ad));
    }
    z.reset();
    // Members side by side, each thread with an archive handle of its own.
    std::vector<QString> hatalar(uyeler.size());
    paralel::yan_yana(uyeler.size(), [&](size_t i) {
        Sonuclu<zip_ic::Arsiv> acilan_uye = zip_ic::ac(yol);
        if (!acilan_uye) {
            hatalar[i] = acilan_uye.sonuc.metin;
            return;
        }
        const zip_ic::Arsiv a = std::move(acilan_uye.deger);
        zip_file_t* f = zip_fopen_index(a.get(), i, 0);
        if (!f) {
            hatalar[i] = zip_ic::hata_metni(zip_get_error(a.get()));
            return;
        }
        QFile asil(uyeler[i].yol);
        if (!asil.open(QIODevice::ReadOnly)) {
            zip_fclose(f);
            hatalar[i] = QStringLiteral("okunamadı");
            return;
        }
        std::vector<char> tampon(size_t(1) << 20), karsi(size_t(1) << 20);
        qint64 konum = 0;
        for (;;) {
            const zip_int64_t r = zip_fread(f, tampon.data(), tampon.size());
            if (r < 0) { // libzip checks the CRC at the end of the member
                hatalar[i] = zip_ic::hata_metni(zip_file_get_error(f));
                break;
            }
            if (r == 0) {
                if (konum != uyeler[i].boy)
                    hatalar[i] = QStringLiteral("eksik");
                break;
            }
            if (konum + r > uyeler[i].boy || asil.read(karsi.data(), r) != r ||
                std::memcmp(karsi.data(), tampon.data(), size_t(r)) != 0) {
                hatalar[i] = QStringLiteral("içerik tutmuyor");
                break;
            }
            konum += r;
        }
        zip_fclose(f);
    });
    for (size_t i = 0; i < uyeler.size(); ++i)
        if (!hatalar[i].isEmpty())
            return QStringLiteral("Yedek dosyasındaki “%1” geri okunamadı: %2")
                .arg(QString::fromUtf8(uyeler[i].ad), hatalar[i]);
    return QString();
}

// The export a backup is made from: a hidden folder beside the data folder (on its disk, so the
// file store links its files there instead of copying them), else in the backup folder. Folders of
// backups killed half-way are removed once their process is gone.
const char DISA_AKTARIM_ONEKI[] = ".mizanor_yedek_disa_aktarim_";

void yarim_disa_aktarimlari_sil(const QString& ust)
{
    const QRegularExpression ad(
        QStringLiteral("^%1(\\d+)_").arg(QRegularExpression::escape(QLatin1String(DISA_AKTARIM_ONEKI))));
    for (const QFileInfo& f : QDir(ust).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const auto m = ad.match(f.fileName());
        if (m.hasMatch() && !f.isSymLink() && m.captured(1).toLongLong() != QCoreApplication::applicationPid() &&
            !platform::surec_yasiyor(m.captured(1).toLongLong()))
            QDir(f.absoluteFilePath()).removeRecursively();
    }
}

class DisaAktarim
{
  public:
    DisaAktarim(const QString& veri_klasoru, const QString& yedek_klasoru)
    {
        static std::atomic<int> sayac{0};
        const QString ad = QStringLiteral("%1%2_%3")
                               .arg(QLatin1String(DISA_AKTARIM_ONEKI))
                               .arg(QCoreApplication::applicationPid())
                               .arg(++sayac);
        for (const QString& ust : {QFileInfo(veri_klasoru).absolutePath(), yedek_klasoru}) {
            yarim_disa_aktarimlari_sil(ust);
            const QString k = QDir(ust).filePath(ad);
            QDir(k).removeRecursively();
            if (QDir().mkpath(k) && yazilabilir_mi(k)) {
                m_klasor = k;
                break;
            }
            QDir(k).removeRecursively();
        }
    }
    ~DisaAktarim()
    {
        if (!m_klasor.isEmpty())
            QDir(m_klasor).removeRecursively();
    }
    DisaAktarim(const DisaAktarim&) = delete;
    DisaAktarim& operator=(const DisaAktarim&) = delete;
    const QString& klasor() const { return m_klasor; }

  private:
    QString m_klasor;
};

// The archive comment: the newest hash of the audit trail the archive holds.
const char IZ_ETIKETI[] = "denetim_izi_son_ozet=";

bool diske_yaz(const QString& yol)
{
    return platform::dosyayi_diske_yaz(yol.toStdString());
}

} // namespace

// What a backup killed half-way left behind (never a .ydk): removed once its process is gone (or,
// when the number was taken by another process since, after an hour).
void yarim_kalanlari_sil(const QString& klasor, const QString& onek_)
{
    const QString onek = onek_ya_da_varsayilan(onek_);
    const QRegularExpression ad(
        QStringLiteral("^\\.%1_yaziliyor_(\\d+)\\.tmp(\\.\\w+)?$").arg(QRegularExpression::escape(onek)));
    const QDateTime sinir = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& f : QDir(klasor).entryInfoList(QDir::Files | QDir::Hidden)) {
        const auto m = ad.match(f.fileName());
        if (!m.hasMatch())
            continue;
        const qint64 pid = m.captured(1).toLongLong();
        if (pid == QCoreApplication::applicationPid())
            continue;
        if (!platform::surec_yasiyor(pid) || f.lastModified() < sinir)
            QFile::remove(f.absoluteFilePath());
    }
}

YedekAyarlari yedek_ayarlari()
{
    const Json a = settings::ham_ayarlari_oku();
    Json y = a.is_object() && a.contains("yedek") ? a["yedek"] : Json::object();
    if (!y.is_object())
        y = Json::object();
    YedekAyarlari s;
    if (y.contains("enabled"))
        s.etkin = dogru_mu(y["enabled"]);
    else if (y.contains("otomatik"))
        s.etkin = dogru_mu(y["otomatik"]);
    s.tetik = y.contains("tetik") ? metin(y["tetik"]) : QStringLiteral("Program Kapanışında");
    s.zaman = y.contains("zaman") ? metin(y["zaman"]) : QStringLiteral("Her Gün");
    s.dizin = y.contains("dizin") ? metin(y["dizin"]) : QString();
    return s;
}

QString varsayilan_yedek_klasoru()
{
    return QDir::cleanPath(paths::install_dir() + QLatin1Char('/') + app_info::kimlik().BACKUP_DIR_NAME);
}

QString son_care_yedek_klasoru()
{
    return QDir::cleanPath(paths::data_root() + QStringLiteral("/yedekler"));
}

// yedek_klasorunu_coz() compares the configured folder with this one and treats a match as if no
// folder were set.
QString eski_ortak_yedek_klasoru()
{
    QString pd = qEnvironmentVariable("PROGRAMDATA");
    if (pd.isEmpty())
        pd = QStringLiteral("C:\\ProgramData");
    return QDir::cleanPath(QDir::fromNativeSeparators(pd) + QStringLiteral("/Mizanor/Yedekler"));
}

// Expands a leading ~ and %NAME% variables. On Windows, with X set to D:\a, the text "%X%\yedek"
// becomes "D:/a/yedek". Blank input gives an empty string, which callers take as no folder.
QString klasor_metnini_ac(const QString& metin)
{
    QString s = metin.trimmed();
    if (s.isEmpty())
        return s;
    // Only a bare ~ or one followed by a separator means the home folder; "~ab" stays as it is.
    if (s == QLatin1String("~") || s.startsWith(QLatin1String("~/")) || s.startsWith(QLatin1String("~\\")))
        s = QDir::homePath() + s.mid(1);
    static const QRegularExpression degisken(QStringLiteral("%([^%]+)%"));
    QString sonuc;
    int son = 0;
    // The matches run over the original text, so a variable whose value itself contains %...% is
    // not expanded again.
    for (auto it = degisken.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const QByteArray ad = m.captured(1).toLocal8Bit();
        sonuc += s.mid(son, m.capturedStart() - son);
        // An unknown variable stays as written.
        sonuc += qEnvironmentVariableIsSet(ad.constData()) ? qEnvironmentVariable(ad.constData()) : m.captured();
        son = m.capturedEnd();
    }
    sonuc += s.mid(son);
    return QDir::cleanPath(QDir::fromNativeSeparators(sonuc));
}

// Tests by creating, writing and deleting a real file. As a side effect the folder exists
// afterwards if it could be created. The process id in the name keeps two running programs from
// using the same test file.
bool yazilabilir_mi(const QString& klasor)
{
    if (klasor.trimmed().isEmpty())
        return false;
    if (!QDir().mkpath(klasor))
        return false;
    const QString deneme =
        QDir(klasor).filePath(QStringLiteral(".mizanor_yazma_denemesi_%1.tmp").arg(QCoreApplication::applicationPid()));
    QFile f(deneme);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool yazildi = f.write("ok", 2) == 2 && f.flush();
    // Windows does not remove a file that is still open here, so closing comes first.
    f.close();
    const bool silindi = QFile::remove(deneme);
    return yazildi && silindi;
}

Sonuclu<QString> yedek_klasorunu_coz(const QString& dizin)
{
    QString istenen = klasor_metnini_ac(dizin);
    if (!istenen.isEmpty() && istenen.compare(eski_ortak_yedek_klasoru(), Qt::CaseInsensitive) == 0)
        istenen.clear();
    if (!istenen.isEmpty()) {
        istenen = QFileInfo(istenen).absoluteFilePath();
        const QString son = QFileInfo(istenen).fileName();
        // The writability test also creates a folder that is then not used for its name.
        if (yazilabilir_mi(istenen) && (son.compare(QLatin1String("yedekler"), Qt::CaseInsensitive) == 0 ||
                                        son.compare(app_info::kimlik().BACKUP_DIR_NAME, Qt::CaseInsensitive) == 0))
            return Sonuclu<QString>::tamam(istenen);
    }
    const QString varsayilan = varsayilan_yedek_klasoru();
    if (yazilabilir_mi(varsayilan))
        return Sonuclu<QString>::tamam(varsayilan);
    const QString son_care = son_care_yedek_klasoru();
    if (QDir().mkpath(son_care))
        return Sonuclu<QString>::tamam(son_care);
    return Sonuclu<QString>::hata(QStringLiteral("Hata"),
                                  QStringLiteral("Yedek klasörü oluşturulamadı: %1").arg(goster(son_care)));
}

// Gives the first free name, tried in the order prefix_dd_MM_yyyy.ydk, the same with _HH_mm_ss,
// then with _2, _3 and so on. The name is free only at the time of the check, so the caller must
// still cope with a rename that fails.
QString arsiv_adi(const QString& klasor, const QString& onek, const QDateTime& an)
{
    const QDir d(klasor);
    const QString gun = onek_ya_da_varsayilan(onek) + an.toString(QStringLiteral("_dd_MM_yyyy"));
    QString ad = gun + QStringLiteral(".ydk");
    if (!QFileInfo::exists(d.filePath(ad)))
        return d.filePath(ad);
    const QString saatli = gun + an.toString(QStringLiteral("_HH_mm_ss"));
    ad = saatli + QStringLiteral(".ydk");
    // A second backup within the same second gets a number instead of replacing the first.
    for (int i = 2; QFileInfo::exists(d.filePath(ad)); ++i)
        ad = saatli + QStringLiteral("_%1.ydk").arg(i);
    return d.filePath(ad);
}

// Brings older archives into line in two passes: those in known subfolders move up into `klasor`,
// then those with the old prefix get the current one. No existing file is replaced, and a failed
// move leaves the file where it was.
void eski_yedekleri_duzenle(const QString& klasor, const QString& onek_)
{
    const QString onek = onek_ya_da_varsayilan(onek_);
    const QDir d(klasor);
    const QString klasor_adi = app_info::kimlik().BACKUP_DIR_NAME;
    const auto alt_klasorler = d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& alt : alt_klasorler) {
        // A link could lead to a folder elsewhere, whose files are not to be moved.
        if (alt.isSymLink())
            continue;
        const QString ad = alt.fileName();
        if (!ad.endsWith(QLatin1String("_yedekler"), Qt::CaseInsensitive) &&
            ad.compare(klasor_adi, Qt::CaseInsensitive) != 0)
            continue;
        const QDir a(alt.absoluteFilePath());
        for (const QFileInfo& f : a.entryInfoList(QDir::Files | QDir::Hidden)) {
            if (f.suffix().compare(QLatin1String("ydk"), Qt::CaseInsensitive) != 0)
                continue;
            const QString hedef = d.filePath(f.fileName());
            // When the name is already taken, the file stays in the subfolder, and that keeps the
            // rmdir below from removing it.
            if (!QFileInfo::exists(hedef))
                QFile::rename(f.absoluteFilePath(), hedef);
        }
        d.rmdir(ad); // only when empty
    }
    const QString eski = QStringLiteral("TORVAL_BASIM_");
    // The folder is listed afresh, so archives moved up by the first pass are renamed as well.
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (f.suffix().compare(QLatin1String("ydk"), Qt::CaseInsensitive) != 0)
            continue;
        const QString ad = f.fileName();
        if (!ad.toUpper().startsWith(eski))
            continue;
        // The prefix was compared in upper case but is cut off by length, so the rest of the name
        // keeps its own spelling.
        const QString hedef = d.filePath(onek + QLatin1Char('_') + ad.mid(eski.size()));
        if (!QFileInfo::exists(hedef))
            QFile::rename(f.absoluteFilePath(), hedef);
    }
}

QByteArray arsiv_aciklamasi(const std::string& son_ozet)
{
    return QByteArrayLiteral("Mizanor yedeği\n") + IZ_ETIKETI + QByteArray::fromStdString(son_ozet);
}

bool aciklamadaki_ozet(const QByteArray& aciklama, std::string& ozet)
{
    const int i = aciklama.indexOf(IZ_ETIKETI);
    if (i < 0)
        return false;
    QByteArray o = aciklama.mid(i + int(sizeof(IZ_ETIKETI)) - 1);
    const int son = o.indexOf('\n');
    if (son >= 0)
        o.truncate(son);
    ozet = o.trimmed().toStdString();
    return true;
}

ArsivSonucu make_backup_ydk(const QString& klasor_, const QString& onek_, const QString& veri_klasoru_)
{
    ArsivSonucu s;
    const QString onek = onek_ya_da_varsayilan(onek_);
    const QString veri_klasoru = QDir::cleanPath(veri_klasoru_.isEmpty() ? paths::data_dir() : veri_klasoru_);
    const QString klasor = QFileInfo(klasor_).absoluteFilePath();

    // 1. The members: the export of the data store (one moment of the data, every change of several
    //    files in it whole or not at all), its .json files at any depth named below the data
    //    folder's name. No bigger than a restore takes.
    const DisaAktarim disa(veri_klasoru, klasor);
    if (disa.klasor().isEmpty()) {
        s.hata = QStringLiteral("Yedek için geçici klasör oluşturulamadı: %1").arg(goster(klasor));
        return s;
    }
    {
        const IslemSonucu r = depo::ac(veri_klasoru)->disa_aktar(disa.klasor());
        if (!r.ok()) {
            s.hata = r.metin;
            return s;
        }
        s.not_ = r.metin;
    }
    const QString ad_kok = QFileInfo(veri_klasoru).fileName();
    QStringList dosyalar;
    QDirIterator it(disa.klasor(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        if (yol.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
            dosyalar << QDir(disa.klasor()).relativeFilePath(yol);
    }
    std::sort(dosyalar.begin(), dosyalar.end());
    if (dosyalar.size() > EN_COK_UYE) {
        s.hata = QStringLiteral("Veri klasöründe çok fazla dosya var (%1); bu kadar dosyalı bir yedek geri yüklenemez.")
                     .arg(dosyalar.size());
        return s;
    }
    std::vector<Uye> uyeler;
    qint64 toplam = 0;
    for (const QString& goreli : dosyalar) {
        Uye u;
        u.yol = QDir(disa.klasor()).filePath(goreli);
        u.gorunen = QDir(veri_klasoru).filePath(goreli);
        const QFileInfo fi(u.yol);
        u.boy = fi.size();
        u.zaman = fi.lastModified();
        u.ad = (ad_kok + QLatin1Char('/') + goreli).toUtf8();
        toplam += u.boy;
        if (u.boy > EN_BUYUK_UYE || toplam > EN_BUYUK_TOPLAM) {
            s.hata = QStringLiteral("“%1” dosyası yedeklenemeyecek kadar büyük (%2 bayt); bu boyutta bir yedek geri "
                                    "yüklenemez.")
                         .arg(goster(u.gorunen))
                         .arg(u.boy);
            return s;
        }
        uyeler.push_back(std::move(u));
    }
    if (uyeler.empty()) {
        s.hata = QStringLiteral("%1 klasöründe yedeklenecek veri dosyası bulunamadı.").arg(goster(veri_klasoru));
        return s;
    }
    if (!crc_hesapla(uyeler, s.hata))
        return s;
    // The comment names the newest entry of the trail the archive holds, so that a restore can tell
    // whether the trail it brings back was cut since.
    const QByteArray aciklama = arsiv_aciklamasi(denetim_izi::son_ozet(disa.klasor()));

    // 2., 3. The folder, and the older backup files in it.
    if (!QDir().mkpath(klasor)) {
        s.hata = QStringLiteral("Yedek klasörü oluşturulamadı: %1").arg(goster(klasor));
        return s;
    }
    eski_yedekleri_duzenle(klasor, onek);
    yarim_kalanlari_sil(klasor, onek);

    // 4., 5. Beside the final name (a name that is no .ydk), read back, then renamed into place.
    const QString gecici =
        QDir(klasor).filePath(QStringLiteral(".%1_yaziliyor_%2.tmp").arg(onek).arg(QCoreApplication::applicationPid()));
    QString hata = arsivi_yaz(gecici, uyeler, aciklama);
    if (hata.isEmpty() && dogrulama_kancasi())
        dogrulama_kancasi()(gecici);
    if (hata.isEmpty()) {
        hata = arsivi_dogrula(gecici, uyeler);
        if (!hata.isEmpty())
            hata = QStringLiteral("Yazılan yedek dosyası doğrulanamadı ve silindi:\n") + hata;
    }
    if (hata.isEmpty() && !diske_yaz(gecici))
        hata = QStringLiteral("Yedek dosyası diske yazılamadı.");
    if (hata.isEmpty()) {
        // The rename never replaces: a name taken in the meantime gives the next one.
        bool yerinde = false;
        for (int deneme = 0; deneme < 5 && !yerinde; ++deneme) {
            s.yol = arsiv_adi(klasor, onek, saat::simdi());
            yerinde = QFile::rename(gecici, s.yol);
        }
        if (!yerinde)
            hata = QStringLiteral("Yedek dosyası %1 klasörüne taşınamadı.").arg(goster(klasor));
    }
    if (!hata.isEmpty()) {
        QFile::remove(gecici);
        s.yol.clear();
        s.hata = hata;
    }
    return s;
}

ArsivSonucu backup_now(const QString& veri_klasoru)
{
    const Sonuclu<QString> klasor = yedek_klasorunu_coz(yedek_ayarlari().dizin);
    if (!klasor)
        return {QString(), klasor.sonuc.metin, QString()};
    return make_backup_ydk(klasor.deger, app_info::kimlik().BACKUP_FILE_PREFIX, veri_klasoru);
}

// The last backup is known only from the archives in `klasor` and their modification times.
// Deleting them, or changing to another folder, therefore makes a backup due at once.
bool yedek_zamani_mi(const QString& zaman, const QString& klasor, const QString& onek_, const QDateTime& simdi)
{
    const QString z = zaman.trimmed();
    int gun = 0, ay = 0;
    if (z.compare(QStringLiteral("Her Gün"), Qt::CaseInsensitive) == 0)
        gun = 1;
    else if (z.compare(QStringLiteral("Her Hafta"), Qt::CaseInsensitive) == 0)
        gun = 7;
    else if (z.compare(QStringLiteral("Her Ay"), Qt::CaseInsensitive) == 0)
        ay = 1;
    else
        return true; // no schedule that we know: every close
    const QString onek = onek_ya_da_varsayilan(onek_);
    // Accepts the name forms arsiv_adi() produces and captures what stands before the date.
    // Archives with another prefix in the same folder do not count.
    static const QRegularExpression ad(
        QStringLiteral("^(.+)_\\d\\d_\\d\\d_\\d\\d\\d\\d(_\\d\\d_\\d\\d_\\d\\d(_\\d+)?)?\\.ydk$"),
        QRegularExpression::CaseInsensitiveOption);
    // Stays invalid until a matching archive is found. A time up to five minutes ahead of `simdi`
    // still counts.
    QDateTime en_yeni;
    for (const QFileInfo& f : QDir(klasor).entryInfoList(QDir::Files)) {
        const auto m = ad.match(f.fileName());
        if (!m.hasMatch() || m.captured(1).compare(onek, Qt::CaseInsensitive) != 0)
            continue;
        const QDateTime t = f.lastModified();
        // A time in the future (a clock set back) does not hold the next backup off.
        if (t > simdi.addSecs(300))
            continue;
        if (!en_yeni.isValid() || t > en_yeni)
            en_yeni = t;
    }
    if (!en_yeni.isValid())
        return true;
    // Calendar days: "Her Gün" is one backup per day, whatever the hour of the last one.
    const QDate sonraki = ay ? en_yeni.date().addMonths(ay) : en_yeni.date().addDays(gun);
    // After a backup at 23:50 on Monday, "Her Gün" is due from 00:00 on Tuesday and "Her Hafta" on
    // the next Monday. For "Her Ay", addMonths() moves a day the next month lacks to that month's
    // last day.
    return simdi.date() >= sonraki;
}

IslemSonucu backup_if_needed_on_exit(QString* yazilan)
{
    const QString baslik = QStringLiteral("Kapanış Yedeği Hatası");
    const YedekAyarlari a = yedek_ayarlari();
    if (!a.etkin || !a.tetik.toLower().contains(QLatin1String("kapan")))
        return IslemSonucu::tamam();
    const Sonuclu<QString> cozulen = yedek_klasorunu_coz(a.dizin);
    if (!cozulen)
        return IslemSonucu::hata(baslik, cozulen.sonuc.metin);
    const QString klasor = cozulen.deger;
    const QString onek = app_info::kimlik().BACKUP_FILE_PREFIX;
    if (!yedek_zamani_mi(a.zaman, klasor, onek, saat::simdi()))
        return IslemSonucu::tamam();
    const ArsivSonucu s = make_backup_ydk(klasor, onek);
    if (!s.ok())
        return IslemSonucu::hata(baslik, QStringLiteral("Kapanışta yedek alınamadı:\n") + s.hata);
    if (yazilan)
        *yazilan = s.yol;
    return IslemSonucu::tamam();
}

void test_dogrulama_oncesi_kur(std::function<void(const QString&)> kanca)
{
    // An empty function takes the hook away again.
    dogrulama_kancasi() = std::move(kanca);
}

} // namespace yedek
