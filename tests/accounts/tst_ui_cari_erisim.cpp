// The account list as assistive technology sees it, with the L data set's 2,000 accounts: a table
// whose rows and cells are asked for one by one, with the texts the list shows.
#include "accounts/ui/cari_hesap_penceresi.h"
#include "accounts/ui/cari_liste_modeli.h"
#include "test_support.h"
#include <QAccessible>
#include <QTableView>
#include <QtTest>

class TstUiCariErisim : public QObject
{
    Q_OBJECT
  private slots:
    void liste_tablo_olarak_okunur()
    {
        test_support::GeciciVeri v;
        Json l = Json::array();
        for (int i = 1; i <= 2000; ++i)
            l.push_back(Json{{"cari_kodu", QStringLiteral("CARI%1").arg(i, 5, 10, QLatin1Char('0')).toStdString()},
                             {"unvan", "Ünvan " + std::to_string(i)},
                             {"musteri_grubu", i % 2 ? "Nakit" : "Cari Hesap"}});
        v.yaz_json("cari_hesaplar.json", l);
        ui_hooks::Kaydedici k;
        k.kur();
        CariHesapPenceresi w(v.veri(), v.veri());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(w.liste());
        QVERIFY(liste);
        QCOMPARE(liste->role(), QAccessible::Table);
        QCOMPARE(liste->text(QAccessible::Name), QStringLiteral("Cari Hesap Listesi: "));
        QAccessibleTableInterface* tablo = liste->tableInterface();
        QVERIFY(tablo);
        QCOMPARE(tablo->rowCount(), 2000);
        QCOMPARE(tablo->columnCount(), 3);
        // What a screen reader does when it first reads the list: every child and its name.
        const int cocuk = liste->childCount();
        QVERIFY(cocuk >= 2000 * 3);
        int adli = 0;
        for (int i = 0; i < cocuk; ++i)
            if (QAccessibleInterface* c = liste->child(i))
                adli += c->text(QAccessible::Name).isEmpty() ? 0 : 1;
        QVERIFY(adli >= 2000 * 3);
        QCOMPARE(tablo->cellAt(1999, 1)->text(QAccessible::Name), QStringLiteral("Ünvan 2000"));
        QCOMPARE(tablo->columnDescription(1), QStringLiteral("Ünvan"));

        // Selecting through the interface selects the account, as a click does.
        QAccessibleTableCellInterface* hucre = tablo->cellAt(4, 0)->tableCellInterface();
        QVERIFY(hucre);
        tablo->selectRow(4);
        QCOMPARE(w.aktif_kod(), QStringLiteral("CARI00005"));
    }
};

QTEST_MAIN(TstUiCariErisim)
#include "tst_ui_cari_erisim.moc"
