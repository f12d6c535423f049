#include "backup/geri_yukleme.h"
#include "backup/yedek_arsivi.h"
#include "backup/zip_ic.h"
#include "common/app_info.h"
#include "common/json_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <thread>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

namespace yedek {

namespace {

QString goster(const QString& yol)
{
    return QDir::toNativeSeparators(yol);
}

// A member name as it may be shown: control characters as "?".
QString gorunen_ad(const QByteArray& ham)
{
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
    const int i = ad.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? ad : ad.mid(i + 1);
}

bool baglanti_mi(zip_t* z, zip_uint64_t i)
{
    zip_uint8_t sistem = 0;
    zip_uint32_t oz = 0;
    if (zip_file_get_external_attributes(z, i, 0, &sistem, &oz) != 0)
        return false;
    return sistem == ZIP_OPSYS_UNIX && ((oz >> 16) & 0170000u) == 0120000u;
}

// Reads one member whole, refusing more than `sinir` bytes; false with the reason.
bool uye_oku(zip_t* z, zip_uint64_t i, qint64 sinir, QByteArray& bayt, QString* hata)
{
    bayt.clear();
    zip_file_t* f = zip_fopen_index(z, i, 0);
    if (!f) {
        if (hata)
            *hata = zip_ic::hata_metni(zip_get_error(z));
        return false;
    }
    char tampon[65536];
    bool tamam = true;
    for (;;) {
        const zip_int64_t r = zip_fread(f, tampon, sizeof tampon);
        if (r < 0) {
            if (hata)
                *hata = zip_ic::hata_metni(zip_file_get_error(f));
            tamam = false;
            break;
        }
        if (r == 0)
            break;
        if (bayt.size() + r > sinir) {
            if (hata)
                *hata = QStringLiteral("açıldığında izin verilenden büyük");
            tamam = false;
            break;
        }
        bayt.append(tampon, int(r));
    }
    zip_fclose(f);
    if (!tamam)
        bayt.clear();
    return tamam;
}

// Keeps the current target beside itself so that it can be put back.
bool sakla(const QString& hedef, const QString& saklanan)
{
    QFile::remove(saklanan);
#ifndef Q_OS_WIN
    // A second name for the same file costs nothing, whatever its size.
    if (::link(QFile::encodeName(hedef).constData(), QFile::encodeName(saklanan).constData()) == 0)
        return true;
#endif
    return QFile::copy(hedef, saklanan);
}

bool geri_koy(const QString& saklanan, const QString& hedef)
{
#ifndef Q_OS_WIN
    return std::rename(QFile::encodeName(saklanan).constData(), QFile::encodeName(hedef).constData()) == 0;
#else
    QFile::remove(hedef);
    return QFile::rename(saklanan, hedef);
#endif
}

// Folders between `klasor` and the data folder that do not exist yet, deepest last.
void eksik_klasorler(const QString& klasor, const QString& veri, QStringList& eksikler)
{
    QStringList l;
    for (QString k = klasor; k.size() > veri.size() && !QFileInfo::exists(k); k = QFileInfo(k).absolutePath())
        l.prepend(k);
    for (const QString& k : l)
        if (!eksikler.contains(k))
            eksikler << k;
}

// True when the nearest existing folder on the way to `hedef` lies inside the data folder once links
// are followed (a linked sub-folder must not lead a restored file elsewhere).
bool gercekten_icinde(const QString& hedef, const QString& veri_gercek)
{
    QString k = QFileInfo(hedef).absolutePath();
    while (!QFileInfo::exists(k)) {
        const QString ust = QFileInfo(k).absolutePath();
        if (ust == k)
            return false;
        k = ust;
    }
    const QString g = QFileInfo(k).canonicalFilePath();
    return g == veri_gercek || g.startsWith(veri_gercek + QLatin1Char('/'));
}

} // namespace

bool atlanacak_mi(const QString& uye_adi)
{
    const QString ad = dosya_adi(QString(uye_adi).replace(QLatin1Char('\\'), QLatin1Char('/'))).toLower();
    return ad == QLatin1String("stok_verileri.json") || ad.contains(QLatin1String("stok"));
}

QString kayit_sayisi(const QByteArray& bayt_)
{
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

ArsivOzeti arsiv_ozeti(const QString& arsiv)
{
    ArsivOzeti o;
    const QFileInfo fi(arsiv);
    if (!fi.isFile())
        return o;
    o.tarih = fi.lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    o.boyut = QString::number(double(fi.size()) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    zip_ic::Arsiv z = zip_ic::ac(arsiv, nullptr);
    if (!z)
        return o;
    std::map<QString, OzetSatiri> satirlar;
    const zip_int64_t n = std::min<zip_int64_t>(zip_get_num_entries(z.get(), 0), EN_COK_UYE);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* c = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!c)
            continue;
        const QString ad = QString::fromUtf8(c).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!json_mu(ad))
            continue;
        const QString dosya = dosya_adi(ad);
        OzetSatiri s;
        s.ad = atlanacak_mi(ad) ? dosya + QStringLiteral("  [atlanacak]") : dosya;
        zip_stat_t st;
        QByteArray bayt;
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > zip_uint64_t(EN_BUYUK_UYE) || baglanti_mi(z.get(), zip_uint64_t(i)) ||
            !uye_oku(z.get(), zip_uint64_t(i), EN_BUYUK_UYE, bayt, nullptr))
            s.kayit = QStringLiteral("?");
        else
            s.kayit = kayit_sayisi(bayt);
        satirlar[dosya] = s; // the same file name in two folders: the last one read
    }
    for (auto& [ad, s] : satirlar)
        o.satirlar.push_back(s);
    return o;
}

bool arsivi_denetle(const QString& arsiv, const QString& veri_klasoru_, std::vector<Hedef>& hedefler, QString* hata)
{
    hedefler.clear();
    auto red = [&](const QString& neden) {
        if (hata)
            *hata = neden;
        hedefler.clear();
        return false;
    };
    const QString veri = QDir::cleanPath(QFileInfo(veri_klasoru_).absoluteFilePath());
    if (!QFileInfo(arsiv).isFile())
        return red(QStringLiteral("Yedek dosyası bulunamadı: %1").arg(goster(arsiv)));
    QString h;
    zip_ic::Arsiv z = zip_ic::ac(arsiv, &h);
    if (!z)
        return red(h);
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
        if (!json_mu(ad) || atlanacak_mi(ad))
            continue;
        const QString goreli = ad.startsWith(QLatin1String("veriler/")) ? ad.mid(8) : dosya_adi(ad);
        if (goreli.isEmpty() || goreli.endsWith(QLatin1Char('/')))
            continue;
        const QString hedef = QDir::cleanPath(veri + QLatin1Char('/') + goreli);
        if (!hedef.startsWith(veri + QLatin1Char('/')) || !gercekten_icinde(hedef, veri_gercek))
            return red(QStringLiteral("Yedek arşivindeki “%1” veri klasörünün dışını gösteriyor; bu arşiv geri "
                                      "yüklenemez.")
                           .arg(ad));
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
    const QStorageInfo disk(veri);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < toplam + (qint64(16) << 20))
        return red(QStringLiteral("Veri klasörünün diskinde yeterli yer yok."));
    return true;
}

bool dosyalari_geri_yaz(const QString& arsiv, const QString& veri_klasoru, QString* hata)
{
    std::vector<Hedef> hedefler;
    if (!arsivi_denetle(arsiv, veri_klasoru, hedefler, hata))
        return false;
    const QString veri = QDir::cleanPath(QFileInfo(veri_klasoru).absoluteFilePath());
    const size_t n = hedefler.size();

    // Folders this restore makes; removed again when it fails.
    QStringList yeni_klasorler;
    for (const Hedef& h : hedefler)
        eksik_klasorler(QFileInfo(h.hedef).absolutePath(), veri, yeni_klasorler);

    struct Yazim
    {
        std::unique_ptr<QSaveFile> dosya;
        bool yazilacak = true; // the test seam lets the write through
        QString hata;
        QString saklanan; // the old file, kept until all are in place
        bool yerinde = false;
    };
    std::vector<Yazim> yazimlar(n);
    std::vector<std::unique_ptr<json_file::Kilit>> kilitler;
    QString neden;

    auto temizle = [&]() {
        for (Yazim& y : yazimlar)
            if (y.dosya && !y.yerinde)
                y.dosya->cancelWriting();
        // Back to the old files, the last one first.
        for (size_t i = n; i-- > 0;) {
            Yazim& y = yazimlar[i];
            if (!y.yerinde)
                continue;
            if (!y.saklanan.isEmpty())
                geri_koy(y.saklanan, hedefler[i].hedef);
            else
                QFile::remove(hedefler[i].hedef);
        }
        for (const Yazim& y : yazimlar)
            if (!y.saklanan.isEmpty())
                QFile::remove(y.saklanan);
        yazimlar.clear();
        kilitler.clear();
        for (int i = yeni_klasorler.size(); i-- > 0;)
            QDir().rmdir(yeni_klasorler[i]);
        if (hata)
            *hata = neden;
        return false;
    };

    // Locks in one order (sorted paths), the same for every writer of several files.
    std::vector<size_t> sira(n);
    for (size_t i = 0; i < n; ++i)
        sira[i] = i;
    std::sort(sira.begin(), sira.end(), [&](size_t a, size_t b) { return hedefler[a].hedef < hedefler[b].hedef; });
    for (size_t i : sira) {
        auto k = std::make_unique<json_file::Kilit>(hedefler[i].hedef);
        if (!k->tutuyor()) {
            neden = k->hata();
            return temizle();
        }
        kilitler.push_back(std::move(k));
    }

    // Every target to a temporary file beside it.
    for (size_t i = 0; i < n; ++i) {
        auto f = std::make_unique<QSaveFile>(hedefler[i].hedef);
        f->setDirectWriteFallback(false);
        if (!json_file::islem_izni(json_file::Islem::Ac) || !f->open(QIODevice::WriteOnly)) {
            neden = QStringLiteral("“%1” dosyası yazmak için açılamadı: %2")
                        .arg(goster(hedefler[i].hedef), f->errorString());
            return temizle();
        }
        yazimlar[i].dosya = std::move(f);
    }
    for (size_t i = 0; i < n; ++i)
        yazimlar[i].yazilacak = json_file::islem_izni(json_file::Islem::Yaz);
    // Members side by side, each thread with an archive handle of its own.
    std::atomic<size_t> sonraki{0};
    auto calis = [&]() {
        std::vector<char> tampon(size_t(1) << 20);
        for (size_t i; (i = sonraki.fetch_add(1)) < n;) {
            Yazim& y = yazimlar[i];
            const Hedef& h = hedefler[i];
            if (!y.yazilacak) {
                y.hata = QStringLiteral("“%1” dosyasına yazılamadı.").arg(goster(h.hedef));
                continue;
            }
            QString e;
            zip_ic::Arsiv z = zip_ic::ac(arsiv, &e);
            zip_file_t* f = z ? zip_fopen_index(z.get(), zip_uint64_t(h.indeks), 0) : nullptr;
            if (!f) {
                y.hata = QStringLiteral("Yedek arşivindeki “%1” okunamadı: %2")
                             .arg(h.uye, z ? zip_ic::hata_metni(zip_get_error(z.get())) : e);
                continue;
            }
            qint64 okunan = 0;
            for (;;) {
                const zip_int64_t r = zip_fread(f, tampon.data(), tampon.size());
                if (r < 0) {
                    y.hata = QStringLiteral("Yedek arşivindeki “%1” okunamadı: %2")
                                 .arg(h.uye, zip_ic::hata_metni(zip_file_get_error(f)));
                    break;
                }
                if (r == 0) {
                    if (okunan != h.boyut)
                        y.hata = QStringLiteral("Yedek arşivindeki “%1” eksik.").arg(h.uye);
                    break;
                }
                okunan += r;
                if (okunan > h.boyut) {
                    y.hata = QStringLiteral("Yedek arşivindeki “%1” açıldığında bildirdiğinden büyük; bu arşiv geri "
                                            "yüklenemez.")
                                 .arg(h.uye);
                    break;
                }
                if (y.dosya->write(tampon.data(), r) != r) {
                    y.hata =
                        QStringLiteral("“%1” dosyasına yazılamadı: %2").arg(goster(h.hedef), y.dosya->errorString());
                    break;
                }
            }
            zip_fclose(f);
        }
    };
    {
        std::vector<std::thread> isler;
        const size_t adet = std::min<size_t>(n, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
        for (size_t i = 1; i < adet; ++i) {
            try {
                isler.emplace_back(calis);
            } catch (...) {
                break;
            }
        }
        calis();
        for (std::thread& t : isler)
            t.join();
    }
    for (size_t i = 0; i < n; ++i)
        if (!yazimlar[i].hata.isEmpty()) {
            neden = yazimlar[i].hata;
            return temizle();
        }
    for (size_t i = 0; i < n; ++i) {
        QSaveFile& f = *yazimlar[i].dosya;
        if (!json_file::islem_izni(json_file::Islem::Flush) || !f.flush()) {
            neden = QStringLiteral("“%1” dosyasına yazılamadı: %2").arg(goster(hedefler[i].hedef), f.errorString());
            return temizle();
        }
        bool esit = json_file::islem_izni(json_file::Islem::Sync);
        if (esit && f.handle() >= 0) {
#ifdef Q_OS_WIN
            esit = ::_commit(f.handle()) == 0;
#else
            esit = ::fsync(f.handle()) == 0;
#endif
        }
        if (!esit) {
            neden = QStringLiteral("“%1” dosyası diske yazılamadı.").arg(goster(hedefler[i].hedef));
            return temizle();
        }
    }

    // All written: the old files kept aside, then the new ones renamed into place.
    for (size_t i = 0; i < n; ++i) {
        const QString& hedef = hedefler[i].hedef;
        if (!QFileInfo::exists(hedef))
            continue;
        yazimlar[i].saklanan = hedef + QStringLiteral(".geri_yukleme_oncesi");
        if (!sakla(hedef, yazimlar[i].saklanan)) {
            neden = QStringLiteral("“%1” dosyasının eski hali saklanamadı.").arg(goster(hedef));
            return temizle();
        }
    }
    for (size_t i = 0; i < n; ++i) {
        QSaveFile& f = *yazimlar[i].dosya;
        if (!json_file::islem_izni(json_file::Islem::Yeniden_adlandir) || !f.commit()) {
            neden = QStringLiteral("“%1” dosyası yenisiyle değiştirilemedi: %2")
                        .arg(goster(hedefler[i].hedef), f.errorString());
            return temizle();
        }
        yazimlar[i].yerinde = true;
    }
    for (const Yazim& y : yazimlar)
        if (!y.saklanan.isEmpty())
            QFile::remove(y.saklanan);
    return true;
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
    std::vector<Hedef> hedefler;
    QString hata;
    if (!arsivi_denetle(arsiv, veri_klasoru, hedefler, &hata))
        return basarisiz(hata);

    // The safety backup of the current data, into the configured backup folder.
    QString klasor = yedek_klasorunu_coz(yedek_ayarlari().dizin, &hata);
    ArsivSonucu g;
    if (klasor.isEmpty())
        g.hata = hata;
    else
        g = make_backup_ydk(klasor, app_info::kimlik().BACKUP_FILE_PREFIX, veri_klasoru);
    if (!g.ok() && !(adimlar.guvenlik_yedegi_hatasi && adimlar.guvenlik_yedegi_hatasi(g.hata))) {
        if (vazgecildi)
            *vazgecildi = true;
        return IslemSonucu::tamam();
    }

    if (adimlar.cocuklari_kapat && !adimlar.cocuklari_kapat(&hata))
        return basarisiz(hata);
    if (!dosyalari_geri_yaz(arsiv, veri_klasoru, &hata))
        return basarisiz(hata);
    return IslemSonucu::tamam();
}

} // namespace yedek
