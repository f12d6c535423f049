// The printer list, the default and the quick default-printer dialog against a real CUPS server:
// a private cupsd on loopback with its own configuration folder and two CUPS-PDF printers.
#include "app/ui/varsayilan_yazici_penceresi.h"
#include "platform/printers.h"
#include "test_support.h"
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

// The tests share one server and build on each other: first no printer, then two with PDF_Bir as
// default, which pencere() expects to find and changes to PDF_Iki. Running one of the later tests
// alone would not find that state.
class TstUiPrintersCups : public QObject
{
    Q_OBJECT
    test_support::OzelCups m_cups;
    ui_hooks::Kaydedici m_kayit;

    // On failure the text returned by the server helper is shown. The check leaves only this
    // function, not the test that called it.
    void yazici_ekle(const QString& ad)
    {
        QString cikti;
        QVERIFY2(m_cups.yazici_ekle(ad, &cikti), qPrintable(cikti));
    }

    // Takes a copy and sorts it, so the comparison doesn't depend on the order in which the
    // printers are listed.
    static std::vector<std::string> sirali(std::vector<std::string> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }

  private slots:
    // Skipping here skips the tests that follow too, so a machine where the server can't be
    // started reports the reason rather than failures.
    void initTestCase()
    {
        QString neden;
        if (!m_cups.baslat(&neden))
            QSKIP(qPrintable(neden));
    }

    void init()
    {
        m_kayit = {};
        m_kayit.kur();
    }

    // Order matters: first no printer, then two.
    void yazici_yoksa_uyari()
    {
        QVERIFY(platform::yazicilar().empty());
        // With an empty list a warning is shown in place of the dialog; the single request shows
        // that nothing else was asked.
        varsayilan_yazici_sec(nullptr);
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Uyari);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Varsayılan Yazıcı"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Sistemde tanımlı yazıcı bulunamadı."));
    }

    void liste_ve_varsayilan()
    {
        yazici_ekle(QStringLiteral("PDF_Bir"));
        yazici_ekle(QStringLiteral("PDF_Iki"));
        QCOMPARE(sirali(platform::yazicilar()), (std::vector<std::string>{"PDF_Bir", "PDF_Iki"}));

        std::string hata;
        // The default is set twice, to different printers, so a value that was there by chance
        // can't pass for a successful change.
        QVERIFY2(platform::varsayilan_yazici_ata("PDF_Iki", &hata), hata.c_str());
        QCOMPARE(platform::varsayilan_yazici(), std::string("PDF_Iki"));
        QVERIFY2(platform::varsayilan_yazici_ata("PDF_Bir", &hata), hata.c_str());
        QCOMPARE(platform::varsayilan_yazici(), std::string("PDF_Bir"));
        // The choice goes into this user's lpoptions (inside the test folder), not into the server.
        QByteArray secenekler;
        // The file may be in either of two places, so both are read and joined, and a missing one
        // is passed over.
        for (const char* ad : {"/.cups/lpoptions", "/lpoptions"}) {
            QFile lp(m_cups.klasor() + QLatin1String(ad));
            if (lp.open(QIODevice::ReadOnly))
                secenekler += lp.readAll();
        }
        QVERIFY2(secenekler.contains("Default PDF_Bir"), secenekler.constData());

        // An unknown name must fail with a text in hata and leave the earlier default in place.
        QVERIFY(!platform::varsayilan_yazici_ata("Olmayan", &hata));
        QVERIFY(!hata.empty());
        QCOMPARE(platform::varsayilan_yazici(), std::string("PDF_Bir"));
    }

    // The dialog lists the printers with the default selected; "Seç" makes the choice the default.
    void pencere()
    {
        QStringList adlar;
        for (const auto& a : platform::yazicilar())
            adlar << QString::fromStdString(a);
        // The dialog gets the names, the current default and the function that sets it, so it is
        // tied to the server only through that function.
        VarsayilanYaziciPenceresi d(adlar, QString::fromStdString(platform::varsayilan_yazici()),
                                    &platform::varsayilan_yazici_ata);
        QCOMPARE(d.windowTitle(), QStringLiteral("Varsayılan Yazıcı Seç"));
        QCOMPARE(d.width(), 480);
        QCOMPARE(d.liste()->count(), 2);
        QCOMPARE(d.liste()->currentItem()->text(), QStringLiteral("PDF_Bir"));
        // Room for at least four rows, although only two printers are listed.
        QVERIFY(d.liste()->height() >= 4 * d.liste()->sizeHintForRow(0));

        // This clears the selection but not the current item. sec() has to go by the selection,
        // ask for a choice and leave the dialog unfinished with result 0.
        d.liste()->clearSelection();
        d.sec();
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Lütfen bir yazıcı seçin."));
        QCOMPARE(d.result(), 0);

        d.liste()->setCurrentRow(adlar.indexOf(QStringLiteral("PDF_Iki")));
        d.sec();
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Varsayılan Yazıcı"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Varsayılan yazıcı: PDF_Iki"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(platform::varsayilan_yazici(), std::string("PDF_Iki"));

        // A failing change is reported with the failure's text.
        VarsayilanYaziciPenceresi d2(QStringList{QStringLiteral("Kayip")}, QString(), &platform::varsayilan_yazici_ata);
        d2.liste()->setCurrentRow(0);
        d2.sec();
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Hata);
        QVERIFY(m_kayit.son()->metin.startsWith(QStringLiteral("Ayarlanamadı:\n")));
        QCOMPARE(platform::varsayilan_yazici(), std::string("PDF_Iki"));
    }
};

QTEST_MAIN(TstUiPrintersCups)
#include "tst_ui_printers_cups.moc"
