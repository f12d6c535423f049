/*
 * Asks before recovering a damaged file and reports the outcome; only a completed recovery returns
 * true.
 */
#include "common/ui/bozuk_dosya_sorusu.h"
#include "common/bozuk_dosya.h"
#include "common/sonuc.h"
#include "common/ui_hooks.h"

namespace ui_hooks {

bool bozuk_dosyayi_kurtar(QWidget* p, const QString& yol)
{
    if (yol.isEmpty())
        return false;
    if (!soru_dugmeli(p, bozuk_dosya::SORU_BASLIGI, bozuk_dosya::soru_metni(yol), QStringLiteral("Kurtar"),
                      QStringLiteral("Vazgeç")))
        return false;
    // Runs only after consent; a failed recovery shows its own error and returns false, so the
    // caller does not retry.
    const IslemSonucu s = bozuk_dosya::kurtar(yol);
    if (!s.ok()) {
        goster(p, s);
        return false;
    }
    bilgi(p, s.baslik, s.metin);
    return true;
}

} // namespace ui_hooks
