#include "common/app_info.h"
#include "common/saat.h"
#include <QDate>

// Product identity. The addresses and the telephone are the product's own placeholders.

namespace app_info {

namespace {

QString hak_notu()
{
    return QStringLiteral("© %1 Mizanor Yazılım. Tüm hakları saklıdır.").arg(saat::bugun().year());
}

Kimlik ortak(const QString& app_name)
{
    Kimlik k;
    k.APP_NAME = app_name;
    k.COMPANY_NAME = QStringLiteral("Mizanor");
    k.APP_VERSION = QStringLiteral("Professional Sürüm 3.0");
    k.APP_WEB = QStringLiteral("https://www.mizanor.com.tr");
    k.APP_EMAIL = QStringLiteral("destek@mizanor.com.tr");
    k.COPYRIGHT_TEXT = hak_notu();
    k.BACKUP_DIR_NAME = app_name + QStringLiteral("_yedekler");
    k.BACKUP_FILE_PREFIX = app_name;
    k.SPLASH_WEB = QStringLiteral("www.mizanor.com.tr");
    k.SPLASH_COPYRIGHT = hak_notu();
    k.SUPPORT_URL = QStringLiteral("https://www.mizanor.com.tr/destek");
    // Digits only, as click-to-chat addresses take them; a placeholder that reaches no one.
    k.SUPPORT_PHONE = QStringLiteral("900000000000");
    k.LIVE_CHAT_NAME = QStringLiteral("Mizanor Canlı Destek");
    return k;
}

} // namespace

Kimlik kimlik()
{
    return ortak(QStringLiteral("Mizanor"));
}

Kimlik yedek_kimlik()
{
    return ortak(QStringLiteral("Mizanor"));
}

} // namespace app_info
