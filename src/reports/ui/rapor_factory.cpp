// The report windows of the main menu: each opening is a new window owned by the main menu.
#include "reports/ui/rapor_factory.h"
#include "common/paths.h"
#include "common/saat.h"
#include "reports/ui/borc_alacak_penceresi.h"
#include "reports/ui/cari_kartlar_penceresi.h"
#include "reports/ui/kasa_raporu_penceresi.h"
#include "reports/ui/rapor_ortak_ui.h"
#include "reports/ui/vade_pencereleri.h"
#include <QPointer>
#include <memory>

// Besides the four names in the header, "yaslandirma" and "vadesi_gecen" are accepted. The match
// is exact and case-sensitive: "Kasa" leaves w null and nothing opens.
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
    else if (hangi == QLatin1String("yaslandirma"))
        w = new YaslandirmaPenceresi(veri, ana);
    else if (hangi == QLatin1String("vadesi_gecen"))
        w = new VadesiGecenPenceresi(veri, ana);
    if (w)
        rapor_ui::one_getir(w);
}

void vade_hatirlatmasi_baslat(QWidget* ana)
{
    // Counted off the main thread, so the start does not wait for it; shown when ready.
    const QString hafiza = rapor::hatirlatma_hafiza_yolu();
    // Taken once, so the check, the count and the reminder window agree on the day even if
    // midnight passes during the job.
    const QDate bugun = saat::bugun();
    if (!ana || !rapor::hatirlatma_acik(hafiza, bugun))
        return;
    auto* is = new rapor_ui::ArkaIs(ana);
    auto sonuc = std::make_shared<rapor::VadesiGelenler>();
    const QString veri = paths::data_dir_env();
    // The main window may be destroyed before the job or the reminder is finished with it; the
    // pointer then turns null and both functions below test it.
    QPointer<QWidget> p(ana);
    is->baslat(
        [sonuc, veri, bugun] { *sonuc = rapor::vadesi_gelenler(vade::tum_hesap_hareketleri(veri, false), bugun); },
        [is, sonuc, hafiza, bugun, p] {
            // Done before the early return, so the job object is released whether or not a
            // reminder is shown. It is deferred because this function is called by that very
            // object.
            is->deleteLater();
            if (!p || !sonuc->var())
                return;
            auto* d = new VadeHatirlatmaPenceresi(
                *sonuc, hafiza, bugun,
                [p] {
                    if (p)
                        rapor_ac(QStringLiteral("vadesi_gecen"), p);
                },
                p);
            d->open();
        });
}
