/*
 * Writes small documents through belge_dosyasi and looks at what is on disk afterwards. A good
 * write replaces the old file whole; a failed one returns false with a Turkish reason naming the
 * folder, and no temporary file stays in either case. Print files get a new name at each call, and
 * CSV cells that a spreadsheet would take as a formula get a quote in front. The slots share no
 * state and need no order.
 */
#include "common/belge_dosyasi.h"
#include "test_support.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstBelgeDosyasi : public QObject
{
    Q_OBJECT

  private slots:
    void yaz_eskisinin_yerine_koyar_ve_artik_birakmaz()
    {
        QTemporaryDir d;
        QString yol = d.filePath(QStringLiteral("rapor.csv"));
        QString hata;
        QVERIFY(belge_dosyasi::yaz(yol, "bir", &hata));
        QVERIFY(belge_dosyasi::yaz(yol, "iki", &hata));
        QCOMPARE(test_support::dosya_oku(yol), QByteArray("iki"));
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("rapor.csv")});
    }

    void yazilamayan_hedef_nedeniyle_bildirilir()
    {
        QTemporaryDir d;
        QString hata;
        // A missing folder is reported and not created: here a wrong path is an error of the
        // caller.
        QVERIFY(!belge_dosyasi::yaz(d.filePath(QStringLiteral("yok/rapor.csv")), "x", &hata));
        QCOMPARE(hata,
                 QStringLiteral("Klasör bulunamadı: ") + QDir::toNativeSeparators(d.filePath(QStringLiteral("yok"))));
        // a target that is a folder: the rename fails, the folder stays, no temporary file is left
        QVERIFY(QDir(d.path()).mkdir(QStringLiteral("klasor.pdf")));
        // With something inside, the folder cannot be removed as empty to make room for the file.
        QDir(d.filePath(QStringLiteral("klasor.pdf"))).mkdir(QStringLiteral("ic"));
        QVERIFY(!belge_dosyasi::yaz(d.filePath(QStringLiteral("klasor.pdf")), "x", &hata));
        QCOMPARE(hata, QStringLiteral("Bu adla bir klasör var: ") +
                           QDir::toNativeSeparators(d.filePath(QStringLiteral("klasor.pdf"))));
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void yazdirma_dosyalari_ayri()
    {
        QString a = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("kasa_raporu.pdf"));
        QString b = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("kasa_raporu.pdf"));
        QVERIFY(a != b);
        QVERIFY(QFileInfo(a).fileName().startsWith(QStringLiteral("kasa_raporu_")));
        QVERIFY(a.endsWith(QStringLiteral(".pdf")));
        QCOMPARE(QFileInfo(a).absolutePath(), QDir::temp().absolutePath());
    }

    // A cell that starts with =, + or @, or with a tab, gets a ' in front. A sign further inside,
    // as in a=b, changes nothing.
    void csv_formul_koruma_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("düz") << QStringLiteral("Ahmet") << QStringLiteral("Ahmet");
        QTest::newRow("boş") << QString() << QString();
        QTest::newRow("eşittir") << QStringLiteral("=HYPERLINK(\"x\")") << QStringLiteral("'=HYPERLINK(\"x\")");
        QTest::newRow("artı") << QStringLiteral("+90 555") << QStringLiteral("'+90 555");
        QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)");
        QTest::newRow("sekme") << QStringLiteral("\t=1") << QStringLiteral("'\t=1");
        // A leading minus gets no quote in front of an amount, so -1.250,00 can still be read as a
        // number.
        QTest::newRow("eksi tutar") << QStringLiteral("-1.250,00") << QStringLiteral("-1.250,00");
        QTest::newRow("ortada eşittir") << QStringLiteral("a=b") << QStringLiteral("a=b");
    }
    void csv_formul_koruma()
    {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(belge_dosyasi::csv_formul_koru(metin), beklenen);
    }
};

QTEST_GUILESS_MAIN(TstBelgeDosyasi)
#include "tst_belge_dosyasi.moc"
