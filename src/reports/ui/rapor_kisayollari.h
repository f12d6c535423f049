#pragma once
// The shortcut tables of the report windows (see common/ui/kisayollar).
class BorcAlacakPenceresi;
class CariKartlarPenceresi;
class KasaRaporuPenceresi;
class VadesiGecenPenceresi;
class YaslandirmaPenceresi;

void kasa_raporu_kisayollari(KasaRaporuPenceresi* w);
void borc_alacak_kisayollari(BorcAlacakPenceresi* w);
void cari_kartlar_kisayollari(CariKartlarPenceresi* w);
void yaslandirma_kisayollari(YaslandirmaPenceresi* w);
void vadesi_gecen_kisayollari(VadesiGecenPenceresi* w);
