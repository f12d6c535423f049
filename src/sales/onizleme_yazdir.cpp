/*
 * Gets a document's PDF made, printed or saved, and turns failures into messages for the user.
 * pdf_hazirla() calls the given producer and hands back a path only when a file stands there; such
 * a path can then go to sessiz_yazdir() or kopyala(). The printer list, silent printing and the
 * viewer search rest on the platform layer, the safe replacing of a target on belge_dosyasi. The
 * functions share no state here.
 */
#include "sales/onizleme_yazdir.h"
#include "common/belge_dosyasi.h"
#include "common/log.h"
#include "platform/pdf_viewer.h"
#include "platform/printers.h"
#include "platform/process.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <exception>

namespace onizleme {

QString tur_adi(const QString& tur)
{
    if (tur == QLatin1String("satisfis"))
        return QStringLiteral("Satış Fişi");
    return tur;
}

QStringList yazici_listesi()
{
    QStringList l;
    for (const std::string& a : platform::yazicilar())
        l << QString::fromStdString(a);
    const QString v = QString::fromStdString(platform::varsayilan_yazici());
    const int i = v.isEmpty() ? -1 : l.indexOf(v);
    // -1 means no default printer or one missing from the list, and 0 that it is already first;
    // neither needs a move.
    if (i > 0)
        l.move(i, 0);
    return l;
}

Hazirlik pdf_hazirla(const PdfUretici& uretici, const QString& belge_no, const QString& tur, Amac amac)
{
    Hazirlik h;
    const QString baslik = amac == Amac::Onizleme   ? QStringLiteral("Önizleme")
                           : amac == Amac::Yazdirma ? QStringLiteral("Yazdırma")
                                                    : QStringLiteral("PDF Kaydet");
    const QString hazirlanamadi = amac == Amac::Yazdirma ? QStringLiteral("Yazdırma PDF'i hazırlanamadı:\n")
                                                         : QStringLiteral("PDF hazırlanamadı:\n");
    if (!uretici) {
        h.mesajlar.push_back(IslemSonucu::hata(baslik, QStringLiteral("PDF üretici bağlı değil.")));
    } else {
        QString hata;
        try {
            const Sonuclu<QString> r = uretici(belge_no, tur);
            h.yol = r.ok() ? r.deger : QString();
            hata = r.sonuc.metin;
        } catch (const std::exception& e) {
            // An exception from the producer counts as a failure with its text as the reason.
            // Types not derived from std::exception pass on to the caller.
            h.yol.clear();
            hata = QString::fromUtf8(e.what());
        }
        // A failure with a reason gives two messages, this error and then the general warning
        // below; one without a reason gives the warning alone.
        if (h.yol.isEmpty() && !hata.isEmpty())
            h.mesajlar.push_back(IslemSonucu::hata(baslik, hazirlanamadi + hata));
    }
    // A producer may report success for a path where no regular file stands. The path is dropped,
    // so the caller gets the warning instead of a name it cannot open.
    if (!h.yol.isEmpty() && !QFileInfo(h.yol).isFile())
        h.yol.clear();
    if (h.yol.isEmpty())
        h.mesajlar.push_back(IslemSonucu::uyari(baslik, QStringLiteral("PDF oluşturulamadı.")));
    return h;
}

void goruntuleyici_aramasini_kaydet()
{
    const std::vector<std::string> adaylar = platform::goruntuleyici_adaylari();
    const std::string bulunan = platform::goruntuleyici_bul(adaylar);
    if (!bulunan.empty()) {
        applog::info(QStringLiteral("SUMATRA FOUND -> ") + QString::fromStdString(bulunan));
        return;
    }
    QString m = QStringLiteral("SUMATRA NOT FOUND. Checked:");
    for (const std::string& a : adaylar)
        m += QStringLiteral("\n  - ") + QString::fromStdString(a);
    applog::info(m);
}

IslemSonucu sessiz_yazdir(const QString& pdf, const QString& yazici)
{
    // Tested first, so that a missing printing tool is reported as such and not as a failed print.
    if (!platform::sessiz_yazdirma_var())
        return IslemSonucu::hata(QStringLiteral("Yazdırma"),
                                 QString::fromStdString(platform::sessiz_yazdirma_araci_yok()));
    std::string hata;
    if (!platform::pdf_sessiz_yazdir(pdf.toStdString(), yazici.trimmed().toStdString(), &hata))
        return IslemSonucu::hata(QStringLiteral("Yazdırma"), QString::fromStdString(hata));
    return IslemSonucu::tamam();
}

IslemSonucu kopyala(const QString& kaynak, const QString& hedef)
{
    auto hata = [](const QString& m) { return IslemSonucu::hata(QStringLiteral("PDF Kaydet"), m); };
    QFile k(kaynak);
    if (!k.open(QIODevice::ReadOnly))
        return hata(QStringLiteral("Dosya okunamadı: %1 (%2)").arg(QDir::toNativeSeparators(kaynak), k.errorString()));
    const QString gecici = belge_dosyasi::gecici_yol(hedef);
    {
        QFile g(gecici);
        // Cleared just before the call, so that the reason is not drawn from an older error.
        errno = 0;
        if (!g.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return hata(belge_dosyasi::yazma_nedeni(hedef, errno, g.errorString()));
        while (!k.atEnd()) {
            const QByteArray parca = k.read(1 << 20);
            // An empty read on an error must leave the loop, since atEnd() may stay false; the
            // error is dealt with after it.
            if (parca.isEmpty() && k.error() != QFileDevice::NoError)
                break;
            errno = 0;
            if (g.write(parca) != parca.size()) {
                const QString neden = belge_dosyasi::yazma_nedeni(hedef, errno, g.errorString());
                // Closed before removal, because Windows does not delete a file that is still
                // open.
                g.close();
                QFile::remove(gecici);
                return hata(neden);
            }
        }
        // A copy cut short by a read error is removed here, before it can replace the target.
        if (k.error() != QFileDevice::NoError) {
            g.close();
            QFile::remove(gecici);
            return hata(
                QStringLiteral("Dosya okunamadı: %1 (%2)").arg(QDir::toNativeSeparators(kaynak), k.errorString()));
        }
        // The copy keeps the source's times (as a copy that keeps its metadata does); written out
        // first, so that closing does not touch them again.
        g.flush();
        const QFileInfo fi(kaynak);
        g.setFileTime(fi.lastModified(), QFileDevice::FileModificationTime);
        g.setFileTime(fi.lastRead(), QFileDevice::FileAccessTime);
        g.close();
        // The source's permissions are kept, but the owner can always read and write: a read-only
        // source would otherwise leave a copy that is hard to replace later.
        QFile::setPermissions(gecici, QFile::permissions(kaynak) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    // Done after the block has closed the finished copy; every failure above returns before
    // `hedef` is replaced.
    const IslemSonucu y = belge_dosyasi::yerine_koy(gecici, hedef);
    if (!y)
        return hata(y.metin);
    return IslemSonucu::tamam();
}

} // namespace onizleme
