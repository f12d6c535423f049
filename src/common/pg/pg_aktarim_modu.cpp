/*
 * Runs the transfer between folder and database from the command line, and opens connections from
 * a settings choice. A run picks the direction and the folder, finds the connection text,
 * connects, and hands over to dosyalardan_aktar() or dosyalara_aktar(). One IslemSonucu is carried
 * through these steps, so a failed connection skips the transfer and is the failure printed.
 * Connecting from a settings choice prints nothing; its caller gets the result.
 */
#include "common/pg/pg_aktarim_modu.h"
#include "common/baglanti_ayari.h"
#include "common/kullanicilar.h"
#include "common/paths.h"
#include "common/pg/bagli_bilgisayarlar.h"
#include "common/pg/pg_aktarim.h"
#include "common/pg/pg_baglanti.h"
#include <QDir>

namespace pg {

namespace {

void yaz(std::FILE* f, const QString& metin)
{
    const QByteArray b = (metin + QLatin1Char('\n')).toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), f);
    std::fflush(f);
}

} // namespace

bool aktarim_modu_mu(const QStringList& args)
{
    const QStringList rest = args.mid(1);
    return rest.contains(QLatin1String(VERITABANINA_AKTAR)) || rest.contains(QLatin1String(DOSYALARA_AKTAR));
}

// When both modes are given the import wins, because `ice` is looked up first.
int aktarim_modunu_calistir(const QStringList& args, std::FILE* cikti, std::FILE* hata)
{
    const QStringList rest = args.mid(1);
    const bool ice = rest.contains(QLatin1String(VERITABANINA_AKTAR));
    const int i = rest.indexOf(QLatin1String(ice ? VERITABANINA_AKTAR : DOSYALARA_AKTAR));
    QString klasor = i + 1 < rest.size() ? rest.at(i + 1) : QString();
    // A following option is not a folder: "--dosyalara-aktar --x" counts as no folder given, like
    // an option at the end of the line.
    if (klasor.startsWith(QLatin1String("--")))
        klasor.clear();
    if (!ice && klasor.isEmpty()) {
        yaz(hata, QStringLiteral("Kullanım: Mizanor --dosyalara-aktar HEDEF_KLASÖR"));
        return 2;
    }
    // Only the import has a default folder; an export must name its target.
    if (ice && klasor.isEmpty())
        klasor = paths::data_dir_env();
    klasor = QDir(klasor).absolutePath();

    const std::optional<std::string> metin = baglanti::etkin_baglanti_metni();
    if (!metin) {
        yaz(hata, QStringLiteral("Bu bilgisayar bir veritabanı sunucusuna ayarlı değil. Ayarlar → Veri Konumu... ile "
                                 "ya da MIZANOR_VERITABANI ortam değişkeniyle sunucuyu belirtin."));
        return 2;
    }
    Baglanti b;
    IslemSonucu r = b.baglan(*metin);
    if (r)
        uygulama_adini_ayarla(b, kullanicilar::bilgisayar_adi(), QStringLiteral("(aktarım)"));
    AktarimOzeti oz;
    if (r)
        r = ice ? dosyalardan_aktar(b, klasor, &oz) : dosyalara_aktar(b, klasor, &oz);
    if (!r) {
        yaz(hata, r.metin);
        return 1;
    }
    yaz(cikti, ice ? QStringLiteral("Dosyalar veritabanına aktarıldı (%1):").arg(QDir::toNativeSeparators(klasor))
                   : QStringLiteral("Veritabanı dosyalara aktarıldı (%1):").arg(QDir::toNativeSeparators(klasor)));
    yaz(cikti, oz.metin());
    yaz(cikti, QStringLiteral("Süre: %1 ms").arg(oz.sure_ms));
    return 0;
}

// The first failing step ends it: kind of choice, its details, then the connection itself.
IslemSonucu secimle_baglan(Baglanti& b, const baglanti::Ayar& a, const std::optional<QString>& sifre,
                           const QString& kullanici)
{
    if (a.konum != baglanti::Konum::Veritabani)
        return IslemSonucu::uyari(QString::fromUtf8(BASLIK),
                                  QStringLiteral("Önce \"Veritabanı sunucusu (PostgreSQL)\" "
                                                 "seçeneğini ve sunucunun bilgilerini girin."));
    IslemSonucu r = baglanti::denetle(a);
    if (!r)
        return r;
    const QString dosya = QDir(baglanti::klasor()).filePath(QString::fromUtf8(baglanti::SIFRE_DOSYASI));
    // A typed password, even an empty one, leaves the file path empty, so the stored file is not
    // consulted.
    r = b.baglan(baglanti::baglanti_metni(a, sifre ? QString() : dosya, sifre));
    if (r)
        uygulama_adini_ayarla(b, kullanicilar::bilgisayar_adi(), kullanici);
    return r;
}

} // namespace pg
