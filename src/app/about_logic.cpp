/*
 * Turns the identity constants into ready addresses and labels. Apart from the background lookup,
 * which probes the disk, the functions are string work on their arguments, so they can be called
 * in any order. The support address is built on the live chat address, with its name and version
 * values passed through form_kodla, while the chat message uses Qt's percent encoding.
 */
#include "app/about_logic.h"
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace about {

// Works on UTF-8 bytes, so one letter can give several escapes: "ç" is C3 A7 and becomes "%C3%A7".
QString form_kodla(const QString& deger)
{
    QString s;
    for (const char c : deger.toUtf8()) {
        // Without the unsigned cast, bytes above 7F could be negative and would not print as two
        // hex digits.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_' || b == '.' ||
            b == '-' || b == '~')
            s += QLatin1Char(char(b));
        else if (b == ' ')
            s += QLatin1Char('+');
        else
            s += QStringLiteral("%%1").arg(uint(b), 2, 16, QLatin1Char('0')).toUpper();
    }
    return s;
}

QString web_sitesi_etiketi(const app_info::Kimlik& k)
{
    return k.COMPANY_NAME + QStringLiteral(" Web Sitesi");
}

QString web_adresi(const app_info::Kimlik& k)
{
    const QString w = k.APP_WEB.trimmed();
    if (w.isEmpty() || w.contains(QStringLiteral("://")))
        return w;
    return QStringLiteral("https://") + w;
}

QString eposta_adresi(const app_info::Kimlik& k)
{
    return k.APP_EMAIL.trimmed().isEmpty() ? QString() : QStringLiteral("mailto:") + k.APP_EMAIL.trimmed();
}

QString canli_sohbet_adresi(const app_info::Kimlik& k)
{
    return k.SUPPORT_URL.trimmed();
}

QString destek_adresi(const app_info::Kimlik& k)
{
    return canli_sohbet_adresi(k) + QStringLiteral("?email=&urun=") + form_kodla(k.APP_NAME) +
           QStringLiteral("&versiyon=") + form_kodla(k.APP_VERSION);
}

QString canli_sohbet_etiketi(const app_info::Kimlik& k)
{
    return QStringLiteral("Canlı Sohbet (%1)").arg(k.LIVE_CHAT_NAME);
}

QString destek_mesaji()
{
    return QStringLiteral("Merhaba, Mizanor Yazılıma hoş geldiniz. Bu mesajı göndererek teknik destek talebinizi "
                          "başlatabilirsiniz.");
}

QString whatsapp_adresi(const app_info::Kimlik& k)
{
    QString numara;
    // Only digits are kept: "+90 (555) 12" gives "9055512".
    for (const QChar c : k.SUPPORT_PHONE)
        if (c.isDigit())
            numara += c;
    return QStringLiteral("https://wa.me/") + numara + QStringLiteral("?text=") +
           QString::fromLatin1(QUrl::toPercentEncoding(destek_mesaji()));
}

QStringList arka_plan_adlari()
{
    return {QStringLiteral("mizanor_hakkinda.png"), QStringLiteral("mizanor_about.png"),
            QStringLiteral("about_orange.png"), QStringLiteral("about.png")};
}

QString arka_plan_bul(const QString& img_klasoru)
{
    // The list order is the priority: the first name that exists as a regular file wins, and a
    // folder of that name is passed over. The result is empty when none fits.
    for (const QString& ad : arka_plan_adlari()) {
        const QString yol = QDir(img_klasoru).filePath(ad);
        if (QFileInfo(yol).isFile())
            return yol;
    }
    return {};
}

} // namespace about
