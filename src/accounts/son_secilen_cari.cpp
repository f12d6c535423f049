/*
 * Writes the chosen account as a three-key JSON object and reads it back through cari::alan, so a
 * missing or null key comes back as an empty string. A sale leaves a separate marker that holds
 * just the trimmed account code as UTF-8.
 */
#include "accounts/son_secilen_cari.h"
#include "accounts/cari_anahtarlar.h"
#include "accounts/cari_deposu.h"
#include "common/json_file.h"
#include <QDir>

void son_secilen_cariyi_kaydet(const QString& klasor, const QString& kod, const QString& unvan, const QString& grup)
{
    namespace k = cari::anahtar;
    Json j = Json::object();
    j[k::cari_kodu] = json_file::gecerli_utf8(kod.toStdString());
    j[k::unvan] = json_file::gecerli_utf8(unvan.toStdString());
    j[k::grup] = json_file::gecerli_utf8(grup.toStdString());
    // A failed write is ignored by its writer.
    json_file::yaz_json(QDir(klasor).filePath(QString::fromLatin1(cari::dosya::son_secilen)), j, -1);
}

SonCari son_secilen_cariyi_oku(const QString& klasor)
{
    const Json j = json_file::oku_nesne(QDir(klasor).filePath(QString::fromLatin1(cari::dosya::son_secilen)));
    namespace k = cari::anahtar;
    return {cari::alan(j, k::cari_kodu), cari::alan(j, k::unvan), cari::alan(j, k::grup)};
}

void satis_isareti_yaz(const QString& klasor, const QString& cari_kodu)
{
    const QString kod = cari_kodu.trimmed();
    // A blank code returns before the write, so a marker already on disk stays as it was.
    if (kod.isEmpty())
        return;
    json_file::yaz_bayt(QDir(klasor).filePath(QString::fromLatin1(cari::dosya::satis_isareti)), kod.toUtf8());
}
