#pragma once
// Identity constants of the product.
#include <QString>

namespace app_info {

struct Kimlik
{
    QString APP_NAME;
    QString COMPANY_NAME;
    QString APP_VERSION;
    QString APP_WEB;
    QString APP_EMAIL;
    QString COPYRIGHT_TEXT;
    QString BACKUP_DIR_NAME;
    QString BACKUP_FILE_PREFIX;
    QString SPLASH_WEB;       // web line drawn on the splash
    QString SPLASH_COPYRIGHT; // rights notice drawn on the splash
    QString SUPPORT_URL;      // support page
    QString SUPPORT_PHONE;
    QString LIVE_CHAT_NAME;
};

// The built-in module's values.
Kimlik kimlik();
// The values every caller falls back to when the module is missing.
Kimlik yedek_kimlik();

} // namespace app_info
