/*
 * Saves a filled settings form to ayarlar.json, reads it back and checks both directions of the
 * conversion between the form's texts and the typed JSON values. The save path is kaydet, which
 * returns a result to show the user; formu_uygula does the conversion in memory, and formu_doldur
 * builds a form from loaded settings. The tests also cover input that is refused, input that
 * quietly falls back to a default, password changes, and saves that fail and must leave the file's
 * bytes alone. Tests that touch the disk construct a GeciciVeri first, because the settings calls
 * take no path and have to work on the data it sets up.
 */
#include "app/settings_form.h"
#include "app/sifre.h"
#include "common/settings.h"
#include "test_support.h"
#include <QtTest>

using settings_form::Form;

namespace {

// The shared sample form. The blanks around unvan, adres, cep, dizin and varsayilan_vade_gun must
// be gone after a save, while those around ipucu must survive. Both password boxes stay empty, so
// saving this form sets no password. gidis_donus repeats these values as literals, so a change
// here needs the same change there.
Form dolu_form()
{
    Form f;
    f.unvan = QStringLiteral("  Öz Baskı Matbaacılık  ");
    f.yetkili = QStringLiteral("Ayşe Çınar");
    f.adres = QStringLiteral("Atatürk Cad. 5 ");
    f.il = QStringLiteral("Ankara");
    f.ilce = QStringLiteral("Çankaya");
    f.telefon = QStringLiteral("0312 000 00 00");
    f.cep = QStringLiteral(" 0555 111 22 33 ");
    f.eposta = QStringLiteral("info@ozbaski.example");
    f.web = QStringLiteral("ozbaski.example");
    f.vergi_dairesi = QStringLiteral("Kavaklıdere");
    f.vergi_no = QStringLiteral("1234567890");
    f.acilista_sor = true;
    f.ipucu = QStringLiteral(" ilk kedi ");
    f.para_birim = QStringLiteral("EUR");
    f.ondalik = QStringLiteral("3");
    f.binlik_ayrac = false;
    f.otomatik = true;
    f.zaman = QStringLiteral("Her Ay");
    f.tetik = QStringLiteral("Program Açılışında");
    f.dizin = QStringLiteral("  /tmp/yedekler-x ");
    f.stok_sifir_uyar = true;
    f.vade_uyar = false;
    f.icinde_arama = false;
    f.baslangicta_cari = false;
    f.varsayilan_vade_gun = QStringLiteral(" 30 ");
    f.vade_farki_orani = QStringLiteral("2,5");
    // Only four receipt values are set. The others keep what a new Form holds, and gidis_donus
    // expects those in the file too, such as 297.0 for kagit_yukseklik_mm.
    f.fis.kagit_genislik_mm = 58;
    f.fis.ust_bosluk_mm = 5.5;
    f.fis.yazi_punto = 8;
    f.fis.bakiye_goster = false;
    return f;
}

} // namespace

// Qt Test runs the private slots as test functions and calls a slot named like another plus _data
// first, to fill its table. Each test builds its own data and form, so none depends on what an
// earlier one saved.
class TstSettingsForm : public QObject
{
    Q_OBJECT

  private slots:
    // Every control lands under its key; reading the file back fills the same values.
    void gidis_donus()
    {
        test_support::GeciciVeri v;
        // The file starts with one key in sirket and one in fis that the form does not know. They
        // show that a save merges into the existing groups instead of replacing them.
        v.yaz_json("ayarlar.json", Json{{"sirket", {{"tel", "999"}}}, {"fis", {{"eski_anahtar", 1}}}});
        const auto k = settings_form::kaydet(dolu_form());
        QVERIFY2(k.sonuc.ok(), qPrintable(k.sonuc.metin));
        const Json j = v.oku_json("ayarlar.json");
        // The form's cep is stored under faks, and ceptelefonu is written empty. A reader that
        // looks for the mobile number under ceptelefonu would find nothing.
        const Json beklenen_sirket = {{"tel", "999"}, // unknown keys stay where they were
                                      {"unvan", "Öz Baskı Matbaacılık"},
                                      {"yetkili", "Ayşe Çınar"},
                                      {"adres", "Atatürk Cad. 5"},
                                      {"il", "Ankara"},
                                      {"ilce", "Çankaya"},
                                      {"telefon", "0312 000 00 00"},
                                      {"ceptelefonu", ""},
                                      {"eposta", "info@ozbaski.example"},
                                      {"web", "ozbaski.example"},
                                      {"vergi_dairesi", "Kavaklıdere"},
                                      {"vergi_no", "1234567890"},
                                      {"faks", "0555 111 22 33"}};
        // Comparing the dumped texts makes the key order part of the check: the old tel stays
        // first and faks comes last.
        QCOMPARE(QString::fromStdString(j["sirket"].dump()), QString::fromStdString(beklenen_sirket.dump()));
        QCOMPARE(j["sifre"]["acilista_sor"], Json(true));
        // The hint is stored exactly as typed, unlike the trimmed company fields, so its outer
        // blanks are still there.
        QCOMPARE(j["sifre"]["ipucu"], Json(" ilk kedi "));
        QCOMPARE(j["sifre"]["parola"], Json("")); // no password typed, none stored
        // The text "3" must arrive as the number 3; a JSON string "3" would not compare equal.
        QCOMPARE(j["format"], (Json{{"para_birim", "EUR"}, {"ondalik", 3}, {"binlik_ayrac", false}}));
        QCOMPARE(j["yedek"]["otomatik"], Json(true));
        // One tick box feeds two flags, otomatik and enabled. Both have to follow it, since
        // formu_doldur ticks the box when either is set.
        QCOMPARE(j["yedek"]["enabled"], Json(true));
        QCOMPARE(j["yedek"]["zaman"], Json("Her Ay"));
        QCOMPARE(j["yedek"]["tetik"], Json("Program Açılışında"));
        QCOMPARE(j["yedek"]["dizin"], Json("/tmp/yedekler-x"));
        // Neither the file written above nor dolu_form names keep_last, so the 20 is filled in on
        // the way to the file.
        QCOMPARE(j["yedek"]["keep_last"], Json(20));
        // The texts become numbers here: " 30 " is trimmed to the integer 30, and "2,5" with its
        // decimal comma becomes 2.5.
        QCOMPARE(j["secenek"], (Json{{"stok_sifir_uyar", true},
                                     {"vade_uyar", false},
                                     {"icinde_arama", false},
                                     {"baslangicta_cari", false},
                                     {"varsayilan_vade_gun", 30},
                                     {"vade_farki_orani", 2.5}}));
        // Dumped text is stricter than comparing JSON values: 58 and 58.0 are equal as values but
        // differ as text. The receipt sizes must therefore be written as floating-point numbers,
        // even when they are whole.
        QCOMPARE(QString::fromStdString(j["fis"].dump()), QString::fromStdString(Json{{"eski_anahtar", 1},
                                                                                      {"kagit_genislik_mm", 58.0},
                                                                                      {"kagit_yukseklik_mm", 297.0},
                                                                                      {"ust_bosluk_mm", 5.5},
                                                                                      {"sol_bosluk_mm", 4.0},
                                                                                      {"sag_bosluk_mm", 4.0},
                                                                                      {"preview_ust_offset_mm", 0.0},
                                                                                      {"baslik_punto", 12.0},
                                                                                      {"yazi_punto", 8.0},
                                                                                      {"toplam_punto", 16.0},
                                                                                      {"adres_goster", true},
                                                                                      {"yazi_ile_goster", true},
                                                                                      {"bakiye_goster", false},
                                                                                      {"tesekkur_goster", true}}
                                                                                     .dump()));
        // Looks at the raw bytes, because parsing would hide the layout: four blanks of indent per
        // level, and the old tel key still first in its group.
        QVERIFY(v.oku("ayarlar.json").contains("\n    \"sirket\": {\n        \"tel\""));

        // The way back goes through the file, not through the JSON read above, so this also covers
        // loading with the defaults merged in.
        Form geri = settings_form::formu_doldur(settings::varsayilanlarla_ayarlari_oku());
        Form beklenen = dolu_form();
        QCOMPARE(geri.unvan, beklenen.unvan.trimmed());
        QCOMPARE(geri.cep, beklenen.cep.trimmed());
        QCOMPARE(geri.ipucu, beklenen.ipucu);
        QCOMPARE(geri.ondalik, QStringLiteral("3"));
        QCOMPARE(geri.dizin, QStringLiteral("/tmp/yedekler-x"));
        QCOMPARE(geri.otomatik, true);
        QCOMPARE(geri.vade_uyar, false);
        QCOMPARE(geri.varsayilan_vade_gun, QStringLiteral("30"));
        // The rate is stored as 2.5 but shown with a comma again. Loading and saving a form
        // unchanged must not alter the number.
        QCOMPARE(geri.vade_farki_orani, QStringLiteral("2,5"));
        QCOMPARE(geri.fis.kagit_genislik_mm, 58.0);
        QCOMPARE(geri.fis.ust_bosluk_mm, 5.5);
        QCOMPARE(geri.fis.yazi_punto, 8.0);
        QCOMPARE(geri.fis.bakiye_goster, false);
        QCOMPARE(geri.fis.adres_goster, true);
        // The boxes come back empty, and that carries meaning: an empty sifre1 tells the next save
        // to keep the stored password.
        QVERIFY(geri.sifre1.isEmpty() && geri.sifre2.isEmpty());
    }

    // Terms and rates out of range are refused with the field's name; nothing is written.
    void vade_alanlari_reddedilir_data()
    {
        // Each row pairs one bad value with a valid one, so the message can only come from the
        // field under test. 3651 is one past the upper limit of 3650, and "-0,1" lies just below
        // zero, written with the comma a user would type.
        QTest::addColumn<QString>("vade");
        QTest::addColumn<QString>("oran");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("vade 3651") << "3651"
                                   << "1"
                                   << "Varsayılan Vade (Gün): 0 ile 3650 arasında tam sayı olmalıdır.";
        QTest::newRow("vade eksi") << "-1"
                                   << "1"
                                   << "Varsayılan Vade (Gün): 0 ile 3650 arasında tam sayı olmalıdır.";
        QTest::newRow("oran 101") << "0"
                                  << "101"
                                  << "Aylık Vade Farkı Oranı (%): 0 ile 100 arasında bir sayı olmalıdır.";
        QTest::newRow("oran eksi") << "0"
                                   << "-0,1"
                                   << "Aylık Vade Farkı Oranı (%): 0 ile 100 arasında bir sayı olmalıdır.";
    }
    void vade_alanlari_reddedilir()
    {
        QFETCH(QString, vade);
        QFETCH(QString, oran);
        QFETCH(QString, mesaj);
        // No ayarlar.json is written here first. That lets the last check prove that nothing was
        // saved simply by the file not existing.
        test_support::GeciciVeri v;
        Form f = dolu_form();
        f.varsayilan_vade_gun = vade;
        f.vade_farki_orani = oran;
        const auto k = settings_form::kaydet(f);
        QCOMPARE(k.sonuc.baslik, QStringLiteral("Hata"));
        QCOMPARE(k.sonuc.metin, mesaj);
        QVERIFY(!QFile::exists(v.yol(QStringLiteral("ayarlar.json"))));
    }

    // The fis.* keys as a hand-edited file may hold them: numbers, number texts with a comma, missing.
    void fis_anahtarlari()
    {
        // One value of each kind: "58" and "2,5" are numbers held as text, "abc" cannot be read, 0
        // stands where a boolean belongs, and the remaining keys are missing.
        const Json a = {{"fis",
                         {{"kagit_genislik_mm", "58"},
                          {"ust_bosluk_mm", "2,5"},
                          {"yazi_punto", "abc"},
                          {"bakiye_goster", false},
                          {"tesekkur_goster", 0}}}};
        // Each key is read on its own, so the unreadable yazi_punto falls back to 9.0 without
        // costing its neighbours their values. The number 0 counts as false for tesekkur_goster.
        const settings_form::FisAyarlari f = settings_form::fis_ayarlari(a);
        QCOMPARE(f.kagit_genislik_mm, 58.0);
        QCOMPARE(f.ust_bosluk_mm, 2.5);
        QCOMPARE(f.yazi_punto, 9.0); // unreadable: the default
        QCOMPARE(f.kagit_yukseklik_mm, 297.0);
        QVERIFY(!f.bakiye_goster && !f.tesekkur_goster && f.adres_goster && f.yazi_ile_goster);
        // With no fis group at all the result is the plain set of defaults, for example a paper
        // width of 80 mm.
        const settings_form::FisAyarlari bos = settings_form::fis_ayarlari(Json::object());
        QCOMPARE(bos.kagit_genislik_mm, 80.0);
        QCOMPARE(bos.sol_bosluk_mm, 4.0);
    }

    void ondalik_data()
    {
        // Unlike the term and the rate, a bad number of decimals is not refused but replaced by 2.
        // "2,5" is not rounded or cut to a whole number, and 7 is not pulled down to the nearest
        // limit; both simply give 2.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("deger");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("4") << "4" << 4;
        QTest::newRow("bosluklu 1") << " 1 " << 1;
        QTest::newRow("bos") << "" << 2;
        QTest::newRow("harf") << "abc" << 2;
        QTest::newRow("ondalikli") << "2,5" << 2;
        QTest::newRow("araligin disi") << "7" << 2;
        QTest::newRow("eksi") << "-1" << 2;
    }
    void ondalik()
    {
        QFETCH(QString, metin);
        QFETCH(int, deger);
        Form f;
        f.ondalik = metin;
        // Runs in memory only: merge_defaults turns an empty object into full settings, and
        // formu_uygula puts the form's values on top. No file is needed.
        const Json j = settings_form::formu_uygula(settings::merge_defaults(Json::object()), f, {});
        QCOMPARE(j["format"]["ondalik"], Json(deger));
    }

    // Empty choices and an empty folder fall back to the defaults.
    void bos_secimler()
    {
        Form f;
        // A folder made of blanks only has to count as empty, so the trimming must come before the
        // test for emptiness.
        f.dizin = QStringLiteral("   ");
        const Json d = settings::merge_defaults(Json::object());
        const Json j = settings_form::formu_uygula(d, f, {});
        QCOMPARE(j["format"]["para_birim"], Json("TL"));
        QCOMPARE(j["yedek"]["zaman"], Json("Her Gün"));
        QCOMPARE(j["yedek"]["tetik"], Json("Program Kapanışında"));
        QCOMPARE(j["yedek"]["dizin"], d["yedek"]["dizin"]);
        // This is the fallback on saving. The one on loading, checked below, is a different
        // folder: "Mizanor_yedekler" does not end in "/yedekler", so neither check can pass by
        // mistake for the other.
        QVERIFY(QString::fromStdString(j["yedek"]["dizin"].get<std::string>())
                    .endsWith(QStringLiteral("Mizanor_yedekler")));
        // An empty stored folder is shown as "yedekler" in the resource folder.
        Json bos = d;
        bos["yedek"]["dizin"] = "";
        QVERIFY(settings_form::formu_doldur(bos).dizin.endsWith(QStringLiteral("/yedekler")));
        // Either of the two backup flags ticks the box.
        bos["yedek"]["enabled"] = true;
        QVERIFY(settings_form::formu_doldur(bos).otomatik);
    }

    void parola_data()
    {
        // An empty hata means that the save must succeed. gecerli is the password that must open
        // the program afterwards: the new one if it was taken, otherwise "eski".
        QTest::addColumn<bool>("sor");
        QTest::addColumn<QString>("sifre1");
        QTest::addColumn<QString>("sifre2");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("gecerli"); // password accepted afterwards
        QTest::newRow("ikisi bos: eski kalir") << true << ""
                                               << ""
                                               << ""
                                               << "eski";
        QTest::newRow("sorulu, farkli: red") << true << "yeni"
                                             << "yen"
                                             << "Şifre ve Tekrar aynı olmalı."
                                             << "eski";
        QTest::newRow("sorulu, ayni") << true << "Yeni Şifre"
                                      << "Yeni Şifre"
                                      << ""
                                      << "Yeni Şifre";
        // A new password is always checked against its repeat, prompt or not.
        QTest::newRow("sorusuz, farkli: red") << false << "ilk"
                                              << "ikinci"
                                              << "Şifre ve Tekrar aynı olmalı."
                                              << "eski";
        // A password that cannot occur in the salted text by chance (it has a blank and "ş").
        QTest::newRow("sorusuz, ayni") << false << "ilk şifre"
                                       << "ilk şifre"
                                       << ""
                                       << "ilk şifre";
        // sifre1 alone decides whether a new password was given. With it empty, a filled repeat is
        // ignored and does not count as a mismatch.
        QTest::newRow("sorusuz, yalniz tekrar dolu: eski kalir") << false << ""
                                                                 << "x"
                                                                 << ""
                                                                 << "eski";
    }
    void parola()
    {
        QFETCH(bool, sor);
        QFETCH(QString, sifre1);
        QFETCH(QString, sifre2);
        QFETCH(QString, hata);
        QFETCH(QString, gecerli);
        test_support::GeciciVeri v;
        const std::string eski = sifre::sifre_ozeti(QStringLiteral("eski"));
        v.yaz_json("ayarlar.json", Json{{"sifre", {{"parola", eski}, {"acilista_sor", false}}}});
        // The raw bytes before the save, so that a refused save can be shown to have changed
        // nothing, not even the layout.
        const QByteArray once = v.oku("ayarlar.json");
        // Filling the form from the stored settings keeps the other fields valid, so an error can
        // only come from the passwords.
        Form f = settings_form::formu_doldur(settings::varsayilanlarla_ayarlari_oku());
        f.acilista_sor = sor;
        f.sifre1 = sifre1;
        f.sifre2 = sifre2;
        const auto k = settings_form::kaydet(f);
        QCOMPARE(k.sonuc.metin, hata);
        QCOMPARE(k.sonuc.ok(), hata.isEmpty());
        // A refused row ends here. Unchanged bytes mean that the old hash is still in place, so
        // trying gecerli would add nothing.
        if (!k.sonuc.ok()) {
            QCOMPARE(v.oku("ayarlar.json"), once); // nothing saved
            return;
        }
        const QByteArray dosya = v.oku("ayarlar.json");
        // Every byte array contains the empty one, so without this condition the rows with an
        // empty sifre1 would always fail.
        if (!sifre1.isEmpty())
            QVERIFY(!dosya.contains(sifre1.toUtf8()));
        // Holds for both outcomes: the old hash that was kept and the newly made one are each in
        // the salted form.
        QVERIFY(sifre::tuzlu_bicim_mi(v.oku_json("ayarlar.json")["sifre"]["parola"].get<std::string>()));
        QVERIFY(sifre::check_password(gecerli));
    }

    // A plain-text password of an older file is replaced by the salted form on the next save with a
    // new password.
    void eski_duz_parola_kayitla_gider()
    {
        test_support::GeciciVeri v;
        v.yaz_json("ayarlar.json", Json{{"sifre", {{"parola", "acik123"}}}});
        Form f = settings_form::formu_doldur(settings::varsayilanlarla_ayarlari_oku());
        // Both boxes get the same text, since a difference would be refused and the old password
        // would stay in the file.
        f.sifre1 = f.sifre2 = QStringLiteral("kapali456");
        QVERIFY(settings_form::kaydet(f).sonuc.ok());
        // Searches the whole file, not just the parola key, so neither password may turn up under
        // another key either.
        QVERIFY(!v.oku("ayarlar.json").contains("acik123"));
        QVERIFY(!v.oku("ayarlar.json").contains("kapali456"));
        QVERIFY(sifre::check_password(QStringLiteral("kapali456")));
        QVERIFY(!sifre::check_password(QStringLiteral("acik123")));
    }

    void sifreyi_kaldir()
    {
        test_support::GeciciVeri v;
        v.yaz_json("ayarlar.json", Json{{"sifre", {{"parola", "x"}, {"acilista_sor", true}, {"ipucu", "i"}}},
                                        {"sirket", {{"unvan", "A"}}}});
        QVERIFY(settings_form::parola_var(settings::varsayilanlarla_ayarlari_oku()));
        QVERIFY(settings_form::sifreyi_kaldir().ok());
        const Json j = v.oku_json("ayarlar.json");
        // Removing the password empties parola and also turns off the question at start. The hint
        // and the other groups are kept.
        QCOMPARE(j["sifre"], (Json{{"parola", ""}, {"acilista_sor", false}, {"ipucu", "i"}}));
        QCOMPARE(j["sirket"]["unvan"], Json("A"));
        QVERIFY(!settings_form::parola_var(settings::varsayilanlarla_ayarlari_oku()));
        // Once no password is stored, an empty entry is accepted.
        QVERIFY(sifre::check_password(QString()));
    }

    // A failed write is reported, with the file left as it was.
    void yazma_hatasi()
    {
        test_support::GeciciVeri v;
        v.yaz_json("ayarlar.json", Json{{"sirket", {{"unvan", "Eski"}}}});
        const QByteArray once = v.oku("ayarlar.json");
        // The hook lets every step of the write pass except the rename, which makes the save fail
        // at that point.
        json_file::test_kancasi_kur([](json_file::Islem i) { return i != json_file::Islem::Yeniden_adlandir; });
        const auto k = settings_form::kaydet(dolu_form());
        // Remove the hook before the first check. A failing QVERIFY leaves the function at once,
        // and the hook would then stay in place and break the saves of later tests.
        json_file::test_kancasi_kur({});
        QVERIFY(!k.sonuc.ok());
        QVERIFY(!k.sonuc.metin.isEmpty());
        QCOMPARE(v.oku("ayarlar.json"), once);
    }

    // A group that is not an object cannot be merged: refused with a message, file untouched.
    void bozuk_grup()
    {
        test_support::GeciciVeri v;
        // sirket holds a text where an object belongs, so the form's company fields have nowhere
        // to go.
        v.yaz_json("ayarlar.json", Json{{"sirket", "metin"}});
        const QByteArray once = v.oku("ayarlar.json");
        const auto k = settings_form::kaydet(dolu_form());
        QVERIFY(!k.sonuc.ok());
        // Only the start of the message is fixed; the rest may describe the cause.
        QVERIFY(k.sonuc.metin.startsWith(QStringLiteral("Ayarlar kaydedilemedi:")));
        QCOMPARE(v.oku("ayarlar.json"), once);
    }
};

// Starts the tests with a QCoreApplication, which is enough because no window is opened here.
QTEST_GUILESS_MAIN(TstSettingsForm)
#include "tst_settings_form.moc"
