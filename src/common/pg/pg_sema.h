#pragma once
// The database store's schema and its migrations, run at connect.
//
// Every record is kept as its JSON text exactly as it was saved (`kayit`: keys in their order, numbers
// as written), beside the columns that are indexed or summed, so that an export gives the data files
// byte for byte. Money columns are `numeric`; a stock card's price panels are also kept as `jsonb`
// for queries. `surum` counts a record's saves (the version a save is checked against); `sira` keeps
// the stored order of a list. Triggers send NOTIFY on BILDIRIM_KANALI with "tur|anahtar".
//
// Migrations are numbered; `sema_surumu` holds one row per applied step. They run in one
// transaction under an advisory lock, so two PCs starting at once migrate once.
#include "common/sonuc.h"
#include <string>
#include <vector>

namespace pg {

class Baglanti;

struct Goc
{
    int surum;
    const char* sql;
};

const std::vector<Goc>& goclar();
int guncel_sema_surumu();

// Brings the schema up to guncel_sema_surumu(); nothing to do when it is there. Refuses a database
// that a newer program has migrated further.
IslemSonucu semayi_guncelle(Baglanti& b);
// The applied version; 0 for an empty database, -1 when it cannot be read.
int sema_surumu(Baglanti& b);

} // namespace pg
