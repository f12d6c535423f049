#include "backup/yedek_arsivi.h"
#include "backup/geri_yukleme.h"
#include "backup/zip_ic.h"
#include "common/app_info.h"
#include "common/json_file.h"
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

namespace yedek {

namespace {

QString goster(const QString& yol)
{
    return QDir::toNativeSeparators(yol);
}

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
    return QString::fromStdString(json_file::dump(v, -1));
}

QString onek_ya_da_varsayilan(const QString& onek)
{
    return onek.isEmpty() ? app_info::kimlik().BACKUP_FILE_PREFIX : onek;
}

// ---- Compression: each member in pieces side by side, as one deflate stream ----
//
// A piece is compressed with the 32 KiB before it as dictionary and ends on a byte boundary (sync
// flush), the last with the final block, so the pieces one after another are the stream a single
// pass would have written, at nearly the same size.

constexpr size_t PARCA = size_t(1) << 20;
constexpr size_t SOZLUK = 32768;
constexpr int DUZEY = 6;

struct Uye
{
    QString yol;     // file in the data folder
    QByteArray ad;   // member name, UTF-8
    QByteArray bayt; // the file as read under its lock
    QDateTime zaman; // its modification time
    uint32_t crc = 0;
    std::vector<std::string> parcalar; // compressed pieces
    std::string sikistirilmis;         // the pieces joined
    bool hata = false;
};

bool parca_sikistir(const QByteArray& bayt, size_t bas, bool son, std::string& cikti)
{
    z_stream z{};
    if (deflateInit2(&z, DUZEY, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const auto* p = reinterpret_cast<const Bytef*>(bayt.constData());
    const size_t boy = std::min(PARCA, size_t(bayt.size()) - bas);
    if (bas > 0) {
        const size_t s = std::min(SOZLUK, bas);
        deflateSetDictionary(&z, p + bas - s, uInt(s));
    }
    cikti.resize(deflateBound(&z, uLong(boy)) + 16);
    z.next_in = const_cast<Bytef*>(p + bas);
    z.avail_in = uInt(boy);
    z.next_out = reinterpret_cast<Bytef*>(cikti.data());
    z.avail_out = uInt(cikti.size());
    const int r = deflate(&z, son ? Z_FINISH : Z_SYNC_FLUSH);
    const bool tamam = son ? r == Z_STREAM_END : (r == Z_OK && z.avail_in == 0);
    cikti.resize(cikti.size() - z.avail_out);
    deflateEnd(&z);
    return tamam;
}

void hepsini_sikistir(std::vector<Uye>& uyeler)
{
    std::vector<std::pair<size_t, size_t>> isler; // (member, piece)
    for (size_t u = 0; u < uyeler.size(); ++u) {
        const size_t adet = std::max<size_t>(1, (size_t(uyeler[u].bayt.size()) + PARCA - 1) / PARCA);
        uyeler[u].parcalar.assign(adet, std::string());
        for (size_t k = 0; k < adet; ++k)
            isler.emplace_back(u, k);
    }
    paralel::yan_yana(isler.size(), [&](size_t i) {
        Uye& u = uyeler[isler[i].first];
        const size_t k = isler[i].second;
        if (!parca_sikistir(u.bayt, k * PARCA, k + 1 == u.parcalar.size(), u.parcalar[k]))
            u.hata = true;
    });
    paralel::yan_yana(uyeler.size(), [&](size_t i) {
        Uye& u = uyeler[i];
        size_t toplam = 0;
        for (const std::string& p : u.parcalar)
            toplam += p.size();
        u.sikistirilmis.reserve(toplam);
        for (std::string& p : u.parcalar) {
            u.sikistirilmis += p;
            std::string().swap(p);
        }
        u.crc = uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(u.bayt.constData()), size_t(u.bayt.size())));
    });
}

// A libzip source that hands over data already deflated, so zip_close copies it as it is.
struct HazirKaynak
{
    HazirKaynak() { zip_error_init(&hata); }
    ~HazirKaynak() { zip_error_fini(&hata); }
    HazirKaynak(const HazirKaynak&) = delete;
    HazirKaynak& operator=(const HazirKaynak&) = delete;
    const Uye* uye = nullptr;
    zip_uint64_t konum = 0;
    zip_error_t hata;
};

zip_int64_t hazir_kaynak(void* ud, void* veri, zip_uint64_t boy, zip_source_cmd_t komut)
{
    auto* k = static_cast<HazirKaynak*>(ud);
    const std::string& s = k->uye->sikistirilmis;
    switch (komut) {
    case ZIP_SOURCE_OPEN:
        k->konum = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min<zip_uint64_t>(boy, s.size() - k->konum);
        std::memcpy(veri, s.data() + k->konum, size_t(n));
        k->konum += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, veri, boy, &k->hata);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                    ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
        st->size = zip_uint64_t(k->uye->bayt.size());
        st->comp_size = s.size();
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

// Writes the archive to `yol` (replacing a file of that name); "" or the reason.
QString arsivi_yaz(const QString& yol, std::vector<Uye>& uyeler)
{
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!z)
        return QStringLiteral("Yedek dosyası oluşturulamadı: %1").arg(zip_ic::hata_metni(kod));
    std::vector<HazirKaynak> kaynaklar(uyeler.size());
    for (size_t i = 0; i < uyeler.size(); ++i) {
        HazirKaynak& k = kaynaklar[i];
        k.uye = &uyeler[i];
        zip_source_t* src = zip_source_function(z, hazir_kaynak, &k);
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
    if (zip_close(z) != 0) {
        const QString h = zip_ic::hata_metni(zip_get_error(z));
        zip_discard(z);
        return QStringLiteral("Yedek dosyası yazılamadı: %1").arg(h);
    }
    return QString();
}

// Reads the written archive back: every member there, in order, with its size, CRC and bytes.
QString arsivi_dogrula(const QString& yol, const std::vector<Uye>& uyeler)
{
    QString hata;
    zip_ic::Arsiv z = zip_ic::ac(yol, &hata);
    if (!z)
        return hata;
    if (zip_get_num_entries(z.get(), 0) != zip_int64_t(uyeler.size()))
        return QStringLiteral("Yedek dosyasındaki dosya sayısı tutmuyor.");
    for (size_t i = 0; i < uyeler.size(); ++i) {
        zip_stat_t st;
        if (zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            QByteArray(st.name) != uyeler[i].ad)
            return QStringLiteral("Yedek dosyasında “%1” bulunamadı.").arg(QString::fromUtf8(uyeler[i].ad));
        if (st.size != zip_uint64_t(uyeler[i].bayt.size()) || st.crc != uyeler[i].crc)
            return QStringLiteral("Yedek dosyasındaki “%1” boyutu ya da CRC değeri tutmuyor.")
                .arg(QString::fromUtf8(uyeler[i].ad));
    }
    z.reset();
    // Members side by side, each thread with an archive handle of its own.
    std::vector<QString> hatalar(uyeler.size());
    paralel::yan_yana(uyeler.size(), [&](size_t i) {
        QString h;
        zip_ic::Arsiv a = zip_ic::ac(yol, &h);
        if (!a) {
            hatalar[i] = h;
            return;
        }
        zip_file_t* f = zip_fopen_index(a.get(), i, 0);
        if (!f) {
            hatalar[i] = zip_ic::hata_metni(zip_get_error(a.get()));
            return;
        }
        const QByteArray& bayt = uyeler[i].bayt;
        std::vector<char> tampon(size_t(1) << 20);
        qint64 konum = 0;
        for (;;) {
            const zip_int64_t r = zip_fread(f, tampon.data(), tampon.size());
            if (r < 0) { // libzip checks the CRC at the end of the member
                hatalar[i] = zip_ic::hata_metni(zip_file_get_error(f));
                break;
            }
            if (r == 0) {
                if (konum != bayt.size())
                    hatalar[i] = QStringLiteral("eksik");
                break;
            }
            if (konum + r > bayt.size() || std::memcmp(bayt.constData() + konum, tampon.data(), size_t(r)) != 0) {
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

QString eski_ortak_yedek_klasoru()
{
    QString pd = qEnvironmentVariable("PROGRAMDATA");
    if (pd.isEmpty())
        pd = QStringLiteral("C:\\ProgramData");
    return QDir::cleanPath(QDir::fromNativeSeparators(pd) + QStringLiteral("/Mizanor/Yedekler"));
}

QString klasor_metnini_ac(const QString& metin)
{
    QString s = metin.trimmed();
    if (s.isEmpty())
        return s;
    if (s == QLatin1String("~") || s.startsWith(QLatin1String("~/")) || s.startsWith(QLatin1String("~\\")))
        s = QDir::homePath() + s.mid(1);
    static const QRegularExpression degisken(QStringLiteral("%([^%]+)%"));
    QString sonuc;
    int son = 0;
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
    f.close();
    const bool silindi = QFile::remove(deneme);
    return yazildi && silindi;
}

QString yedek_klasorunu_coz(const QString& dizin, QString* hata)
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
            return istenen;
    }
    const QString varsayilan = varsayilan_yedek_klasoru();
    if (yazilabilir_mi(varsayilan))
        return varsayilan;
    const QString son_care = son_care_yedek_klasoru();
    if (QDir().mkpath(son_care))
        return son_care;
    if (hata)
        *hata = QStringLiteral("Yedek klasörü oluşturulamadı: %1").arg(goster(son_care));
    return QString();
}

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

void eski_yedekleri_duzenle(const QString& klasor, const QString& onek_)
{
    const QString onek = onek_ya_da_varsayilan(onek_);
    const QDir d(klasor);
    const QString klasor_adi = app_info::kimlik().BACKUP_DIR_NAME;
    const auto alt_klasorler = d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& alt : alt_klasorler) {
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
            if (!QFileInfo::exists(hedef))
                QFile::rename(f.absoluteFilePath(), hedef);
        }
        d.rmdir(ad); // only when empty
    }
    const QString eski = QStringLiteral("TORVAL_BASIM_");
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (f.suffix().compare(QLatin1String("ydk"), Qt::CaseInsensitive) != 0)
            continue;
        const QString ad = f.fileName();
        if (!ad.toUpper().startsWith(eski))
            continue;
        const QString hedef = d.filePath(onek + QLatin1Char('_') + ad.mid(eski.size()));
        if (!QFileInfo::exists(hedef))
            QFile::rename(f.absoluteFilePath(), hedef);
    }
}

QStringList uye_dosyalari(const QString& veri_klasoru)
{
    QStringList l;
    // The journal of a change under way is no data file (a restore never puts it back).
    const QString gunluk = QDir::cleanPath(QDir(veri_klasoru).filePath(QString::fromLatin1(json_file::GUNLUK_DOSYASI)));
    QDirIterator it(veri_klasoru, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        if (yol.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) && QDir::cleanPath(yol) != gunluk)
            l << yol;
    }
    std::sort(l.begin(), l.end());
    return l;
}

ArsivSonucu make_backup_ydk(const QString& klasor_, const QString& onek_, const QString& veri_klasoru_)
{
    ArsivSonucu s;
    const QString onek = onek_ya_da_varsayilan(onek_);
    const QString veri_klasoru = QDir::cleanPath(veri_klasoru_.isEmpty() ? paths::data_dir() : veri_klasoru_);
    const QString kok = QFileInfo(veri_klasoru).absolutePath();
    const QString klasor = QFileInfo(klasor_).absoluteFilePath();

    // 1. The members, read as one moment: under the locks of all of them at once, after a change
    //    left unfinished has been finished, so every change of several files is in the archive
    //    whole or not at all. No bigger than a restore takes.
    const QStringList dosyalar = uye_dosyalari(veri_klasoru);
    if (dosyalar.size() > EN_COK_UYE) {
        s.hata = QStringLiteral("Veri klasöründe çok fazla dosya var (%1); bu kadar dosyalı bir yedek geri yüklenemez.")
                     .arg(dosyalar.size());
        return s;
    }
    qint64 toplam = 0;
    for (const QString& yol : dosyalar) {
        const qint64 boy = QFileInfo(yol).size();
        toplam += boy;
        if (boy > EN_BUYUK_UYE || toplam > EN_BUYUK_TOPLAM) {
            s.hata = QStringLiteral("“%1” dosyası yedeklenemeyecek kadar büyük (%2 bayt); bu boyutta bir yedek geri "
                                    "yüklenemez.")
                         .arg(goster(yol))
                         .arg(boy);
            return s;
        }
    }
    std::vector<Uye> uyeler;
    {
        const json_file::TopluKilit kilit(veri_klasoru, dosyalar);
        if (!kilit.tutuyor()) {
            s.hata = kilit.hata();
            return s;
        }
        s.not_ = kilit.not_();
        for (const QString& yol : dosyalar) {
            Uye u;
            u.yol = yol;
            u.ad = QDir(kok).relativeFilePath(yol).toUtf8();
            u.zaman = QFileInfo(yol).lastModified();
            QString hata;
            if (!json_file::oku_tam(yol, u.bayt, &hata)) {
                if (!QFileInfo::exists(yol))
                    continue; // removed since the folder was listed: nothing of it to keep
                s.hata = hata;
                return s;
            }
            uyeler.push_back(std::move(u));
        }
    }
    if (uyeler.empty()) {
        s.hata = QStringLiteral("%1 klasöründe yedeklenecek veri dosyası bulunamadı.").arg(goster(veri_klasoru));
        return s;
    }
    hepsini_sikistir(uyeler);
    for (const Uye& u : uyeler)
        if (u.hata) {
            s.hata = QStringLiteral("“%1” dosyası sıkıştırılamadı.").arg(goster(u.yol));
            return s;
        }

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
    QString hata = arsivi_yaz(gecici, uyeler);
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
    QString hata;
    const QString klasor = yedek_klasorunu_coz(yedek_ayarlari().dizin, &hata);
    if (klasor.isEmpty())
        return {QString(), hata, QString()};
    return make_backup_ydk(klasor, app_info::kimlik().BACKUP_FILE_PREFIX, veri_klasoru);
}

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
    static const QRegularExpression ad(
        QStringLiteral("^(.+)_\\d\\d_\\d\\d_\\d\\d\\d\\d(_\\d\\d_\\d\\d_\\d\\d(_\\d+)?)?\\.ydk$"),
        QRegularExpression::CaseInsensitiveOption);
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
    return simdi.date() >= sonraki;
}

IslemSonucu backup_if_needed_on_exit(QString* yazilan)
{
    const QString baslik = QStringLiteral("Kapanış Yedeği Hatası");
    const YedekAyarlari a = yedek_ayarlari();
    if (!a.etkin || !a.tetik.toLower().contains(QLatin1String("kapan")))
        return IslemSonucu::tamam();
    QString hata;
    const QString klasor = yedek_klasorunu_coz(a.dizin, &hata);
    if (klasor.isEmpty())
        return IslemSonucu::hata(baslik, hata);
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
    dogrulama_kancasi() = std::move(kanca);
}

} // namespace yedek
