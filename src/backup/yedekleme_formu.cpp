/*
 * Turns the folder text of the backup and restore dialogs into a usable folder, and stores that
 * folder in the settings. Both start-folder functions read the trimmed `yedek.dizin` and fall back
 * to the default backup folder. yedekle picks a folder, writes the archive there and only then
 * calls yedek_dizinini_kaydet, so a failed backup leaves the remembered folder as it was.
 */
#include "backup/yedekleme_formu.h"
#include "backup/yedek_arsivi.h"
#include "common/app_info.h"
#include "common/kullanicilar.h"
#include "common/settings.h"

#include <QDir>
#include <QFileInfo>

namespace yedek {

QString yedekleme_baslangic_klasoru()
{
    const QString dizin = yedek_ayarlari().dizin.trimmed();
    // cleanPath drops a trailing separator first: with one left, as in "D:/x/mizanor_yedek/",
    // fileName() is empty and the name test would miss the folder.
    if (!dizin.isEmpty() && QFileInfo(dizin).isDir() &&
        QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(dizin))).fileName().toLower() !=
            QLatin1String("mizanor_yedek"))
        return dizin;
    return QDir::toNativeSeparators(varsayilan_yedek_klasoru());
}

IslemSonucu yedek_dizinini_kaydet(const QString& klasor)
{
    const IslemSonucu s = settings::ayar_deposu()->ayarlari_degistir(
        {kullanicilar::oturum().kullanici_adi, QStringLiteral("Yedek klasörü")}, [&](Json& ayarlar) {
            Json& grup = ayarlar["yedek"];
            // A group that is absent or holds something other than an object is replaced, so the
            // key below can be set.
            if (!grup.is_object())
                grup = Json::object();
            grup["dizin"] = QDir::toNativeSeparators(klasor).toStdString();
            return true;
        });
    if (!s.ok())
        return IslemSonucu::uyari(QStringLiteral("Yedekleme"), s.metin);
    IslemSonucu r;
    r.bozuk_kopya = s.bozuk_kopya;
    return r;
}

IslemSonucu yedekle(const QString& alan, QString* arsiv)
{
    const QString baslik = QStringLiteral("Yedekleme");
    QString klasor;
    const QString t = alan.trimmed();
    if (!t.isEmpty()) {
        const QString k = klasor_metnini_ac(t);
        if (yazilabilir_mi(k))
            klasor = QFileInfo(k).absoluteFilePath();
    }
    // Reached with an empty field and also with a folder that cannot be written.
    if (klasor.isEmpty()) {
        klasor = varsayilan_yedek_klasoru();
        if (!QDir().mkpath(klasor))
            return IslemSonucu::hata(
                baslik, QStringLiteral("Hata: Yedek klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(klasor)));
    }
    const ArsivSonucu s = make_backup_ydk(klasor, app_info::kimlik().BACKUP_FILE_PREFIX);
    if (!s.ok())
        return IslemSonucu::hata(baslik, QStringLiteral("Hata: ") + s.hata);
    if (arsiv)
        *arsiv = s.yol;
    // The archive is written; a folder that cannot be remembered is not worth an error box.
    IslemSonucu r = yedek_dizinini_kaydet(klasor);
    // Overwrites the outcome of saving the folder, a warning included; `bozuk_kopya` from that
    // save stays in `r`.
    r.tur = SonucTuru::Tamam;
    r.baslik = baslik;
    r.metin = QStringLiteral("Yedek oluşturuldu:\n") + QDir::toNativeSeparators(s.yol);
    if (!s.not_.isEmpty())
        r.metin += QStringLiteral("\n\n") + s.not_;
    return r;
}

QString geri_yukleme_baslangic_klasoru()
{
    const QString dizin = yedek_ayarlari().dizin.trimmed();
    if (!dizin.isEmpty() && QFileInfo(dizin).isDir())
        return dizin;
    const QString v = varsayilan_yedek_klasoru();
    QDir().mkpath(v);
    return QDir::toNativeSeparators(v);
}

} // namespace yedek
