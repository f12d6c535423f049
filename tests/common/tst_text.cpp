// Turkish and default case, the date parser of the data files, month and weekday names.
#include "common/text.h"
#include <QtTest>
#include <climits>

// Runs the functions of the text namespace against tables of inputs and expected results. Qt Test
// calls a slot ending in _data to build a table, then runs the slot of the same name without the
// ending once per row, where QFETCH picks the values up by column name. The two halves of a pair
// meet in nothing but those names and the column types. sort_key and names have no table and run
// once. The class has no fields, so no test leaves anything behind in it for the next.
class TstText : public QObject
{
    Q_OBJECT

  private slots:
    void case_conv_data();
    void case_conv();
    void tr_katla_data();
    void tr_katla();
    void arama_katla_data();
    void arama_katla();
    void yazilan_tarih_data();
    void yazilan_tarih();
    void anahtar_kirp_data();
    void anahtar_kirp();
    void yalniz_rakam_data();
    void yalniz_rakam();
    void tarih_oku_data();
    void tarih_oku();
    void tarih_gun_data();
    void tarih_gun();
    void sort_key();
    void names();
    void bugun_data();
    void bugun();
};

// The Turkish and the default rules stand side by side on the same input. They part at the letter
// i: Turkish pairs i with İ and ı with I, the default rules pair i with I.
void TstText::case_conv_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("tr_up");
    QTest::addColumn<QString>("tr_low");
    QTest::addColumn<QString>("uni_up");
    QTest::addColumn<QString>("uni_low");
    QTest::newRow("dotted and dotless") << "iıİI"
                                        << "İIİI"
                                        << "iıiı"
                                        << "IIİI" << QString::fromUtf8("iıi\u0307i");
    QTest::newRow("word") << "istanbul Irmak"
                          << "İSTANBUL IRMAK"
                          << "istanbul ırmak"
                          << "ISTANBUL IRMAK"
                          << "istanbul irmak";
    QTest::newRow("other Turkish letters") << "çğöşü"
                                           << "ÇĞÖŞÜ"
                                           << "çğöşü"
                                           << "ÇĞÖŞÜ"
                                           << "çğöşü";
    QTest::newRow("sharp s expands") << "ß"
                                     << "SS"
                                     << "ß"
                                     << "SS"
                                     << "ß";
    QTest::newRow("account code") << "cari00012"
                                  << "CARİ00012"
                                  << "cari00012"
                                  << "CARI00012"
                                  << "cari00012";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << ""
                           << "";
}

void TstText::case_conv()
{
    QFETCH(QString, in);
    QFETCH(QString, tr_up);
    QFETCH(QString, tr_low);
    QFETCH(QString, uni_up);
    QFETCH(QString, uni_low);
    QCOMPARE(text::tr_upper(in), tr_up);
    QCOMPARE(text::tr_lower(in), tr_low);
    QCOMPARE(text::uni_upper(in), uni_up);
    QCOMPARE(text::uni_lower(in), uni_low);
}

void TstText::tr_katla_data()
{
    // Pairs that must fold alike (esit) or apart, for searching typed text in stored text.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("esit");
    QTest::newRow("İ i") << "İstanbul"
                         << "istanbul" << true;
    QTest::newRow("I ı") << "Işık"
                         << "ışık" << true;
    QTest::newRow("I ı büyük") << "IŞIK"
                               << "ışık" << true;
    QTest::newRow("İ büyük") << "ŞİMŞEK"
                             << "Şimşek" << true;
    QTest::newRow("İNŞAAT") << "İNŞAAT"
                            << "inşaat" << true;
    QTest::newRow("ÇĞÖŞÜ") << "ÇĞÖŞÜ"
                           << "çğöşü" << true;
    QTest::newRow("ayrık İ") << QStringLiteral("I\u0307stanbul") << "istanbul" << true;
    QTest::newRow("I i değil") << "Isparta"
                               << "isparta" << false;
    QTest::newRow("İ ı değil") << "İnci"
                               << "ınci" << false;
    QTest::newRow("s ş değil") << "Sişe"
                               << "şişe" << false;
    QTest::newRow("latin") << "ABCdef"
                           << "abcDEF" << true;
    QTest::newRow("boş") << ""
                         << "" << true;
}

void TstText::tr_katla()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, esit);
    QCOMPARE(text::tr_katla(a) == text::tr_katla(b), esit);
    // One flag serves for equality and for containment, with a placed inside a longer name. A new
    // row with esit false must therefore not have b as a part of a: Ankara and ankar differ as
    // wholes, yet this check would find one in the other.
    QCOMPARE(text::tr_iceriyor(QStringLiteral("Kaya ") + a + QStringLiteral(" Ltd."), b), esit);
}

// Rows are raw UTF-8 bytes, since anahtar_kirp works on std::string. Blanks outside ASCII take two
// or three bytes there, so an ASCII test on single bytes would miss them.
void TstText::anahtar_kirp_data()
{
    QTest::addColumn<QByteArray>("ham");
    QTest::addColumn<QByteArray>("beklenen");
    QTest::newRow("düz") << QByteArray("CARI00001") << QByteArray("CARI00001");
    QTest::newRow("boş") << QByteArray("") << QByteArray("");
    QTest::newRow("yalnız boşluk") << QByteArray(" \t\r\n") << QByteArray("");
    QTest::newRow("ASCII boşluklar") << QByteArray(" \tSN000042\r\n") << QByteArray("SN000042");
    QTest::newRow("dikey sekme ve sayfa sonu") << QByteArray("\vC1\f") << QByteArray("C1");
    // The literal is split because a hex escape runs on over the hex digits that follow it: in one
    // piece, \xA0C1 would be read as a single escape.
    QTest::newRow("bölünmez boşluk") << QByteArray("\xC2\xA0"
                                                   "C1\xC2\xA0")
                                     << QByteArray("C1");
    // An ASCII blank outside a no-break space: the old copies stopped at the ASCII one.
    QTest::newRow("boşluk + bölünmez boşluk") << QByteArray(" \xC2\xA0"
                                                            "C1 \xC2\xA0\t")
                                              << QByteArray("C1");
    QTest::newRow("ideografik boşluk ve NEL") << QByteArray("\xE3\x80\x80T-1\xC2\x85") << QByteArray("T-1");
    QTest::newRow("içteki bölünmez boşluk kalır") << QByteArray("A\xC2\xA0"
                                                                "B")
                                                  << QByteArray("A\xC2\xA0"
                                                                "B");
    QTest::newRow("Türkçe harf uçta") << QByteArray(" \xC4\xB0PEK ") << QByteArray("\xC4\xB0PEK");
    QTest::newRow("sıfır genişlikli boşluk boşluk değil") << QByteArray("\xE2\x80\x8B"
                                                                        "C1")
                                                          << QByteArray("\xE2\x80\x8B"
                                                                        "C1");
}

void TstText::anahtar_kirp()
{
    QFETCH(QByteArray, ham);
    QFETCH(QByteArray, beklenen);
    QCOMPARE(QByteArray::fromStdString(text::anahtar_kirp(ham.toStdString())), beklenen);
    // This compares the expected column with Qt's trimming, not the function's output, so a row
    // that departs from QString::trimmed fails even when anahtar_kirp agrees with it.
    QCOMPARE(QString::fromUtf8(beklenen), QString::fromUtf8(ham).trimmed()); // the same rule as QString
}

void TstText::yalniz_rakam_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("beklenen");
    QTest::newRow("rakamlar") << "0042" << true;
    QTest::newRow("boş") << "" << false;
    QTest::newRow("işaret") << "-1" << false;
    QTest::newRow("ayırıcı") << "1.000" << false;
    QTest::newRow("boşluklu") << " 12" << false;
    QTest::newRow("bölünmez boşluk") << QStringLiteral("12\u00A0") << false;
    // U+0661 and U+0662 are digits to Unicode and QChar::isDigit accepts them, but the function
    // must take 0 to 9 alone.
    QTest::newRow("Arap-Hint rakamı") << QStringLiteral("\u0661\u0662") << false;
    QTest::newRow("tam genişlikli rakam") << QStringLiteral("\uFF11") << false;
}

void TstText::yalniz_rakam()
{
    QFETCH(QString, metin);
    QFETCH(bool, beklenen);
    QCOMPARE(text::yalniz_rakam(metin), beklenen);
    const QByteArray u8 = metin.toUtf8();
    // Both overloads must agree on the same text. The view points into u8's bytes without owning
    // them, so the array has to outlive the call.
    QCOMPARE(text::yalniz_rakam(std::string_view(u8.constData(), size_t(u8.size()))), beklenen);
}

void TstText::tarih_oku_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<bool>("tarih_yeter");
    QTest::addColumn<QString>("out"); // "" when it does not parse
    QTest::newRow("padded") << "07.03.2025 09:05:00" << false << "07.03.2025 09:05:00";
    QTest::newRow("one-digit day and month") << "7.3.2025 14:30:15" << false << "07.03.2025 14:30:15";
    QTest::newRow("one-digit time fields") << "7.3.2025 9:5:0" << false << "07.03.2025 09:05:00";
    QTest::newRow("blanks around") << "  7.3.2025 14:30:15 " << false << "07.03.2025 14:30:15";
    QTest::newRow("date alone refused") << "7.3.2025" << false << "";
    QTest::newRow("date alone allowed") << "7.3.2025" << true << "07.03.2025 00:00:00";
    // tarih_yeter lets the time be left out, but a time that is begun must still have its seconds.
    QTest::newRow("time needs seconds") << "07.03.2025 09:05" << true << "";
    QTest::newRow("two-digit year") << "07.03.25 09:05:00" << false << "";
    QTest::newRow("no such day") << "30.02.2025 10:00:00" << false << "";
    QTest::newRow("hour 24") << "01.01.2025 24:00:00" << false << "";
    QTest::newRow("iso form") << "2025-03-07 09:05:00" << false << "";
    QTest::newRow("trailing text") << "07.03.2025 09:05:00x" << false << "";
    // A match that could start inside the text would find the valid 07.03.2025 after the 1, so the
    // whole text has to fit.
    QTest::newRow("three-digit day") << "107.03.2025 09:05:00" << false << "";
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("garbage") << "abc" << true << "";
}

void TstText::tarih_oku()
{
    QFETCH(QString, in);
    QFETCH(bool, tarih_yeter);
    QFETCH(QString, out);
    auto t = text::tarih_oku(in, tarih_yeter);
    QCOMPARE(t.has_value(), !out.isEmpty());
    if (t)
        QCOMPARE(text::tarih_saat_metni(*t), out);
}

void TstText::tarih_gun_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QDate>("out");
    QTest::newRow("with time") << "7.3.2025 14:30:15" << QDate(2025, 3, 7);
    // gun_oku takes the day and does not judge the time after the blank, so 9.30 is no obstacle.
    QTest::newRow("with odd time") << "07.03.2025 9.30" << QDate(2025, 3, 7);
    QTest::newRow("alone") << "31.12.2024" << QDate(2024, 12, 31);
    QTest::newRow("glued") << "31.12.2024x" << QDate();
    QTest::newRow("invalid") << "32.1.2024" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TstText::tarih_gun()
{
    QFETCH(QString, in);
    QFETCH(QDate, out);
    auto d = text::gun_oku(in);
    QCOMPARE(d.has_value(), out.isValid());
    if (d)
        QCOMPARE(*d, out);
}

// The keys order by moment, not by spelling: as plain text 7.3.2025 would sort after 07.03.2025,
// though here it is one second earlier.
void TstText::sort_key()
{
    const long long a = text::tarih_anahtari(QStringLiteral("7.3.2025 09:05:00"));
    const long long b = text::tarih_anahtari(QStringLiteral("07.03.2025 09:05:01"));
    const long long c = text::tarih_anahtari(QStringLiteral("8.3.2025"));
    QVERIFY(a < b);
    QVERIFY(b < c);
    // Unreadable text takes the smallest key, so an ascending sort puts it ahead of the real
    // dates. Even a day in 1900 must stay above that value, or the two could not be told apart.
    QCOMPARE(text::tarih_anahtari(QStringLiteral("bozuk")), LLONG_MIN);
    QVERIFY(text::tarih_anahtari(QStringLiteral("1.1.1900 00:00:00")) > LLONG_MIN);
}

void TstText::names()
{
    // The arrays count from 0, while ay_adi and gun_adi count from 1 as QDate::month and
    // QDate::dayOfWeek do: August is index 7 but month 8.
    QCOMPARE(QString::fromUtf8(text::TURKCE_AYLAR[0]), QStringLiteral("Ocak"));
    QCOMPARE(QString::fromUtf8(text::TURKCE_AYLAR[7]), QStringLiteral("Ağustos"));
    QCOMPARE(QString::fromUtf8(text::TURKCE_AYLAR[11]), QStringLiteral("Aralık"));
    QCOMPARE(QString::fromUtf8(text::TURKCE_GUNLER[0]), QStringLiteral("Pazartesi"));
    QCOMPARE(QString::fromUtf8(text::TURKCE_GUNLER[6]), QStringLiteral("Pazar"));
    QCOMPARE(text::ay_adi(5), QStringLiteral("Mayıs"));
    QCOMPARE(text::gun_adi(4), QStringLiteral("Perşembe"));
    // Numbers just outside the range, 0 and 8, give an empty text. 0 is also what QDate returns
    // for an invalid date.
    QCOMPARE(text::ay_adi(0), QString());
    QCOMPARE(text::gun_adi(8), QString());
}

// The day is passed in, so the results don't hang on the clock. Sunday and Monday use the last and
// first weekday names, where a slip in numbering would show.
void TstText::bugun_data()
{
    QTest::addColumn<QDate>("d");
    QTest::addColumn<QString>("out");
    QTest::newRow("example") << QDate(2025, 3, 5) << "Bugün: 05 Mart 2025 Çarşamba";
    QTest::newRow("sunday") << QDate(2024, 12, 29) << "Bugün: 29 Aralık 2024 Pazar";
    QTest::newRow("monday") << QDate(2025, 9, 1) << "Bugün: 01 Eylül 2025 Pazartesi";
    QTest::newRow("leap day") << QDate(2024, 2, 29) << "Bugün: 29 Şubat 2024 Perşembe";
}

void TstText::bugun()
{
    QFETCH(QDate, d);
    QFETCH(QString, out);
    QCOMPARE(text::bugun_satiri(d), out);
}

// Marks on letters are dropped here as well as case, so ISTANBUL and istanbul both find İstanbul,
// which tr_katla would not allow.
void TstText::arama_katla_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("aranan");
    QTest::addColumn<bool>("var");
    QTest::newRow("ISTANBUL") << "İstanbul Matbaa"
                              << "ISTANBUL" << true;
    QTest::newRow("istanbul") << "İstanbul Matbaa"
                              << "istanbul" << true;
    QTest::newRow("isik") << "Işık Reklam"
                          << "isik" << true;
    QTest::newRow("IŞIK") << "Işık Reklam"
                          << "IŞIK" << true;
    QTest::newRow("sahin") << "Şahin Ticaret"
                           << "sahin" << true;
    QTest::newRow("cagdas ogretmen") << "Çağdaş Öğretmen Kırtasiye"
                                     << "cagdas ogretmen" << true;
    QTest::newRow("üzüm") << "ÜZÜM BAĞI"
                          << "uzum bagi" << true;
    QTest::newRow("şapkalı") << "Kâğıt"
                             << "kagit" << true;
    QTest::newRow("boş aranan") << "Ahmet"
                                << "" << true;
    QTest::newRow("başka söz") << "Şahin Ticaret"
                               << "sahinler" << false;
}

void TstText::arama_katla()
{
    QFETCH(QString, metin);
    QFETCH(QString, aranan);
    QFETCH(bool, var);
    QCOMPARE(text::arama_iceriyor(metin, aranan), var);
}

// Dots, slashes or no separator are all taken, but the two separators must be the same and the
// year needs four digits. Without separators the eight digits are cut as 31, 12 and 2025.
void TstText::yazilan_tarih_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QDate>("gun");
    QTest::newRow("noktalı") << "01.01.2025" << QDate(2025, 1, 1);
    QTest::newRow("tek haneli") << "1.2.2025" << QDate(2025, 2, 1);
    QTest::newRow("eğik çizgi") << "15/06/2024" << QDate(2024, 6, 15);
    QTest::newRow("bitişik") << "31122025" << QDate(2025, 12, 31);
    QTest::newRow("boşluklu") << " 01.01.2025 " << QDate(2025, 1, 1);
    QTest::newRow("takvimde yok") << "31.02.2025" << QDate();
    QTest::newRow("karışık ayraç") << "01.01/2025" << QDate();
    QTest::newRow("eksik yıl") << "01.01.202" << QDate();
    QTest::newRow("harf") << "bir ocak" << QDate();
}

void TstText::yazilan_tarih()
{
    QFETCH(QString, metin);
    QFETCH(QDate, gun);
    // An absent value becomes an invalid QDate, which equals the QDate() of the refusal rows.
    QCOMPARE(text::yazilan_tarih_oku(metin).value_or(QDate()), gun);
}

// Starts a QCoreApplication, so no display is needed. Q_OBJECT stands in a .cpp file here, hence
// the generated .moc is included after the class.
QTEST_GUILESS_MAIN(TstText)
#include "tst_text.moc"
