// The checks over a shortcut table: a key on two actions where both are heard, a key a text field
// needs for itself, and Alt mnemonics used twice.
#include "common/kisayol_tablosu.h"
#include <QtTest>

using kisayol::Tanim;
// QTest::addColumn and QFETCH find a column's type through Qt's meta-type system, so the vector
// has to be declared at file scope before the first test uses it.
Q_DECLARE_METATYPE(std::vector<Tanim>)

class TstKisayolTablosu : public QObject
{
    Q_OBJECT
  private slots:
    // Qt Test pairs this with denetle() by the _data suffix, so both must be renamed together. An
    // empty expected list means the table has no findings.
    void denetle_data()
    {
        QTest::addColumn<std::vector<Tanim>>("tablo");
        QTest::addColumn<QStringList>("beklenen");
        const QKeySequence ctrl_s(Qt::CTRL | Qt::Key_S), f2(Qt::Key_F2), ctrl_z(Qt::CTRL | Qt::Key_Z);
        QTest::newRow("sağlam") << std::vector<Tanim>{{ctrl_s, "Kaydet", "", true}, {f2, "Stok Bul", "Stok Kodu", true}}
                                << QStringList();
        QTest::newRow("aynı tuş pencerede iki kez")
            << std::vector<Tanim>{{ctrl_s, "Kaydet", "", true}, {ctrl_s, "Satırı Kaydet", "", true}}
            << QStringList{"Ctrl+S tuşu iki işlemde: \"Kaydet\" ve \"Satırı Kaydet\"."};
        // An empty third value covers the whole window, so F2 there also meets the F2 bound inside
        // "Stok Kodu". The next row shows that two different named places don't meet.
        QTest::newRow("pencere ve içindeki alan")
            << std::vector<Tanim>{{f2, "Cari Listesi", "", true}, {f2, "Stok Bul", "Stok Kodu", true}}
            << QStringList{"F2 tuşu iki işlemde: \"Cari Listesi\" ve \"Stok Bul\"."};
        QTest::newRow("iki ayrı alanda aynı tuş")
            << std::vector<Tanim>{{f2, "Cari Listesi", "Cari", true}, {f2, "Stok Bul", "Stok Kodu", true}}
            << QStringList();
        QTest::newRow("metin alanlarının geri alması")
            << std::vector<Tanim>{{ctrl_z, "Geri Getir", "", true}}
            << QStringList{"Ctrl+Z tuşu (\"Geri Getir\") metin alanlarının kendi tuşunu kapatıyor."};
        // Same key and action as the row above, but tied to a named place with the last flag
        // false, so no text field loses its undo.
        QTest::newRow("metin alanı olmayan listede geri alma")
            << std::vector<Tanim>{{ctrl_z, "Geri Getir", "Satış Listesi", false}} << QStringList();
        // Each offending entry gives its own message, in table order; QCOMPARE on the lists makes
        // that order part of the check.
        QTest::newRow("kopyala ve kelime silme")
            << std::vector<Tanim>{{QKeySequence(Qt::CTRL | Qt::Key_C), "Kopya", "", true},
                                  {QKeySequence(Qt::CTRL | Qt::Key_Delete), "Satırı Sil", "", true}}
            << QStringList{"Ctrl+C tuşu (\"Kopya\") metin alanlarının kendi tuşunu kapatıyor.",
                           "Ctrl+Delete tuşu (\"Satırı Sil\") metin alanlarının kendi tuşunu kapatıyor."};
        // An empty sequence gets a message that names only the action, as there is no key text to
        // print.
        QTest::newRow("tuşsuz") << std::vector<Tanim>{{QKeySequence(), "Boş", "", true}}
                                << QStringList{"\"Boş\" işleminin tuşu yok."};
    }
    void denetle()
    {
        QFETCH(std::vector<Tanim>, tablo);
        QFETCH(QStringList, beklenen);
        QCOMPARE(kisayol::denetle(tablo), beklenen);
    }

    void standart_tuslar()
    {
        const auto& t = kisayol::standart_metin_tuslari();
        for (const char* k : {"Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Z", "Ctrl+A", "Shift+Insert", "Home"})
            QVERIFY2(t.contains(QKeySequence(QString::fromLatin1(k))), k);
        // Membership goes by the whole sequence: plain Insert is absent although Shift+Insert is
        // present above.
        for (const char* k : {"Ctrl+S", "Ctrl+P", "F2", "Insert", "Escape", "Ctrl+Return"})
            QVERIFY2(!t.contains(QKeySequence(QString::fromLatin1(k))), k);
    }

    void tus_metni()
    {
        // Qt's own text for Key_Return is "Return", so the result can't be a bare
        // QKeySequence::toString().
        QCOMPARE(kisayol::tus_metni(QKeySequence(Qt::CTRL | Qt::Key_Return)), QStringLiteral("Ctrl+Enter"));
        QCOMPARE(kisayol::tus_metni(QKeySequence(Qt::CTRL | Qt::Key_Delete)), QStringLiteral("Ctrl+Delete"));
        QCOMPARE(kisayol::tus_metni(QKeySequence(Qt::Key_Insert)), QStringLiteral("Insert"));
        QCOMPARE(kisayol::tus_metni(QKeySequence(Qt::Key_Escape)), QStringLiteral("Escape"));
        QCOMPARE(kisayol::tus_metni(QKeySequence(Qt::Key_Down)), QStringLiteral("↓"));
        QCOMPARE(kisayol::tus_metni(QKeySequence(Qt::SHIFT | Qt::Key_Up)), QStringLiteral("Shift+↑"));
    }

    void mnemonikler()
    {
        // "&&" is a literal ampersand, so the last two captions claim no letter. S is used once,
        // which leaves K as the only clash.
        QCOMPARE(kisayol::mnemonik_cakismalari({"&Kaydet", "&Kapat", "&Sil", "Ara && Bul", "&&Ek"}),
                 QStringList{"Alt+K birden çok yerde: &Kaydet, &Kapat"});
        // "İ" and "I" are one key.
        QCOMPARE(kisayol::mnemonik_cakismalari({"&İptal", "&Isıt"}),
                 QStringList{"Alt+I birden çok yerde: &İptal, &Isıt"});
        // "Y" and "y" count as one key.
        QVERIFY(kisayol::mnemonik_cakismalari({"&Yazdır", "Ka&ydet"}).size() == 1);
        QVERIFY(kisayol::mnemonik_cakismalari({"&Yazdır", "&Kaydet", "Sil"}).isEmpty());
    }

    // Captions given mnemonics one after another in one window: the first free letter, Turkish
    // letters as themselves, "İ"/"i"/"ı" one key with "I", captions with one kept as they are.
    void mnemonik_ekle_data()
    {
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QStringList>("beklenen");
        // K goes to "Kaydet", so "Kapat" moves on to its second letter.
        QTest::newRow("ilk harf") << QStringList{"Kaydet", "Kapat", "Sil"} << QStringList{"&Kaydet", "K&apat", "&Sil"};
        QTest::newRow("türkçe") << QStringList{"Çıkış", "Şube", "Çek"} << QStringList{"&Çıkış", "&Şube", "Ç&ek"};
        QTest::newRow("i ve ı") << QStringList{"İptal", "Isıt", "Fiyat"} << QStringList{"&İptal", "I&sıt", "&Fiyat"};
        // K is held by the later "&Kapat", so the earlier "Kaydet" has to take "a".
        QTest::newRow("var olan") << QStringList{"Kaydet", "&Kapat"} << QStringList{"K&aydet", "&Kapat"};
        // The picture, the space, "+" and digits are passed over; a caption with no letter comes
        // back unchanged.
        QTest::newRow("harf dışı") << QStringList{"🖨 Yazdır", "+60", "Ara && Bul"}
                                   << QStringList{"🖨 &Yazdır", "+60", "&Ara && Bul"};
        // A and B are gone after two captions, so "AB" stays without a mnemonic rather than
        // repeating one.
        QTest::newRow("yer yok") << QStringList{"Ab", "Ba", "AB"} << QStringList{"&Ab", "&Ba", "AB"};
    }
    void mnemonik_ekle()
    {
        QFETCH(QStringList, basliklar);
        QFETCH(QStringList, beklenen);
        // Shared by both loops: the first fills it with letters already in use, and
        // mnemonik_ekle() must add each letter it picks, or "Kapat" would get K again after
        // "Kaydet".
        QStringList alinan;
        // Captions that carry one keep their letter first, as in a window.
        for (const QString& b : basliklar)
            alinan << kisayol::mnemonik_harfi(b);
        QStringList sonuc;
        for (const QString& b : basliklar)
            sonuc << kisayol::mnemonik_ekle(b, alinan);
        QCOMPARE(sonuc, beklenen);
        // Holds for every row whatever its expected text: no letter is given twice, and with the
        // marks stripped each caption still reads as before.
        QVERIFY(kisayol::mnemonik_cakismalari(sonuc).isEmpty());
        for (int i = 0; i < sonuc.size(); ++i)
            QCOMPARE(kisayol::mnemoniksiz(sonuc[i]), kisayol::mnemoniksiz(basliklar[i]));
    }

    void mnemoniksiz()
    {
        QCOMPARE(kisayol::mnemoniksiz(QStringLiteral("Ka&ydet")), QStringLiteral("Kaydet"));
        QCOMPARE(kisayol::mnemoniksiz(QStringLiteral("&Ara && Bul")), QStringLiteral("Ara & Bul"));
        // An "&" at the very end has no letter to mark, so it stays as text.
        QCOMPARE(kisayol::mnemoniksiz(QStringLiteral("Kâr %&")), QStringLiteral("Kâr %&"));
        QCOMPARE(kisayol::mnemonik_harfi(QStringLiteral("Ara && &Bul")), QStringLiteral("B"));
        // The letter comes back in upper case and undotted, which lets "i", "İ" and "I" compare
        // equal.
        QCOMPARE(kisayol::mnemonik_harfi(QStringLiteral("&ilk")), QStringLiteral("I"));
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class defined in a .cpp gets its
// meta-object code only that way.
QTEST_MAIN(TstKisayolTablosu)
#include "tst_kisayol_tablosu.moc"
