/*
 * Words the question about an unreadable data file and turns what json_file::kurtar reports into
 * an IslemSonucu whose title and text are ready to show.
 */
#include "common/bozuk_dosya.h"
#include "common/json_file.h"

#include <QDir>

namespace bozuk_dosya {

QString soru_metni(const QString& yol)
{
    return QStringLiteral("“%1” dosyası okunamıyor (bozuk). Değişiklik kaydedilmedi; dosya olduğu gibi bırakıldı.\n\n"
                          "“Kurtar” bozuk dosyayı yanında saklar, içinden okunabilen bütün kayıtları geri yazar ve "
                          "değişikliği yeniden dener.")
        .arg(QDir::toNativeSeparators(yol));
}

IslemSonucu kurtar(const QString& yol)
{
    const json_file::Kurtarma k = json_file::kurtar(yol);
    if (!k.ok)
        return IslemSonucu::hata(
            QStringLiteral("Hata"),
            QStringLiteral("“%1” dosyası kurtarılamadı: %2").arg(QDir::toNativeSeparators(yol), k.hata));
    IslemSonucu s;
    s.baslik = QStringLiteral("Dosya Kurtarıldı");
    // Success with an empty `asil` means no damaged copy was set aside, so the result leaves
    // early, without a record count and with `bozuk_kopya` unset.
    if (k.asil.isEmpty()) {
        s.metin = QStringLiteral("“%1” dosyası artık okunabiliyor; kurtarılacak bir şey yok.")
                      .arg(QDir::toNativeSeparators(yol));
        return s;
    }
    // The three values go in through one arg call, which replaces the markers in a single pass, so
    // a path that itself contains "%2" stays intact.
    s.metin = QStringLiteral("“%1” dosyasından %2 kayıt kurtarıldı.\nBozuk dosyanın aslı şu adla saklandı:\n%3")
                  .arg(QDir::toNativeSeparators(yol), QString::number(k.kurtarilan), QDir::toNativeSeparators(k.asil));
    if (!k.kodlama.isEmpty())
        s.metin +=
            QStringLiteral("\nDosya UTF-8 değildi; %1 kodlamasıyla okundu ve UTF-8 olarak yazıldı.").arg(k.kodlama);
    s.bozuk_kopya = k.asil;
    return s;
}

} // namespace bozuk_dosya
