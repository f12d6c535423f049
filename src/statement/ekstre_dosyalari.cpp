#include "statement/ekstre_dosyalari.h"
#include "common/json_file.h"
#include "statement/ekstre_anahtarlar.h"
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ekstre {

namespace a = anahtar;

void eksik_dosyalari_olustur(const QString& klasor, const QString& stok_dosyasi)
{
    QDir().mkpath(klasor);
    QStringList yollar;
    for (const char* ad : {a::hesap_dosyasi, a::hareket_dosyasi, a::satis_dosyasi, a::tahsilat_dosyasi})
        yollar << QDir(klasor).filePath(QString::fromUtf8(ad));
    if (!stok_dosyasi.isEmpty())
        yollar << stok_dosyasi;
    for (const QString& y : yollar)
        if (!QFileInfo::exists(y))
            json_file::yaz_bayt(y, QByteArrayLiteral("[]"));
}

} // namespace ekstre
