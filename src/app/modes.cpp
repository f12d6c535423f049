/*
 * Finds the start mode by exact match of command line elements and prepares the argument list for
 * its window. Arguments are split off by position after the mode.
 */
#include "app/modes.h"

namespace modes {

// Pads with empty strings, so the result has exactly adet elements: "--satis K1" with adet 4 gives
// K1 and three empty ones.
static QStringList degerler(const QStringList& args, int i, int adet)
{
    QStringList out;
    for (int k = 0; k < adet; ++k)
        out << (i + 1 + k < args.size() ? args.at(i + 1 + k) : QString());
    return out;
}

Secim ilk_gecis(const QStringList& args)
{
    // args[0] is the program; modes are exact elements after it.
    const QStringList rest = args.mid(1);
    auto bul = [&](const char* s) { return rest.indexOf(QLatin1String(s)); };
    Secim s;
    // The order of the tests decides, not the position on the command line: --cari-menu wins even
    // when it comes last.
    if (bul("--cari-menu") >= 0) {
        s.mod = Mod::CariMenu;
    } else if (int i = bul("--ekstre"); i >= 0) {
        s.mod = Mod::Ekstre;
        s.argumanlar = rest.mid(i + 1);
    } else if (int j = bul("--satis"); j >= 0) {
        s.mod = Mod::Satis;
        s.argumanlar = degerler(rest, j, 4);
    } else if (int k = bul("--satis-duzenle"); k >= 0) {
        s.mod = Mod::SatisDuzenle;
        // NUMBER [ACCOUNT]: the account code, when given, picks the sale among equal numbers.
        const QStringList d = degerler(rest, k, 2);
        // "--satis-duzenle 12" becomes --duzenle, 12, goruntule; an account code would follow as
        // the fourth element.
        s.argumanlar = QStringList{QStringLiteral("--duzenle"), d.at(0), QStringLiteral("goruntule")};
        if (!d.at(1).isEmpty())
            s.argumanlar << d.at(1);
    }
    return s;
}

bool stok_modu(const QStringList& args)
{
    return args.mid(1).contains(QStringLiteral("--stok-menu"));
}

int arac_takimi_arguman_sayisi(const QStringList& args)
{
    static const char* const MODLAR[] = {"--cari-menu", "--ekstre", "--satis", "--satis-duzenle", "--stok-menu"};
    for (int i = 1; i < args.size(); ++i)
        for (const char* m : MODLAR)
            if (args.at(i) == QLatin1String(m))
                return i;
    return int(args.size());
}

} // namespace modes
