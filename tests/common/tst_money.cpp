// Money text: the exact decimal underneath, the four formatting rules, the four reading rules
// and the window-specific variants.
#include "common/decimal.h"
#include "common/money.h"
#include "test_support.h"
#include <QtTest>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

using Json = nlohmann::ordered_json;

// Needed so that a JSON value can be a column of the test tables and be read by QFETCH.
Q_DECLARE_METATYPE(Json)

namespace {
// Makes a Decimal from a literal written in a test. A literal that does not parse ends the program
// through qFatal, so a typing mistake is not mistaken for a wrong result. Texts that may be
// unreadable must go to Decimal::parse instead.
Decimal dec(const char* s)
{
    auto d = Decimal::parse(s);
    if (!d)
        qFatal("bad decimal literal %s", s);
    return *d;
}
// The values that are not numbers. Decimal::from_double and most formatters turn them into zero,
// while the nan_metinli and ayarlarla formatters write "nan".
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once for each
// row of that table. Renaming one of the two without the other breaks the pair. The Decimal slots
// come first, since the formatters and readers below are checked with that type.
class TstMoney : public QObject
{
    Q_OBJECT

  private slots:
    // ---- Decimal ----
    void decimal_parse_data();
    void decimal_parse();
    void decimal_rounding_data();
    void decimal_rounding();
    void decimal_arithmetic();
    void decimal_from_double_data();
    void decimal_from_double();
    void decimal_overflow_never_crashes();

    // ---- formatting ----
    void iki_hane_yuvarlama_data();
    void iki_hane_yuvarlama();
    void duz_sayi_ve_kisa_metin_data();
    void duz_sayi_ve_kisa_metin();
    void yuvarla_cift_data();
    void yuvarla_cift();
    void yuvarla_cift_printf_ile_ayni();
    void yuvarla_cift_turkce_yerel_ayarda();
    void nan_metinli_sayi_olmayanlar();
    void tl_bicimi_data();
    void tl_bicimi();
    void sabit_hane_data();
    void sabit_hane();
    void birim_fiyati_data();
    void birim_fiyati();
    void yarimda_cifte_data();
    void yarimda_cifte();

    // ---- reading ----
    void kati_data();
    void kati();
    void kati_tl_eki_data();
    void kati_tl_eki();
    void kati_json_data();
    void kati_json();
    void gevsek_data();
    void gevsek();
    void okunamazsa_bos_data();
    void okunamazsa_bos();
    void money_to_decimal_okuma_data();
    void money_to_decimal_okuma();
    void money_to_decimal_json_data();
    void money_to_decimal_json();
    void nokta_binlik_data();
    void nokta_binlik();
    void son_ayirac_data();
    void son_ayirac();
    void readers_survive_bad_json_data();
    void readers_survive_bad_json();

    // ---- picker ----
    void ondalik_oku_son_ayirac_data();
    void ondalik_oku_son_ayirac();
    void para_metni_girilen_haneyle_data();
    void para_metni_girilen_haneyle();
    void secici_sayi_hucresi_data();
    void secici_sayi_hucresi();

    void birim_data();
    void birim();
    void para_metni_ayarlarla_data();
    void para_metni_ayarlarla();
};

// ---------------- Decimal ----------------

void TstMoney::decimal_parse_data()
{
    // Row values must follow the columns in order and type. Qt Test stores a plain char literal as
    // QString, which is why the text columns are QString.
    QTest::addColumn<QString>("in");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("plain");
    QTest::newRow("integer") << "1234" << true << "1234";
    // The number of decimals is part of the value's text: "1.50" stays at two places, although
    // 1.10 and 1.1 compare as equal in decimal_arithmetic.
    QTest::newRow("keeps trailing zeros") << "1.50" << true << "1.50";
    QTest::newRow("negative") << "-0.135" << true << "-0.135";
    QTest::newRow("plus sign") << "+7" << true << "7";
    QTest::newRow("leading point") << "-.5" << true << "-0.5";
    QTest::newRow("trailing point") << "5." << true << "5";
    QTest::newRow("exponent") << "1e3" << true << "1000";
    // The exponent moves the point: 1.5 has one decimal, e-2 adds two more, which gives the three
    // of 0.015.
    QTest::newRow("negative exponent") << "1.5e-2" << true << "0.015";
    QTest::newRow("blanks around") << "  12.5 " << true << "12.5";
    // 37 decimals go in and 36 come out. The last digit, 7, is rounded away and turns the 6 before
    // it into 7.
    QTest::newRow("long fraction rounded")
        << "0.1234567890123456789012345678901234567" << true << "0.123456789012345678901234567890123457";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("point only") << "." << false << "";
    QTest::newRow("sign only") << "-" << false << "";
    QTest::newRow("letters") << "abc" << false << "";
    // Only the point is a decimal mark at this level. Commas are handled by the money readers,
    // which prepare the text first.
    QTest::newRow("comma") << "1,5" << false << "";
    QTest::newRow("two points") << "1.2.3" << false << "";
    QTest::newRow("dangling exponent") << "1e" << false << "";
    QTest::newRow("inner blank") << "1 2" << false << "";
    // 42 digits before the point do not fit. Unlike a long fraction, an integer part that is too
    // long cannot be rounded off, so there is no value at all.
    QTest::newRow("too large") << "123456789012345678901234567890123456789012" << false << "";
    QTest::newRow("huge exponent") << "1e999999" << false << "";
    QTest::newRow("nan") << "nan" << false << "";
}

void TstMoney::decimal_parse()
{
    QFETCH(QString, in);
    QFETCH(bool, ok);
    QFETCH(QString, plain);
    auto d = Decimal::parse(in.toStdString());
    QCOMPARE(d.has_value(), ok);
    // The optional is read only in the rows that expect a value; in the others it is empty.
    if (ok)
        QCOMPARE(QString::fromStdString(d->to_string()), plain);
}

void TstMoney::decimal_rounding_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("even");
    // A tie between 2.67 and 2.68. The 7 is odd, so half-to-even also goes up and both rules
    // agree.
    QTest::newRow("2.675") << "2.675" << 2 << "2.68"
                           << "2.68";
    // A tie between 2.66 and 2.67. Away from zero gives 2.67, while half-to-even stays at the even
    // 6.
    QTest::newRow("2.665") << "2.665" << 2 << "2.67"
                           << "2.66";
    QTest::newRow("0.125") << "0.125" << 2 << "0.13"
                           << "0.12";
    QTest::newRow("-2.665") << "-2.665" << 2 << "-2.67"
                            << "-2.66";
    QTest::newRow("0.1355 to 3") << "0.1355" << 3 << "0.136"
                                 << "0.136";
    QTest::newRow("0.1345 to 3") << "0.1345" << 3 << "0.135"
                                 << "0.134";
    // The 1 in the fifth place puts the value past the middle, so it is no tie and both rules go
    // up to 0.13.
    QTest::newRow("not a tie") << "0.12501" << 2 << "0.13"
                               << "0.13";
    QTest::newRow("pads") << "12.5" << 3 << "12.500"
                          << "12.500";
    // Half-to-even gives a plain "0" here; the minus sign must not stay behind as "-0".
    QTest::newRow("to integer") << "-0.5" << 0 << "-1"
                                << "0";
}

void TstMoney::decimal_rounding()
{
    QFETCH(QString, in);
    QFETCH(int, places);
    QFETCH(QString, away);
    QFETCH(QString, even);
    const Decimal d = dec(in.toLatin1().constData());
    QCOMPARE(QString::fromStdString(d.rounded(places).to_string()), away);
    QCOMPARE(QString::fromStdString(d.rounded_half_even(places).to_string()), even);
    // to_string with a number of places rounds by the same rule as rounded(), half away from zero.
    QCOMPARE(QString::fromStdString(d.to_string(places)), away);
}

void TstMoney::decimal_arithmetic()
{
    // Exact in decimal. The same sum in doubles is 0.30000000000000004, as
    // decimal_from_double_data shows.
    QVERIFY(dec("0.1") + dec("0.2") == dec("0.3"));
    QVERIFY(dec("1.10") == dec("1.1"));
    QVERIFY(dec("1.10") != dec("1.11"));
    QVERIFY(dec("-1") < dec("0.001"));
    // Different numbers of decimals must not create an order between equal values.
    QVERIFY(!(dec("2.50") < dec("2.5")));
    // The decimals of a product add up: one place times one place gives the two of 0.25.
    QCOMPARE(QString::fromStdString((dec("2.5") * dec("0.1")).to_string()), QStringLiteral("0.25"));
    QCOMPARE(QString::fromStdString((dec("5") - dec("7.25")).to_string()), QStringLiteral("-2.25"));
    QCOMPARE(QString::fromStdString(Decimal::divide(dec("1"), dec("3"), 4).to_string()), QStringLiteral("0.3333"));
    QCOMPARE(QString::fromStdString(Decimal::divide(dec("2"), dec("3"), 2).to_string()), QStringLiteral("0.67"));
    QCOMPARE(QString::fromStdString(Decimal::divide(dec("-2"), dec("3"), 2).to_string()), QStringLiteral("-0.67"));
    QCOMPARE(QString::fromStdString(Decimal::divide(dec("135"), dec("1000"), 3).to_string()), QStringLiteral("0.135"));
    // The third argument of divide is the number of places in the result. 1/8 is 0.125, a tie, and
    // it goes away from zero to 0.13.
    QCOMPARE(QString::fromStdString(Decimal::divide(dec("1"), dec("8"), 2).to_string()), QStringLiteral("0.13"));
    // division by zero gives zero instead of a crash
    QCOMPARE(QString::fromStdString(Decimal::divide(dec("1"), Decimal(), 2).to_string()), QStringLiteral("0.00"));
    QCOMPARE(Decimal::from_int(-42).to_double(), -42.0);
    // QCOMPARE compares doubles with a small relative tolerance, so this does not prove that the
    // last bit is the same.
    QCOMPARE(dec("1234.56").to_double(), 1234.56);
    QVERIFY(Decimal().is_zero());
    QVERIFY(dec("-0.01").negative());
}

void TstMoney::decimal_from_double_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("plain");
    // The double nearest to 2.675 lies a little below it. The conversion takes the shortest text
    // that reads back as the same double, so the Decimal is exactly 2.675 and rounds as a person
    // would expect.
    QTest::newRow("2.675 shortest") << 2.675 << "2.675";
    QTest::newRow("0.1") << 0.1 << "0.1";
    QTest::newRow("150.0") << 150.0 << "150";
    // The sum is a different double from 0.3, and its shortest text needs 17 digits. The error of
    // the sum is kept, not hidden.
    QTest::newRow("0.1+0.2") << (0.1 + 0.2) << "0.30000000000000004";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
    // A value whose shortest text has an exponent is written out in full, with all its zeros.
    QTest::newRow("small") << 1.5e-7 << "0.00000015";
    QTest::newRow("negative") << -1234.5 << "-1234.5";
    // A Decimal has no form for NaN or infinity, so both become zero.
    QTest::newRow("nan") << NaN << "0";
    QTest::newRow("inf") << Inf << "0";
}

void TstMoney::decimal_from_double()
{
    QFETCH(double, v);
    QFETCH(QString, plain);
    QCOMPARE(QString::fromStdString(Decimal::from_double(v).to_string()), plain);
}

void TstMoney::decimal_overflow_never_crashes()
{
    // 35 nines. Squared they need 70 digits, while doubled they need only 36.
    const Decimal big = dec("99999999999999999999999999999999999");
    const Decimal p = big * big; // does not fit: nearest double instead
    // The size of the product is left open. The line asks for a usable value, zero or not, and a
    // NaN would fail the first half.
    QVERIFY(std::fabs(p.to_double()) > 0 || p.is_zero());
    const Decimal s = big + big;
    QCOMPARE(s.to_double(), 2e35);
    QVERIFY(big < s);
    // Put on a common scale, 35 digits before the point and 36 after it would need 71 digits, so
    // the comparison has to cope with values that cannot be aligned.
    QVERIFY(!(big == dec("0.000000000000000000000000000000000001")));
    (void)Decimal::divide(big, dec("0.000000000000000000000000000000001"), 2);
    (void)big.rounded(30);
}

// ---------------- money text of a double, rounded like "%.2f" ----------------

// The two rules of two-decimal rounding side by side: they part on values whose product by 100 is a
// tie (2.675, 1.115, 0.125) and agree where the binary value lies clearly on one side.
void TstMoney::iki_hane_yuvarlama_data()
{
    QTest::addColumn<double>("deger");
    QTest::addColumn<double>("cift");
    QTest::addColumn<double>("yuzle");
    // The stored double lies just below 2.675, so yuvarla_cift gives 2.67. Multiplied by 100 it
    // becomes exactly 267.5, which the other rule rounds up to 268, that is 2.68.
    QTest::newRow("2.675: ikili değer aşağıda, çarpım 267.5") << 2.675 << 2.67 << 2.68;
    QTest::newRow("-2.675") << -2.675 << -2.67 << -2.68;
    QTest::newRow("1.115: çarpım 111.5") << 1.115 << 1.11 << 1.12;
    // Here the product does not reach 100.5, so both rules go down.
    QTest::newRow("1.005: ikisi de aşağı") << 1.005 << 1.0 << 1.0;
    // 0.125 is exact in binary and so a true tie: half-to-even gives 0.12, and 12.5 rounded up
    // gives 0.13.
    QTest::newRow("0.125 tam ortada: çifte / yukarı") << 0.125 << 0.12 << 0.13;
    QTest::newRow("0.375 tam ortada, ikisi de 0.38") << 0.375 << 0.38 << 0.38;
    QTest::newRow("yarım kuruş 0.005") << 0.005 << 0.01 << 0.01;
    QTest::newRow("eksi yarım kuruş") << -0.005 << -0.01 << -0.01;
    QTest::newRow("200/1.2") << 200.0 / 1.2 << 166.67 << 166.67;
    QTest::newRow("tam") << 150.0 << 150.0 << 150.0;
    // The subtraction lands slightly above 1.115, so both rules give 1.12, while the literal 1.115
    // above becomes 1.11 under the first rule.
    QTest::newRow("10 - 8.885") << 10.0 - 8.885 << 1.12 << 1.12;
    QTest::newRow("eksi, kuruşun altında: sıfır") << -0.004 << 0.0 << 0.0;
    // The difference is a tiny negative number, not zero. Both rules must bring it to a clean 0.0
    // without a minus sign.
    QTest::newRow("0.3 - (0.1 + 0.2)") << 0.3 - (0.1 + 0.2) << 0.0 << 0.0;
}

void TstMoney::iki_hane_yuvarlama()
{
    QFETCH(double, deger);
    QFETCH(double, cift);
    QFETCH(double, yuzle);
    QCOMPARE(money::yuvarla_cift(deger), cift);
    QCOMPARE(money::yuvarla_yuzle_yarim_yukari(deger), yuzle);
    // QCOMPARE takes -0.0 and 0.0 as equal, so the sign bit needs its own check.
    QCOMPARE(std::signbit(money::yuvarla_cift(deger)), cift < 0); // never -0
    QCOMPARE(std::signbit(money::yuvarla_yuzle_yarim_yukari(deger)), yuzle < 0);
    // A value rounded by the records' rule shows as the text rule shows the value itself.
    if (!money::sifir_mi(cift))
        QCOMPARE(money::para_metni_yuvarla_cift(money::yuvarla_cift(deger)), money::para_metni_yuvarla_cift(deger));
}

void TstMoney::duz_sayi_ve_kisa_metin_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("beklenen"); // NaN: unreadable
    QTest::addColumn<QString>("kisa");    // kisa_sayi_metni of the value read
    QTest::newRow("ondalık nokta") << "12.5" << 12.5 << "12.5";
    QTest::newRow("boşluklu, artı") << " +0.1 " << 0.1 << "0.1";
    QTest::newRow("noktayla başlar") << ".5" << 0.5 << "0.5";
    // -1e-5 is written with an exponent of two digits, while the next row, 0.0001, still gets the
    // plain form. This is where the %g format of printf changes over too.
    QTest::newRow("üslü") << "-1e-5" << -1e-5 << "-1e-05";
    QTest::newRow("on binde bir") << "0.0001" << 0.0001 << "0.0001";
    // A comma is refused even with the Turkish number locale set, so the locale must not decide
    // what can be read.
    QTest::newRow("virgül okunmaz") << "12,5" << qQNaN() << "";
    QTest::newRow("inf okunmaz") << "inf" << qQNaN() << "";
    // 1e999 is beyond the range of a double. It counts as unreadable instead of becoming infinity.
    QTest::newRow("taşan okunmaz") << "1e999" << qQNaN() << "";
}

// Read and written the same on a Turkish desktop (LC_NUMERIC with a decimal comma).
void TstMoney::duz_sayi_ve_kisa_metin()
{
    QFETCH(QString, metin);
    QFETCH(double, beklenen);
    QFETCH(QString, kisa);
    // Made before the calls under test, so that reading and writing both run with a decimal comma
    // in the process locale.
    test_support::TurkceSayiYereli tr;
    QVERIFY(tr.var());
    const std::optional<double> v = money::duz_sayi_oku(metin);
    // NaN marks the rows without a value. It has to be tested with isnan, because NaN is not equal
    // to itself.
    if (std::isnan(beklenen)) {
        QVERIFY(!v);
        return;
    }
    QVERIFY(v);
    QCOMPARE(*v, beklenen);
    QCOMPARE(money::kisa_sayi_metni(*v), kisa);
}

void TstMoney::yuvarla_cift_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("with_tl");
    QTest::addColumn<QString>("bare");
    QTest::newRow("1234.5") << 1234.5 << "1.234,50 TL"
                            << "1.234,50";
    // The text keeps the minus although the digits are all zero. The numeric rule in
    // iki_hane_yuvarlama gives a plain 0.0 for the same input.
    QTest::newRow("-0.004 keeps its sign") << -0.004 << "-0,00 TL"
                                           << "-0,00";
    QTest::newRow("one million") << 1e6 << "1.000.000,00 TL"
                                 << "1.000.000,00";
    // The double for 1.005 is a little smaller than 1.005, so this is no tie and goes down to
    // 1,00.
    QTest::newRow("1.005 lies below") << 1.005 << "1,00 TL"
                                      << "1,00";
    QTest::newRow("0.125 ties to even") << 0.125 << "0,12 TL"
                                        << "0,12";
    QTest::newRow("0.375 ties to even") << 0.375 << "0,38 TL"
                                        << "0,38";
    QTest::newRow("zero") << 0.0 << "0,00 TL"
                          << "0,00";
    QTest::newRow("minus five") << -5.0 << "-5,00 TL"
                                << "-5,00";
    // The minus does not count as a digit when the groups of three are formed, so no point follows
    // it.
    QTest::newRow("negative grouped") << -1234567.891 << "-1.234.567,89 TL"
                                      << "-1.234.567,89";
    QTest::newRow("three digits") << 999.99 << "999,99 TL"
                                  << "999,99";
    // Grouping has to come after rounding: 999.999 has three digits before the point, but its
    // rounded value has four.
    QTest::newRow("rounds up a group") << 999.999 << "1.000,00 TL"
                                       << "1.000,00";
    QTest::newRow("nan") << NaN << "0,00 TL"
                         << "0,00";
    QTest::newRow("inf") << Inf << "0,00 TL"
                         << "0,00";
}

void TstMoney::yuvarla_cift()
{
    QFETCH(double, v);
    QFETCH(QString, with_tl);
    QFETCH(QString, bare);
    QCOMPARE(money::para_metni_yuvarla_cift(v), with_tl);
    // The second argument takes away the " TL" and nothing else; digits, sign and grouping stay
    // the same.
    QCOMPARE(money::para_metni_yuvarla_cift(v, false), bare);
}

// Compares the formatter with the "%.2f" of the C library on 20000 values, after turning the
// Turkish separators into a plain decimal point.
void TstMoney::yuvarla_cift_printf_ile_ayni()
{
    // A fixed seed makes the engine give the same numbers in each run, so a mismatch can be met
    // again.
    std::mt19937_64 rng(7);
    // Exponents for powers of ten, from a millionth up to a thousand million, so small and grouped
    // amounts are both met.
    std::uniform_real_distribution<double> mag(-6, 9);
    // Used as thousandths: 120 gives 0.12 + 0.005 = 0.125, a value in the middle of two cents. The
    // range covers about -2000 to 2000.
    std::uniform_int_distribution<int> cents(-2000000, 2000000);
    // Odd turns take the values near half a cent. Even turns take a power of ten, negative when i
    // divides by four.
    for (int i = 0; i < 20000; ++i) {
        // half of them exact half-cent candidates, half arbitrary magnitudes
        const double v = i % 2 ? cents(rng) / 1000.0 + 0.005 : std::pow(10.0, mag(rng)) * (i % 4 == 0 ? -1 : 1);
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        QString expected = QString::fromLatin1(buf);
        QString got = money::para_metni_yuvarla_cift(v, false);
        // The grouping points have to go first. If the comma became a point before this, the
        // decimal point would be removed along with them.
        got.remove(QLatin1Char('.'));
        got.replace(QLatin1Char(','), QLatin1Char('.'));
        // The message prints the value with 17 digits, enough to get exactly the same double back.
        if (got != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2 vs %3").arg(v, 0, 'g', 17).arg(got, expected)));
    }
}

void TstMoney::yuvarla_cift_turkce_yerel_ayarda()
{
    // A decimal comma in the process locale must not leak into money text.
    test_support::TurkceSayiYereli tr;
    QVERIFY(tr.var());
    // Writing, reading and the step from double to Decimal are each tried once under the Turkish
    // locale.
    const QString f = money::para_metni_yuvarla_cift(1234.5);
    const double p = money::sayi_oku_son_ayirac(QStringLiteral("12.5"));
    const Decimal d = Decimal::from_double(0.135);
    QCOMPARE(f, QStringLiteral("1.234,50 TL"));
    QCOMPARE(p, 12.5);
    QCOMPARE(QString::fromStdString(d.to_string()), QStringLiteral("0.135"));
}

void TstMoney::nan_metinli_sayi_olmayanlar()
{
    // This variant leaves the " TL" out unless asked for it, the reverse of
    // para_metni_yuvarla_cift.
    QCOMPARE(money::para_metni_yuvarla_cift_nan_metinli(1234.5), QStringLiteral("1.234,50"));
    QCOMPARE(money::para_metni_yuvarla_cift_nan_metinli(1234.5, true), QStringLiteral("1.234,50 TL"));
    QCOMPARE(money::para_metni_yuvarla_cift_nan_metinli(NaN), QStringLiteral("nan"));
    // Infinity keeps its sign in the text and gets no decimals.
    QCOMPARE(money::para_metni_yuvarla_cift_nan_metinli(-Inf), QStringLiteral("-inf"));
}

// ---------------- tl_format, fixed places, half to even ----------------

void TstMoney::tl_bicimi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("out");
    // tl_format shows two decimals, or three when the third is not zero after rounding: 0.135
    // keeps its 5, while 2.5 is filled up to 2,50.
    QTest::newRow("0.135 keeps three") << "0.135"
                                       << "0,135 TL";
    QTest::newRow("2.675 as text") << "2.675"
                                   << "2,675 TL";
    QTest::newRow("2.5") << "2.5"
                         << "2,50 TL";
    // More than three decimals are rounded to three, half away from zero: 0.1355 gives 0,136 and
    // the negative row mirrors it.
    QTest::newRow("0.1355 half away") << "0.1355"
                                      << "0,136 TL";
    QTest::newRow("-0.1355 half away") << "-0.1355"
                                       << "-0,136 TL";
    QTest::newRow("1.2345") << "1.2345"
                            << "1,235 TL";
    QTest::newRow("12.5") << "12.5"
                          << "12,50 TL";
    QTest::newRow("grouped") << "1234567.125"
                             << "1.234.567,125 TL";
    // Only the value counts, not the way it was typed: the zeros of 12.5000 ask for no third
    // place.
    QTest::newRow("trailing zeros are not decimals") << "12.5000"
                                                     << "12,50 TL";
    QTest::newRow("tiny") << "0.0005"
                          << "0,001 TL";
    QTest::newRow("unreadable") << "abc"
                                << "0,00 TL";
    QTest::newRow("empty") << ""
                           << "0,00 TL";
    // tl_format takes the plain decimal form that Decimal::parse reads. Text already written as
    // money is unreadable to it and shows as zero.
    QTest::newRow("turkish form is not plain") << "1.234,56 TL"
                                               << "0,00 TL";
}

void TstMoney::tl_bicimi()
{
    QFETCH(QString, text);
    QFETCH(QString, out);
    QCOMPARE(money::tl_format(text), out);
    // Where the text parses, the overload for Decimal must give the same result. Unreadable rows
    // have no Decimal to try.
    if (auto d = Decimal::parse(text.toStdString()))
        QCOMPARE(money::tl_format(*d), out);
}

void TstMoney::sabit_hane_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("out");
    // The caller picks the number of places, and missing ones are filled with zeros even if the
    // text has fewer.
    QTest::newRow("12,5 on 3") << "12,5" << 3 << "12,500 TL";
    QTest::newRow("0,135 on 2") << "0,135" << 2 << "0,14 TL";
    QTest::newRow("0,125 half away") << "0,125" << 2 << "0,13 TL";
    QTest::newRow("grouped") << "1.234,5" << 2 << "1.234,50 TL";
    // One point followed by exactly three digits is a thousands mark here, so the value is 1234
    // and not 1.234.
    QTest::newRow("1.234 is a thousand") << "1.234" << 2 << "1.234,00 TL";
    // Seven places are not accepted, and the formatter falls back to two instead of failing.
    QTest::newRow("other places mean 2") << "1,5" << 7 << "1,50 TL";
    QTest::newRow("negative half") << "-0,005" << 2 << "-0,01 TL";
    // The fallback zero still has the three places that were asked for.
    QTest::newRow("unreadable") << "abc" << 3 << "0,000 TL";
}

void TstMoney::sabit_hane()
{
    QFETCH(QString, text);
    QFETCH(int, places);
    QFETCH(QString, out);
    QCOMPARE(money::para_metni_sabit_hane(text, places), out);
    // Shows that the text overload reads by the rules of money_to_decimal and then formats the
    // result.
    QCOMPARE(money::para_metni_sabit_hane(money::money_to_decimal(text), places), out);
}

void TstMoney::yarimda_cifte_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("out");
    // This rule works on the shortest decimal of the double. 2.675 is therefore a true tie and
    // goes to the even 2,68, while yuvarla_cift gives 2.67 for the same double.
    QTest::newRow("2.675 up to even") << 2.675 << "2,68 TL";
    QTest::newRow("2.665 down to even") << 2.665 << "2,66 TL";
    QTest::newRow("-2.675") << -2.675 << "-2,68 TL";
    QTest::newRow("1234.565") << 1234.565 << "1.234,56 TL";
    QTest::newRow("1234.575") << 1234.575 << "1.234,58 TL";
    // A tie between 0.00 and 0.01 goes to the even 0, where the numeric rules in
    // iki_hane_yuvarlama give 0.01.
    QTest::newRow("0.005") << 0.005 << "0,00 TL";
    QTest::newRow("0.015") << 0.015 << "0,02 TL";
    // As a decimal this is a tie between 1.00 and 1.01 and goes to the even 0. The double rule
    // also ends at 1,00, because the stored value lies below the middle.
    QTest::newRow("1.005 differs from the double rule") << 1.005 << "1,00 TL";
    // 21 digits before the comma are written out in full and grouped, with no exponent.
    QTest::newRow("1e20") << 1e20 << "100.000.000.000.000.000.000,00 TL";
    QTest::newRow("nan") << NaN << "0,00 TL";
    QTest::newRow("inf") << -Inf << "0,00 TL";
}

void TstMoney::yarimda_cifte()
{
    QFETCH(double, v);
    QFETCH(QString, out);
    QCOMPARE(money::para_metni_yarimda_cifte(v), out);
}

// ---------------- the readers ----------------

void TstMoney::kati_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("v");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("TL alone") << "TL" << 0.0;
    QTest::newRow("abc") << "abc" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("money text") << "1.234,56 TL" << 1234.56;
    QTest::newRow("negative") << "-5,00 TL" << -5.0;
    // The strict reader drops each point as a thousands mark, so 1234.56 becomes 123456. Text with
    // a decimal point must not be sent to it.
    QTest::newRow("point is a thousands mark") << "1234.56" << 123456.0;
    QTest::newRow("lira sign") << "₺ 99,90" << 99.9;
    // The blank before TL may be missing here. kati_tl_eki and okunamazsa_bos refuse the same
    // text.
    QTest::newRow("no blank before TL") << "12,00TL" << 12.0;
    QTest::newRow("two commas") << "1.2.3,4,5 TL" << 0.0;
    // Some number parsers accept the words "nan" and "inf"; here they count as unreadable and give
    // zero.
    QTest::newRow("nan is not a number") << "nan" << 0.0;
    QTest::newRow("inf is not a number") << "inf TL" << 0.0;
}

void TstMoney::kati()
{
    QFETCH(QString, text);
    QFETCH(double, v);
    QCOMPARE(money::tutar_oku_kati(text), v);
    // A JSON string must go through the same rules as the plain text.
    QCOMPARE(money::tutar_oku_kati(Json(text.toStdString())), v);
}

void TstMoney::kati_tl_eki_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("v");
    QTest::newRow("with blank") << "12,00 TL" << 12.0;
    // Only " TL" with its blank is taken off the end. What remains of "12,00TL" is no number, so
    // the result is zero.
    QTest::newRow("without blank unreadable") << "12,00TL" << 0.0;
    QTest::newRow("lira sign") << "₺5,50" << 5.5;
    QTest::newRow("grouped") << "1.234,56 TL" << 1234.56;
    QTest::newRow("empty") << "" << 0.0;
}

void TstMoney::kati_tl_eki()
{
    QFETCH(QString, text);
    QFETCH(double, v);
    QCOMPARE(money::tutar_oku_kati_tl_eki(text), v);
}

void TstMoney::kati_json_data()
{
    QTest::addColumn<Json>("in");
    QTest::addColumn<double>("v");
    // A JSON number passes by the text rules. As the text "1234.5" it would lose its point in the
    // strict reader and become 12345.
    QTest::newRow("number unchanged") << Json(1234.5) << 1234.5;
    QTest::newRow("integer") << Json(7) << 7.0;
    QTest::newRow("null") << Json(nullptr) << 0.0;
    // true is not taken as 1: a value that is neither a number nor text gives zero.
    QTest::newRow("bool") << Json(true) << 0.0;
    QTest::newRow("array") << Json::array({1, 2}) << 0.0;
    QTest::newRow("object") << Json::object({{"a", 1}}) << 0.0;
}

void TstMoney::kati_json()
{
    QFETCH(Json, in);
    QFETCH(double, v);
    // These four readers share the rules for JSON values other than text, so one table serves them
    // all.
    QCOMPARE(money::tutar_oku_kati(in), v);
    QCOMPARE(money::tutar_oku_kati_tl_eki(in), v);
    QCOMPARE(money::tutar_oku_gevsek(in), v);
    QCOMPARE(money::tutar_oku_nokta_binlik(in), v);
}

void TstMoney::gevsek_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("v");
    QTest::newRow("money text") << "1.234,50 TL" << 1234.5;
    QTest::newRow("comma only") << "500,00" << 500.0;
    // A point without a comma is the decimal mark here, while the first row, which has both, uses
    // the point for thousands.
    QTest::newRow("lone point is decimal") << "1.234" << 1.234;
    // Letters, blanks and the colon are dropped before reading, which leaves 12,5.
    QTest::newRow("words dropped") << "Tutar: 12,5 TL" << 12.5;
    QTest::newRow("abc") << "abc" << 0.0;
    QTest::newRow("sign") << "-" << 0.0;
    // Dropping the minus would make 12 out of "1-2", so a minus inside the digits makes the whole
    // text unreadable.
    QTest::newRow("inner minus") << "1-2" << 0.0;
    QTest::newRow("two commas") << "1.2.3,4,5 TL" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TstMoney::gevsek()
{
    QFETCH(QString, text);
    QFETCH(double, v);
    QCOMPARE(money::tutar_oku_gevsek(text), v);
    QCOMPARE(money::tutar_oku_gevsek(Json(text.toStdString())), v);
}

void TstMoney::okunamazsa_bos_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("v");
    QTest::newRow("money text") << "1.234,50 TL" << true << 1234.5;
    QTest::newRow("negative") << "-5,00 TL" << true << -5.0;
    // An unreadable text gives an empty result, where the other strict readers give zero. The
    // caller can thus tell "no amount" from an amount of zero.
    QTest::newRow("no blank before TL") << "12,00TL" << false << 0.0;
    QTest::newRow("abc") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3 TL" << false << 0.0;
}

void TstMoney::okunamazsa_bos()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, v);
    auto r = money::tutar_oku_okunamazsa_bos(text);
    QCOMPARE(r.has_value(), ok);
    // Rows without a value must not look into the empty optional.
    if (ok)
        QCOMPARE(*r, v);
    // This check and the next do not depend on the row: null has no value, and a JSON integer is
    // taken as it is.
    QVERIFY(!money::tutar_oku_okunamazsa_bos(Json(nullptr)));
    QCOMPARE(*money::tutar_oku_okunamazsa_bos(Json(100)), 100.0);
}

void TstMoney::money_to_decimal_okuma_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    // No digit stands before the comma, so ",135" is a fraction, although three digits after a
    // single separator usually mean thousands in this reader.
    QTest::newRow("leading comma") << ",135"
                                   << "0.135";
    QTest::newRow("1.000 thousands") << "1.000"
                                     << "1000";
    QTest::newRow("1.000,50") << "1.000,50"
                              << "1000.50";
    // When both marks occur, the last one is the decimal mark, so the Turkish and the English
    // order give the same value.
    QTest::newRow("1,000.50") << "1,000.50"
                              << "1000.50";
    // The typed decimals are kept: the result is 135.00 and not 135.
    QTest::newRow("135,00") << "135,00"
                            << "135.00";
    QTest::newRow("sign alone") << "-"
                                << "0";
    QTest::newRow("plus alone") << "+"
                                << "0";
    QTest::newRow("four decimals") << "12,3456"
                                   << "12.3456";
    QTest::newRow("empty fraction") << "12,"
                                    << "12";
    // A zero before the separator cannot start a group of thousands, so 0,135 and 0.135 are
    // fractions, with or without a minus.
    QTest::newRow("zero integer comma") << "0,135"
                                        << "0.135";
    QTest::newRow("zero integer point") << "0.135"
                                        << "0.135";
    QTest::newRow("negative zero integer") << "-0,135"
                                           << "-0.135";
    QTest::newRow("one decimal") << "1,5"
                                 << "1.5";
    QTest::newRow("two decimals point") << "1.50"
                                        << "1.50";
    // Two points, but the last piece has two digits: the first point groups and the second is the
    // decimal mark. With three digits in the last piece, as in 1.234.567, both group.
    QTest::newRow("three pieces two decimals") << "1.234.56"
                                               << "1234.56";
    // A comma is treated like a point: exactly three digits after it and a number other than zero
    // before it mean thousands. 1,2345 has four digits and stays a fraction.
    QTest::newRow("1,234 thousands") << "1,234"
                                     << "1234";
    QTest::newRow("12,500 thousands") << "12,500"
                                      << "12500";
    QTest::newRow("three groups") << "1.234.567"
                                  << "1234567";
    QTest::newRow("1,2345") << "1,2345"
                            << "1.2345";
    QTest::newRow("currency words") << "₺ 1.234,56 TL"
                                    << "1234.56";
    QTest::newRow("lower-case tl") << "12,50 tl"
                                   << "12.50";
    QTest::newRow("no separator") << "250"
                                  << "250";
    QTest::newRow("abc") << "abc"
                         << "0";
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("mixed garbage") << "1.2.3,4,5 TL"
                                   << "0";
    QTest::newRow("double minus") << "--5"
                                  << "0";
    QTest::newRow("inner minus") << "1-2,5"
                                 << "0";
    // 42 digits do not fit a Decimal. The reader gives zero instead of a cut or approximate
    // amount.
    QTest::newRow("too large") << "999999999999999999999999999999999999999999"
                               << "0";
}

void TstMoney::money_to_decimal_okuma()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(QString::fromStdString(money::money_to_decimal(text).to_string()), plain);
}

void TstMoney::money_to_decimal_json_data()
{
    QTest::addColumn<Json>("in");
    QTest::addColumn<QString>("plain");
    QTest::newRow("double") << Json(12.5) << "12.5";
    // A JSON double goes through its shortest text, so 0.135 arrives exactly and not as the longer
    // binary value.
    QTest::newRow("double shortest") << Json(0.135) << "0.135";
    QTest::newRow("whole double") << Json(150.0) << "150";
    QTest::newRow("integer") << Json(42) << "42";
    // A JSON string follows the text rules above, including the grouping point.
    QTest::newRow("string") << Json("1.234,5") << "1234.5";
    QTest::newRow("null") << Json(nullptr) << "0";
    QTest::newRow("bool") << Json(false) << "0";
    QTest::newRow("object") << Json::object() << "0";
}

void TstMoney::money_to_decimal_json()
{
    QFETCH(Json, in);
    QFETCH(QString, plain);
    QCOMPARE(QString::fromStdString(money::money_to_decimal(in).to_string()), plain);
}

void TstMoney::nokta_binlik_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("v");
    // A single point with three digits after it groups here as well, unless the number before it
    // is zero as in the next row.
    QTest::newRow("1.500 thousands") << "1.500" << 1500.0;
    QTest::newRow("0.135 decimal") << "0.135" << 0.135;
    QTest::newRow("1.500,25") << "1.500,25" << 1500.25;
    QTest::newRow("1,5") << "1,5" << 1.5;
    // The comma is the decimal mark even with three digits after it. money_to_decimal reads the
    // same text as 1234.
    QTest::newRow("1,234 decimal") << "1,234" << 1.234;
    QTest::newRow("two points") << "1.234.567" << 1234567.0;
    QTest::newRow("135.00") << "135.00" << 135.0;
    QTest::newRow("leading comma") << ",5" << 0.5;
    // Blanks inside the number are dropped too, so a blank may serve as a thousands mark.
    QTest::newRow("blanks dropped") << "1 500" << 1500.0;
    QTest::newRow("negative thousands") << "-1.500" << -1500.0;
    QTest::newRow("money text") << "12,50 TL" << 12.5;
    QTest::newRow("TL alone") << "TL" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("abc") << "abc" << 0.0;
    QTest::newRow("garbage") << "1.2.3,4,5 TL" << 0.0;
}

void TstMoney::nokta_binlik()
{
    QFETCH(QString, text);
    QFETCH(double, v);
    QCOMPARE(money::tutar_oku_nokta_binlik(text), v);
}

void TstMoney::son_ayirac_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("v");
    // The last separator is the decimal mark and the earlier ones are dropped, whichever of the
    // two marks comes last.
    QTest::newRow("1,234.56") << "1,234.56" << 1234.56;
    QTest::newRow("1.234,56") << "1.234,56" << 1234.56;
    // No guess at thousands: a single point is decimal even with three digits after it.
    QTest::newRow("1.234 no thousands") << "1.234" << 1.234;
    QTest::newRow("500.0") << "500.0" << 500.0;
    QTest::newRow("comma decimal") << "1,5" << 1.5;
    QTest::newRow("blanks") << " 7 " << 7.0;
    // This reader does not take the currency word away. Text that still has it counts as
    // unreadable and gives the fallback.
    QTest::newRow("currency word") << "12,00 TL" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("blank only") << "   " << -1.0;
    QTest::newRow("abc") << "abc" << -1.0;
    QTest::newRow("sign") << "-" << -1.0;
}

void TstMoney::son_ayirac()
{
    QFETCH(QString, text);
    QFETCH(double, v);
    // The second argument is returned for unreadable text. No readable row has the value -1, so -1
    // can only be the fallback.
    QCOMPARE(money::sayi_oku_son_ayirac(text, -1.0), v);
    QCOMPARE(money::sayi_oku_son_ayirac(Json(text.toStdString()), -1.0), v);
}

void TstMoney::readers_survive_bad_json_data()
{
    QTest::addColumn<Json>("in");
    QTest::newRow("null") << Json(nullptr);
    QTest::newRow("bool") << Json(true);
    // The array holds a text that could be read by itself; the readers must not look inside for
    // it.
    QTest::newRow("array") << Json::array({"1,5"});
    QTest::newRow("object") << Json::object({{"x", "1"}});
}

void TstMoney::readers_survive_bad_json()
{
    QFETCH(Json, in);
    // The fallback is 80 here, so a reader that quietly returned zero would be noticed.
    QCOMPARE(money::sayi_oku_son_ayirac(in, 80.0), 80.0);
    QCOMPARE(money::tutar_oku_nokta_binlik(in), 0.0);
    QVERIFY(money::money_to_decimal(in).is_zero());
    QVERIFY(!money::tutar_oku_okunamazsa_bos(in));
    // A real number wins over the fallback.
    QCOMPARE(money::sayi_oku_son_ayirac(Json(3.5), 80.0), 3.5);
}

// ---------------- picker ----------------

void TstMoney::ondalik_oku_son_ayirac_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    // How many decimals the text itself has. The picker's formatter chooses its places from this,
    // so trailing zeros have to be counted.
    QTest::addColumn<int>("decimals");
    QTest::newRow("turkish") << "1.234,56"
                             << "1234.56" << 2;
    QTest::newRow("english") << "1,234.56"
                             << "1234.56" << 2;
    QTest::newRow("leading comma") << ",135"
                                   << "0.135" << 3;
    // One with three decimals, while money_to_decimal reads the same text as a thousand. The two
    // readers cannot be exchanged.
    QTest::newRow("1.000 is one") << "1.000"
                                  << "1.000" << 3;
    QTest::newRow("1.234") << "1.234"
                           << "1.234" << 3;
    QTest::newRow("money text") << "12,50 TL"
                                << "12.50" << 2;
    QTest::newRow("lira sign") << "₺ 5"
                               << "5" << 0;
    QTest::newRow("letters dropped") << "12abc"
                                     << "12" << 0;
    // Of the four separators only the last, the second comma, stays as decimal mark: the digits
    // 1234 stand before it and 5 after it.
    QTest::newRow("garbage keeps last separator") << "1.2.3,4,5 TL"
                                                  << "1234.5" << 1;
    QTest::newRow("abc") << "abc"
                         << "0" << 0;
    QTest::newRow("sign") << "-"
                          << "0" << 0;
    QTest::newRow("empty") << ""
                           << "0" << 0;
    // A minus between digits makes the text unreadable, although letters are simply dropped.
    QTest::newRow("inner minus") << "1-2"
                                 << "0" << 0;
}

void TstMoney::ondalik_oku_son_ayirac()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QFETCH(int, decimals);
    QCOMPARE(QString::fromStdString(money::ondalik_oku_son_ayirac(text).to_string()), plain);
    QCOMPARE(money::ondalik_hane_sayisi(text), decimals);
}

void TstMoney::para_metni_girilen_haneyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("out");
    // Three decimals were typed, so three are shown even though they are all zero. tl_format would
    // show two for the same value.
    QTest::newRow("1.000 three decimals") << "1.000"
                                          << "1,000 TL";
    // One typed decimal is raised to the least number shown, which is two.
    QTest::newRow("12,5 two") << "12,5"
                              << "12,50 TL";
    // Four typed decimals are limited to three. 0.1355 is then a tie, and the odd 5 goes up to 6;
    // in the next row the even 4 stays.
    QTest::newRow("0,1355 tie up to even") << "0,1355"
                                           << "0,136 TL";
    QTest::newRow("0,1345 tie down to even") << "0,1345"
                                             << "0,134 TL";
    // The four typed decimals are limited to three, and dropping the last zero does not change the
    // value.
    QTest::newRow("trailing zeros count") << "2,6750"
                                          << "2,675 TL";
    QTest::newRow("grouped") << "1234567,5"
                             << "1.234.567,50 TL";
    QTest::newRow("abc") << "abc"
                         << "0,00 TL";
}

void TstMoney::para_metni_girilen_haneyle()
{
    QFETCH(QString, text);
    QFETCH(QString, out);
    QCOMPARE(money::para_metni_girilen_haneyle(text), out);
    // The next three checks give the number of places directly: 0.125 goes to the even 2, 0.135 to
    // the even 4, and a whole number is filled up with zeros.
    QCOMPARE(money::para_metni_hane_yarimda_cifte(dec("0.125"), 2), QStringLiteral("0,12 TL"));
    QCOMPARE(money::para_metni_hane_yarimda_cifte(dec("0.135"), 2), QStringLiteral("0,14 TL"));
    QCOMPARE(money::para_metni_hane_yarimda_cifte(dec("135"), 3), QStringLiteral("135,000 TL"));
}

void TstMoney::secici_sayi_hucresi_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("out");
    // A double has no typed text, so its decimals come from its shortest form: one for 12.5, which
    // is raised to two.
    QTest::newRow("12.5") << 12.5 << "12,50 TL";
    QTest::newRow("0.135") << 0.135 << "0,135 TL";
    QTest::newRow("whole") << 135.0 << "135,00 TL";
    // 1.2345 is limited to three places and, as a tie, goes to the even 4. tl_format rounds the
    // same digits to 1,235.
    QTest::newRow("four decimals") << 1.2345 << "1,234 TL";
    QTest::newRow("nan") << NaN << "0,00 TL";
}

void TstMoney::secici_sayi_hucresi()
{
    QFETCH(double, v);
    QFETCH(QString, out);
    QCOMPARE(money::para_metni_girilen_haneyle(v), out);
}

// ---------------- units, settings formatter ----------------

void TstMoney::birim_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Blanks at the ends are removed before the unit is looked up.
    QTest::newRow("trimmed") << " kg "
                             << "kg";
    // The lookup tells capital letters from small ones, so "KG" is not "kg". Whatever is not found
    // becomes "Adet", the same as an empty text.
    QTest::newRow("exact case") << "KG"
                                << "Adet";
    QTest::newRow("empty") << ""
                           << "Adet";
    QTest::newRow("paket") << "paket"
                           << "paket";
    QTest::newRow("cm2") << "cm2"
                         << "cm2";
    QTest::newRow("unknown") << "m2"
                             << "Adet";
}

void TstMoney::birim()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(money::normalize_birim(in), out);
}

void TstMoney::para_metni_ayarlarla_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<int>("ondalik");
    QTest::addColumn<bool>("binlik");
    QTest::addColumn<QString>("birim");
    QTest::addColumn<QString>("out");
    QTest::newRow("defaults") << 1234.5 << 2 << true << "TL"
                              << "1.234,50 TL";
    // With no decimals the comma goes as well, and the points that remain only group.
    QTest::newRow("no decimals") << 1234567.0 << 0 << true << "USD"
                                 << "1.234.567 USD";
    // Grouping can be switched off by itself; the decimal mark is still a comma.
    QTest::newRow("no grouping") << 1234567.891 << 3 << false << "EUR"
                                 << "1234567,891 EUR";
    QTest::newRow("negative") << -1234.5 << 2 << true << "TL"
                              << "-1.234,50 TL";
    QTest::newRow("four decimals") << 0.12345 << 4 << true << "TL"
                                   << "0,1235 TL";
    // NaN is written alone: no decimals and no unit follow it.
    QTest::newRow("nan own text") << NaN << 2 << true << "TL"
                                  << "nan";
}

void TstMoney::para_metni_ayarlarla()
{
    QFETCH(double, v);
    QFETCH(int, ondalik);
    QFETCH(bool, binlik);
    QFETCH(QString, birim);
    QFETCH(QString, out);
    QCOMPARE(money::para_metni_ayarlarla(v, ondalik, binlik, birim), out);
}

// Unit prices: up to four decimals, shown with as many as they have, at least two (or `en_az`).
void TstMoney::birim_fiyati_data()
{
    QTest::addColumn<QString>("deger");
    QTest::addColumn<int>("en_az");
    QTest::addColumn<QString>("metin");
    // All four decimals are needed to show 0.0125, so all four appear; two would have shown 0,01.
    QTest::newRow("dört ondalık") << "0.0125" << 2 << "0,0125 TL";
    QTest::newRow("üç ondalık") << "0.135" << 2 << "0,135 TL";
    QTest::newRow("bir ondalık") << "12.5" << 2 << "12,50 TL";
    // Zeros at the end ask for no extra places, so 1.2300 needs only the two of the minimum.
    QTest::newRow("sondaki sıfırlar") << "1.2300" << 2 << "1,23 TL";
    // A fifth decimal is rounded into the fourth: 0.01255 gives 0,0126.
    QTest::newRow("beşinci ondalık yukarı") << "0.01255" << 2 << "0,0126 TL";
    QTest::newRow("eksi") << "-0.0005" << 2 << "-0,0005 TL";
    QTest::newRow("binlik") << "1234.5" << 2 << "1.234,50 TL";
    QTest::newRow("en az üç") << "135" << 3 << "135,000 TL";
    // The minimum is itself limited to four places, so asking for six gives four.
    QTest::newRow("en az dördü aşmaz") << "1" << 6 << "1,0000 TL";
}

void TstMoney::birim_fiyati()
{
    QFETCH(QString, deger);
    QFETCH(int, en_az);
    QFETCH(QString, metin);
    // The result of parse is used without a check, so each row must hold a valid plain decimal.
    const Decimal d = *Decimal::parse(deger.toStdString());
    QCOMPARE(money::birim_fiyati_metni(d, en_az), metin);
    // The text must be the same as with fixed places, the count coming from birim_fiyati_hanesi.
    // para_metni_sabit_hane therefore has to accept four places, though it turns seven into two.
    QCOMPARE(money::para_metni_sabit_hane(d, money::birim_fiyati_hanesi(d, en_az)), metin);
}

// Runs the slots without a GUI. The .moc include below is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TstMoney)
#include "tst_money.moc"
