// The portable 128-bit integer (what compilers without __int128 use for the exact decimal) against
// the built-in type: every operation on edge values and on random values of every size.
#include "common/int128.h"
#include <QtTest>
#include <random>
#include <vector>

using int128::Tasinabilir;

#if defined(__SIZEOF_INT128__)
namespace {
using Yerlesik = __int128;

// Going through unsigned keeps the two's complement bits, so -1 becomes two words of all ones,
// high word first.
Tasinabilir cevir(Yerlesik v)
{
    const auto u = static_cast<unsigned __int128>(v);
    return Tasinabilir::parcalardan(static_cast<uint64_t>(u >> 64), static_cast<uint64_t>(u));
}

bool ayni(Tasinabilir t, Yerlesik v)
{
    return t == cevir(v);
}

// Hex words, high then low, joined by a colon because the low one is not zero-padded: 2^64 prints
// as 1:0.
QByteArray metin(Yerlesik v)
{
    const auto u = static_cast<unsigned __int128>(v);
    return QByteArray::number(qulonglong(u >> 64), 16) + ':' + QByteArray::number(qulonglong(u), 16);
}

std::vector<Yerlesik> degerler()
{
    // Bit 127 is set in the unsigned type. This value, -2^127, has no positive counterpart, so the
    // list below negates en_kucuk + 1 to get the maximum.
    const Yerlesik en_kucuk = static_cast<Yerlesik>(static_cast<unsigned __int128>(1) << 127);
    std::vector<Yerlesik> d{0,
                            1,
                            -1,
                            2,
                            -2,
                            10,
                            -10,
                            7,
                            en_kucuk,
                            en_kucuk + 1,
                            -(en_kucuk + 1),
                            Yerlesik(INT64_MAX),
                            Yerlesik(INT64_MIN),
                            Yerlesik(UINT64_MAX),
                            -Yerlesik(UINT64_MAX)};
    Yerlesik on = 1;
    // Pushes 10^0 to 10^37. The last step leaves 10^38, still below 2^127 (about 1.7 * 10^38); one
    // more round would overflow.
    for (int i = 0; i < 38; ++i, on *= 10) {
        d.push_back(on);
        d.push_back(-on);
        d.push_back(on - 1);
    }
    // The fixed seed gives the same values on every run, so a failing pair can be reproduced.
    std::mt19937_64 g(128);
    for (int i = 0; i < 400; ++i) {
        // From 1 to 127 bits, so small and large magnitudes both occur. The mask below clears bit
        // 127 at least, so negating the value cannot overflow.
        const int bit = 1 + int(g() % 127);
        auto u = (static_cast<unsigned __int128>(g()) << 64) | g();
        u &= (static_cast<unsigned __int128>(1) << bit) - 1;
        d.push_back(g() % 2 ? -static_cast<Yerlesik>(u) : static_cast<Yerlesik>(u));
    }
    return d;
}
} // namespace
#endif

class TstInt128 : public QObject
{
    Q_OBJECT
  private slots:
    void yerlesik_turle_ayni()
    {
#if !defined(__SIZEOF_INT128__)
        QSKIP("no built-in 128-bit type to compare with");
#else
        const std::vector<Yerlesik> d = degerler();
        for (Yerlesik a : d) {
            for (Yerlesik b : d) {
                const Tasinabilir ta = cevir(a), tb = cevir(b);
                // Signed overflow is undefined, so the expected sums, differences and products are
                // computed unsigned, wrapping modulo 2^128.
                const auto u = [](Yerlesik x) { return static_cast<unsigned __int128>(x); };
                if (!ayni(ta + tb, Yerlesik(u(a) + u(b))))
                    QFAIL((metin(a) + " + " + metin(b)).constData());
                if (!ayni(ta - tb, Yerlesik(u(a) - u(b))))
                    QFAIL((metin(a) + " - " + metin(b)).constData());
                if (!ayni(ta * tb, Yerlesik(u(a) * u(b))))
                    QFAIL((metin(a) + " * " + metin(b)).constData());
                QCOMPARE(ta < tb, a < b);
                QCOMPARE(ta == tb, a == b);
                Yerlesik y;
                Tasinabilir t;
                // The builtin stores the wrapped result even when it reports overflow, so t has to
                // match y in both cases.
                QCOMPARE(int128::carp_tasar(ta, tb, t), __builtin_mul_overflow(a, b, &y));
                QVERIFY(ayni(t, y));
                QCOMPARE(int128::topla_tasar(ta, tb, t), __builtin_add_overflow(a, b, &y));
                QVERIFY(ayni(t, y));
                const Yerlesik en_kucuk = static_cast<Yerlesik>(static_cast<unsigned __int128>(1) << 127);
                // Both excluded divisions are undefined for the built-in type: by zero, and -2^127
                // / -1, whose result 2^127 does not fit.
                if (b != 0 && !(a == en_kucuk && b == -1)) {
                    // Division truncates toward zero: 7 / -2 is -3, and the remainder below is 1.
                    if (!ayni(ta / tb, a / b))
                        QFAIL((metin(a) + " / " + metin(b)).constData());
                    if (!ayni(ta % tb, a % b))
                        QFAIL((metin(a) + " % " + metin(b)).constData());
                }
            }
        }
        QCOMPARE(static_cast<long long>(cevir(-12345)), -12345LL);
        QVERIFY(ayni(Tasinabilir(-7LL), -7));
#endif
    }
};

QTEST_GUILESS_MAIN(TstInt128)
#include "tst_int128.moc"
