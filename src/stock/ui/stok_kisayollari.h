#pragma once
// The shortcut table of the stock cards window (see common/ui/kisayollar).
class StokKartlariPenceresi;

void stok_kartlari_kisayollari(StokKartlariPenceresi* w);
