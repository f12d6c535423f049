#pragma once
// The keys of the sales window: its shortcut table, Enter from field to field along the input
// line, the line list by keyboard (selection, delete, undo of the last delete), the picker on F2.
class SatisPenceresi;

void satis_kisayollarini_kur(SatisPenceresi* w);
