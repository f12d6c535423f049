#pragma once
// Start sequence and mode dispatch of the executable.
#include <QString>
#include <QStringList>

namespace modes {

enum class Mod { AnaMenu, CariMenu, Ekstre, Satis, SatisDuzenle, StokMenu };

// The first pass looks for --cari-menu, --ekstre, --satis, --satis-duzenle in that order (exact
// elements); --stok-menu is looked at in the second pass only.
struct Secim
{
    Mod mod = Mod::AnaMenu;
    QStringList argumanlar; // the argument list handed to the window
};
Secim ilk_gecis(const QStringList& args);
bool stok_modu(const QStringList& args);
// Number of leading elements the toolkit may see: everything before the first mode argument. The
// values after a mode are user text (an account title may read "-style" or "-reverse") and must
// reach the window unchanged, never be taken as toolkit options.
int arac_takimi_arguman_sayisi(const QStringList& args);

} // namespace modes

namespace modes {
// Runs the process: seeding, dispatch, event loop. Returns the exit code.
int calistir(int argc, char** argv);
} // namespace modes
