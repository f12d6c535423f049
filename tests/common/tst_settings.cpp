// The settings store (defaults, merge, raw read/write, dotted lookup, company details) and the
// identity constants it takes its defaults from.
#include "common/app_info.h"
#include "common/paths.h"
#include "common/settings.h"
#include "test_support.h"
#include <QDate>
#include <QDir>
#include <QtTest>

// Checks that settings read from ayarlar.json are laid over a fixed table of defaults, and that
// reading copes with missing, partial and damaged files. Tests that touch the file create a
// GeciciVeri first, which gives them a data folder of their own, then write the file and ask the
// store what it sees. Lookups follow one order: the stored value, then the default table, then the
// caller's fallback. Saving is checked by reading the bytes back as well as the values. Json is
// declared as a metatype here because some tests use it as a data column.
Q_DECLARE_METATYPE(Json)

using test_support::GeciciVeri;

class TstSettings : public QObject
{
    Q_OBJECT

  private slots:
    void identity();
    void defaults_table();
    void no_file_lookups();
    void stored_value_always_wins();
    void merge_keeps_unknown_and_order();
    void group_not_an_object();
    void damaged_files_read_as_empty_data();
    void damaged_files_read_as_empty();
    void save_round_trip();
    void save_creates_data_folder();
    void company_details();
    void company_line_data();
    void company_line();
    void fis_keys_data();
    void fis_keys();
    void settings_formatter();
};

void TstSettings::identity()
{
    const QString yil = QString::number(QDate::currentDate().year());
    // The fallback identity must pass the same checks as the normal one, so a change to one has to
    // be made in both.
    for (const app_info::Kimlik& k : {app_info::kimlik(), app_info::yedek_kimlik()}) {
        QCOMPARE(k.APP_NAME, QStringLiteral("Mizanor"));
        QCOMPARE(k.COMPANY_NAME, QStringLiteral("Mizanor"));
        QCOMPARE(k.APP_VERSION, QStringLiteral("Professional Sürüm 3.0"));
        QCOMPARE(k.BACKUP_DIR_NAME, QStringLiteral("Mizanor_yedekler"));
        QCOMPARE(k.BACKUP_FILE_PREFIX, QStringLiteral("Mizanor"));
        QVERIFY(k.APP_WEB.startsWith(QStringLiteral("https://www.mizanor.com.tr")));
        QVERIFY(k.APP_EMAIL.endsWith(QStringLiteral("@mizanor.com.tr")));
        QVERIFY(k.SUPPORT_URL.startsWith(QStringLiteral("https://www.mizanor.com.tr")));
        QVERIFY(k.COPYRIGHT_TEXT.contains(yil));
        QVERIFY(k.SPLASH_COPYRIGHT.contains(yil));
        QVERIFY(!k.SPLASH_WEB.isEmpty());
        QVERIFY(!k.LIVE_CHAT_NAME.isEmpty());
        // Digits only: a space, a plus sign or a bracket in the number fails. The loop does not
        // run for an empty number, so that passes.
        for (QChar c : k.SUPPORT_PHONE)
            QVERIFY(c.isDigit());
    }
}

void TstSettings::defaults_table()
{
    const Json& d = settings::DEFAULTS();
    QCOMPARE(QString::fromStdString(d["sirket"]["unvan"].get<std::string>()), QStringLiteral("Mizanor"));
    QVERIFY(!d["sirket"].contains("faks"));
    QCOMPARE(d["sifre"]["acilista_sor"], Json(false));
    QCOMPARE(d["format"]["ondalik"], Json(2));
    QCOMPARE(d["format"]["binlik_ayrac"], Json(true));
    QCOMPARE(d["yedek"]["keep_last"], Json(20));
    QCOMPARE(d["yedek"]["zaman"], Json("Her Gün"));
    QCOMPARE(d["yedek"]["tetik"], Json("Program Kapanışında"));
    QCOMPARE(d["secenek"]["vade_uyar"], Json(true));
    QCOMPARE(d["secenek"]["stok_sifir_uyar"], Json(false));
    // The stored path may use the platform's own separators, so it is converted to `/` before it
    // is compared.
    const QString dizin = QDir::fromNativeSeparators(QString::fromStdString(d["yedek"]["dizin"].get<std::string>()));
    QCOMPARE(dizin, paths::resource_dir() + QStringLiteral("/Mizanor_yedekler"));
    std::vector<std::string> gruplar;
    for (auto it = d.begin(); it != d.end(); ++it)
        gruplar.push_back(it.key());
    // The order of the groups is checked along with their names, because the merge and the saved
    // file depend on it.
    QCOMPARE(gruplar, (std::vector<std::string>{"sirket", "sifre", "format", "yedek", "secenek"}));
}

void TstSettings::no_file_lookups()
{
    GeciciVeri v;
    QCOMPARE(settings::ham_ayarlari_oku(), Json::object());
    // The default table comes before the caller's fallback, so the fallback passed here has no
    // effect.
    QCOMPARE(settings::get_setting(QStringLiteral("sirket.unvan"), Json("başka")), Json("Mizanor"));
    // The `fis` group has no entry in the default table, so here the caller's fallback decides.
    QCOMPARE(settings::get_setting(QStringLiteral("fis.kagit_genislik_mm"), Json(80)), Json(80));
    // The path goes on below a text value. That counts as not found and gives the fallback, not an
    // error.
    QCOMPARE(settings::get_setting(QStringLiteral("sirket.unvan.alt"), Json("d")), Json("d"));
    QCOMPARE(settings::get_setting(QStringLiteral("yok"), Json(nullptr)), Json(nullptr));
    QCOMPARE(settings::varsayilanlarla_ayarlari_oku(), settings::merge_defaults(Json::object()));
    QVERIFY(!QFile::exists(v.yol(QStringLiteral("ayarlar.json")))); // reading never writes
}

void TstSettings::stored_value_always_wins()
{
    GeciciVeri v;
    // Three awkward values that are all present: an empty text, a null and a text where a number
    // belongs.
    v.yaz_json(QStringLiteral("ayarlar.json"),
               {{"sirket", {{"unvan", ""}, {"web", nullptr}}}, {"format", {{"ondalik", "dört"}}}});
    QCOMPARE(settings::get_setting(QStringLiteral("sirket.unvan"), Json("X")), Json(""));
    // A stored null counts as a value, so neither the default nor the fallback replaces it.
    QCOMPARE(settings::get_setting(QStringLiteral("sirket.web"), Json("X")), Json(nullptr));
    // get_setting does not check the type and hands the text back; get_setting_number is the one
    // that falls back on unusable values.
    QCOMPARE(settings::get_setting(QStringLiteral("format.ondalik"), Json(2)), Json("dört"));
    QCOMPARE(settings::company_info()["unvan"], Json(""));
    QCOMPARE(settings::company_line({QStringLiteral("unvan")}), QString());
    // the defaults themselves are not touched by a merge
    QCOMPARE(settings::DEFAULTS()["sirket"]["unvan"], Json("Mizanor"));
}

void TstSettings::merge_keeps_unknown_and_order()
{
    // The keys are deliberately not in the order of the defaults, so that the checks on order
    // below mean something.
    const Json stored = {
        {"ozel", {{"x", 1}}}, {"sirket", {{"tel", "555"}, {"unvan", "Baskı Evi"}}}, {"firma_adi", "Eski Ad"}};
    const Json m = settings::merge_defaults(stored);
    QCOMPARE(m["ozel"], stored["ozel"]);
    QCOMPARE(m["firma_adi"], Json("Eski Ad"));
    QCOMPARE(m["sirket"]["tel"], Json("555"));
    QCOMPARE(m["sirket"]["unvan"], Json("Baskı Evi"));
    // The merge works inside a group too: a partly stored group gets its missing keys, while its
    // stored ones stay.
    QCOMPARE(m["sirket"]["vergi_no"], Json(""));
    QCOMPARE(m["yedek"]["keep_last"], Json(20));
    // stored keys keep their places; missing defaults follow them
    QCOMPARE(m.begin().key(), std::string("ozel"));
    QCOMPARE(m["sirket"].begin().key(), std::string("tel"));
    QCOMPARE(settings::merge_defaults(m), m); // idempotent
}

void TstSettings::group_not_an_object()
{
    GeciciVeri v;
    v.yaz_json(QStringLiteral("ayarlar.json"), {{"sirket", "bozuk"}, {"fis", {{"ust_bosluk_mm", 5}}}});
    // The full merge throws on a damaged group, so a caller that goes on to save cannot silently
    // replace it with defaults.
    QVERIFY_EXCEPTION_THROWN(settings::varsayilanlarla_ayarlari_oku(), std::runtime_error);
    // A null group is treated as damaged and not as absent.
    QVERIFY_EXCEPTION_THROWN(settings::merge_defaults({{"yedek", nullptr}}), std::runtime_error);
    // lookups and the company details do not fail: the damaged group reads as its defaults
    QCOMPARE(settings::get_setting(QStringLiteral("sirket.unvan"), Json("X")), Json("Mizanor"));
    // Damage in one group does not affect the others: the stored 5 is still read here and not the
    // fallback 3.
    QCOMPARE(settings::get_setting_number(QStringLiteral("fis.ust_bosluk_mm"), 3.0), 5.0);
    QCOMPARE(settings::company_line({QStringLiteral("unvan"), QStringLiteral("il")}), QStringLiteral("Mizanor"));
}

void TstSettings::damaged_files_read_as_empty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const auto& p : test_support::bozuk_icerikler())
        if (!p.second.startsWith('{')) // an object is a valid settings file
            QTest::newRow(qPrintable(p.first)) << p.second;
    QTest::newRow("json null") << QByteArray("null");
    QTest::newRow("array") << QByteArray("[{\"sirket\": {}}]");
    QTest::newRow("number") << QByteArray("42");
    // an unknown key nested too deep to be copied or written back safely
    QTest::newRow("nested too deep") << (QByteArray("{\"x\": ") + QByteArray(100000, '[') + QByteArray(100000, ']') +
                                         "}");
}

void TstSettings::damaged_files_read_as_empty()
{
    QFETCH(QByteArray, bytes);
    GeciciVeri v;
    v.yaz(QStringLiteral("ayarlar.json"), bytes);
    // Raw reading gives an empty object and no error, so each of the lookups below behaves as if
    // there were no file.
    QCOMPARE(settings::ham_ayarlari_oku(), Json::object());
    QCOMPARE(settings::varsayilanlarla_ayarlari_oku(), settings::merge_defaults(Json::object()));
    QCOMPARE(settings::get_setting(QStringLiteral("sirket.unvan"), Json()), Json("Mizanor"));
    QCOMPARE(settings::get_setting_number(QStringLiteral("fis.kagit_yukseklik_mm"), 297), 297.0);

    // Saving over it keeps what was there beside it, byte for byte.
    const IslemSonucu r = settings::ayarlari_kaydet(settings::varsayilanlarla_ayarlari_oku());
    QVERIFY2(r.ok(), qPrintable(r.metin));
    // The merged settings were saved, so the file now holds the full set of defaults and a further
    // merge adds nothing.
    QCOMPARE(settings::ham_ayarlari_oku(), settings::varsayilanlarla_ayarlari_oku());
    const QStringList kopyalar = QDir(v.veri()).entryList({QStringLiteral("ayarlar.json.bozuk-*")}, QDir::Files);
    // A blank file holds nothing worth keeping, so no copy is made of it.
    if (bytes.trimmed().isEmpty()) {
        QVERIFY(kopyalar.isEmpty());
    } else {
        QCOMPARE(kopyalar.size(), 1);
        // The result carries the full path of the copy, so the caller can tell the user where the
        // old content went.
        QCOMPARE(r.bozuk_kopya, v.veri() + QLatin1Char('/') + kopyalar.first());
        QCOMPARE(v.oku(kopyalar.first()), bytes);
    }
}

void TstSettings::save_round_trip()
{
    GeciciVeri v;
    // The test starts from the merged settings, so what it saves is complete and can be compared
    // whole after reading.
    Json s = settings::varsayilanlarla_ayarlari_oku();
    s["sirket"]["unvan"] = "Öz Matbaa Şti.";
    // `faks` is not in the default table and `bilinmeyen` is an unknown group; both must survive
    // saving and reading.
    s["sirket"]["faks"] = "0555 000 00 00";
    s["bilinmeyen"] = {{"a", true}};
    QVERIFY(settings::ayarlari_kaydet(s));
    const QByteArray bytes = v.oku(QStringLiteral("ayarlar.json"));
    QVERIFY(bytes.contains("Öz Matbaa Şti.")); // non-ASCII as is
    // Pins the layout: 4 spaces for each level, and `unvan` still first in its group, so keys are
    // written in their own order and not sorted.
    QVERIFY(bytes.contains("\n    \"sirket\": {\n        \"unvan\""));
    QCOMPARE(settings::ham_ayarlari_oku(), s);
    // Nothing is missing from the saved settings, so merging in the defaults must leave them
    // unchanged.
    QCOMPARE(settings::varsayilanlarla_ayarlari_oku(), s);
    // every writer goes through the store: the same file
    QVERIFY(settings::ham_ayarlari_yaz(s));
    QVERIFY(v.oku(QStringLiteral("ayarlar.json")).contains("\n    \"sirket\": {\n        \"unvan\""));
    QCOMPARE(settings::ham_ayarlari_oku(), s);
}

void TstSettings::save_creates_data_folder()
{
    GeciciVeri v;
    // The whole folder is removed, so the save has to create it before it can write the file.
    QDir(v.veri()).removeRecursively();
    QVERIFY(settings::ayarlari_kaydet({{"sifre", {{"acilista_sor", true}}}}));
    // The fallback is false, so true can only have come from the file just written.
    QCOMPARE(settings::get_setting(QStringLiteral("sifre.acilista_sor"), Json(false)), Json(true));
}

void TstSettings::company_details()
{
    GeciciVeri v;
    // Old and current key names stand side by side, to show which one is used when both are
    // stored.
    v.yaz_json(QStringLiteral("ayarlar.json"), {{"sirket",
                                                 {{"unvan", "Baskı Evi"},
                                                  {"telefon", "0312 111 11 11"},
                                                  {"tel", "0312 222 22 22"},
                                                  {"faks", "0555 000 00 00"},
                                                  {"vd", "Eski VD"},
                                                  {"vn", "999"},
                                                  {"vergi_no", 1234567890}}}});
    const Json c = settings::company_info();
    std::vector<std::string> keys;
    for (auto it = c.begin(); it != c.end(); ++it)
        keys.push_back(it.key());
    // The result has a fixed set of keys in a fixed order. Stored extras such as `faks`, `vd` and
    // `tel` do not appear under their own names.
    QCOMPARE(keys, (std::vector<std::string>{"unvan", "adres", "ilce", "il", "telefon", "cep", "eposta", "web",
                                             "vergi_dairesi", "vergi_no"}));
    QCOMPARE(c["telefon"], Json("0312 222 22 22")); // tel wins
    QCOMPARE(c["cep"], Json(""));                   // from ceptelefonu, not faks
    QCOMPARE(c["vergi_dairesi"], Json(""));         // the merge supplies vergi_dairesi: vd unused
    QCOMPARE(c["vergi_no"], Json(1234567890));
    // The tax number stays a number in company_info, and company_line is what turns it into text.
    QCOMPARE(settings::company_line({QStringLiteral("vergi_no")}), QStringLiteral("1234567890"));
}

void TstSettings::company_line_data()
{
    QTest::addColumn<Json>("sirket");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("out");
    const QStringList adres = {QStringLiteral("adres"), QStringLiteral("ilce"), QStringLiteral("il")};
    QTest::newRow("address line") << Json{{"adres", "Atatürk Cad. 5"}, {"ilce", "Merkez"}, {"il", "Ankara"}} << adres
                                  << "Atatürk Cad. 5, Merkez, Ankara";
    // A value of spaces only counts as empty once trimmed, so it leaves no stray comma behind.
    QTest::newRow("trimmed, empty left out")
        << Json{{"adres", "  Atatürk Cad. 5 "}, {"ilce", "   "}, {"il", "Ankara"}} << adres << "Atatürk Cad. 5, Ankara";
    // The caller's list decides the order and the choice of fields, not the order in the file.
    QTest::newRow("given order") << Json{{"adres", "A"}, {"ilce", "B"}, {"il", "C"}}
                                 << QStringList{QStringLiteral("il"), QStringLiteral("adres")} << "C, A";
    // A null value and an unknown key are both skipped, with no error and no empty place in the
    // line.
    QTest::newRow("null and unknown key")
        << Json{{"adres", nullptr}, {"il", "C"}}
        << QStringList{QStringLiteral("adres"), QStringLiteral("yok"), QStringLiteral("il")} << "C";
    // With an empty group the address fields come from the defaults, which are empty, so the line
    // is empty too.
    QTest::newRow("nothing") << Json::object() << adres << "";
}

void TstSettings::company_line()
{
    QFETCH(Json, sirket);
    QFETCH(QStringList, keys);
    QFETCH(QString, out);
    GeciciVeri v;
    v.yaz_json(QStringLiteral("ayarlar.json"), {{"sirket", sirket}});
    QCOMPARE(settings::company_line(keys), out);
}

void TstSettings::fis_keys_data()
{
    QTest::addColumn<Json>("fis");
    QTest::addColumn<double>("out");
    // A null Json is the sign for writing no `fis` group at all; the 80 is the fallback that the
    // test passes in.
    QTest::newRow("absent") << Json() << 80.0;
    QTest::newRow("number") << Json{{"kagit_genislik_mm", 58}} << 58.0;
    // A number typed as text with a decimal comma is accepted: "57,5" reads as 57.5.
    QTest::newRow("decimal text") << Json{{"kagit_genislik_mm", "57,5"}} << 57.5;
    QTest::newRow("garbage text") << Json{{"kagit_genislik_mm", "geniş"}} << 80.0;
    QTest::newRow("null") << Json{{"kagit_genislik_mm", nullptr}} << 80.0;
    QTest::newRow("list") << Json{{"kagit_genislik_mm", {1, 2}}} << 80.0;
    // The group itself is a number, so the key cannot be looked up in it and the fallback is used.
    QTest::newRow("group not an object") << Json(5) << 80.0;
}

void TstSettings::fis_keys()
{
    QFETCH(Json, fis);
    QFETCH(double, out);
    GeciciVeri v;
    Json a = Json::object();
    // Because null means that the group is left out, these rows cannot test a stored null group.
    if (!fis.is_null())
        a["fis"] = fis;
    v.yaz_json(QStringLiteral("ayarlar.json"), a);
    QCOMPARE(settings::get_setting_number(QStringLiteral("fis.kagit_genislik_mm"), 80), out);
}

void TstSettings::settings_formatter()
{
    GeciciVeri v;
    // With no file the defaults apply: two decimals, a dot between thousands and a decimal comma,
    // so 1234.5 becomes 1.234,50.
    QCOMPARE(settings::ayarli_para_metni(1234.5), QStringLiteral("1.234,50 TL"));
    // All three keys are changed at once: 3 decimals and no grouping turn 1234.5 into 1234,500.
    v.yaz_json(QStringLiteral("ayarlar.json"),
               {{"format", {{"para_birim", "USD"}, {"ondalik", 3}, {"binlik_ayrac", false}}}});
    QCOMPARE(settings::ayarli_para_metni(1234.5), QStringLiteral("1234,500 USD"));
    // Both stored values have the wrong type, so each falls back to its default. `binlik_ayrac` is
    // not stored this time, so the grouping dot returns, and the minus sign stands before the
    // digits.
    v.yaz_json(QStringLiteral("ayarlar.json"), {{"format", {{"ondalik", "x"}, {"para_birim", 7}}}});
    QCOMPARE(settings::ayarli_para_metni(-1234.5), QStringLiteral("-1.234,50 TL"));
}

// The settings need no window, so a core application is enough. The moc include belongs here
// because the test class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
