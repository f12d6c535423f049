#pragma once
// The shortcut tables of the quotes windows (see common/ui/kisayollar).
class TeklifFormu;
class TekliflerPenceresi;

void teklifler_kisayollari(TekliflerPenceresi* w);
void teklif_formu_kisayollari(TeklifFormu* w);
