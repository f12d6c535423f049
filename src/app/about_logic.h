#pragma once
// Addresses and labels of the "Program Bilgisi" menu and the About window, from the identity constants.
#include "common/app_info.h"
#include <QString>
#include <QStringList>

namespace about {

// Form encoding of a query value: letters, digits and "_.-~" kept, blank as "+", the rest as %XX.
QString form_kodla(const QString& deger);

QString web_sitesi_etiketi(const app_info::Kimlik& k); // company name + " Web Sitesi"
QString web_adresi(const app_info::Kimlik& k);         // APP_WEB, with "https://" when it has no scheme
QString eposta_adresi(const app_info::Kimlik& k);      // "mailto:" + APP_EMAIL
// Support page + "?email=&urun=<name>&versiyon=<version>".
QString destek_adresi(const app_info::Kimlik& k);
// Support page of the live chat (the address itself).
QString canli_sohbet_adresi(const app_info::Kimlik& k);
QString canli_sohbet_etiketi(const app_info::Kimlik& k); // "Canlı Sohbet (<service>)"
// Click-to-chat address of the messaging service for the support number with the support message.
QString whatsapp_adresi(const app_info::Kimlik& k);
QString destek_mesaji();

QStringList arka_plan_adlari(); // mizanor_hakkinda.png, mizanor_about.png, about_orange.png, about.png
QString arka_plan_bul(const QString& img_klasoru);

} // namespace about
