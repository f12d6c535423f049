#pragma once
// The shortcut tables of the accounts module's windows (see common/ui/kisayollar).
class CariHesapPenceresi;
class KasaHareketiPenceresi;
class TahsilatPenceresi;

void cari_hesap_kisayollari(CariHesapPenceresi* w);
void tahsilat_kisayollari(TahsilatPenceresi* w);
void kasa_hareketi_kisayollari(KasaHareketiPenceresi* w);
