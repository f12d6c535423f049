#pragma once
// The shortcut table of the statement window (see common/ui/kisayollar).
class EkstrePenceresi;

void ekstre_kisayollari(EkstrePenceresi* w);
