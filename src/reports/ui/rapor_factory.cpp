// The report windows of the main menu: each opening is a new window owned by the main menu.
#include "reports/ui/rapor_factory.h"
#include "common/paths.h"
#include "reports/ui/borc_alacak_penceresi.h"
#include "reports/ui/cari_kartlar_penceresi.h"
#include "reports/ui/kasa_raporu_penceresi.h"
#include "reports/ui/rapor_ortak_ui.h"

void rapor_ac(const QString& hangi, QWidget* ana)
{
    const QString veri = paths::data_dir_env();
    QWidget* w = nullptr;
    if (hangi == QLatin1String("borclu"))
        w = new BorcAlacakPenceresi(rapor::BorcAlacakModu::Borclu, veri, ana);
    else if (hangi == QLatin1String("alacakli"))
        w = new BorcAlacakPenceresi(rapor::BorcAlacakModu::Alacakli, veri, ana);
    else if (hangi == QLatin1String("kartlar"))
        w = new CariKartlarPenceresi(veri, ana);
    else if (hangi == QLatin1String("kasa"))
        w = new KasaRaporuPenceresi(veri, ana);
    if (w)
        rapor_ui::one_getir(w);
}
