#pragma once
// The two small files by which the windows of different processes tell each other about an account:
// son_secilen_cari.json (the account last chosen in the accounts window, read by the main menu's
// statement item) and satis_yapildi.txt (written after a sale; the accounts window refreshes on it).
#include <QString>

struct SonCari
{
    QString cari_kodu, unvan, grup;
};
void son_secilen_cariyi_kaydet(const QString& klasor, const QString& kod, const QString& unvan, const QString& grup);
SonCari son_secilen_cariyi_oku(const QString& klasor);
// Sale marker satis_yapildi.txt (trimmed code, nothing when empty).
void satis_isareti_yaz(const QString& klasor, const QString& cari_kodu);
