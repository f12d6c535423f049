// The quote form's lines by keyboard, offscreen: Ctrl+Delete removes the current line, Ctrl+Z in
// the list brings it back where it stood; Escape asks before the changed quote is thrown away.
#include "quotes/teklif_deposu.h"
#include "quotes/ui/teklif_formu_penceresi.h"
#include "test_support.h"
#include <QTableWidget>
#include <QtTest>

using namespace teklif;

// Drives TeklifFormu with key events only and checks the result through f.teklif(), the table and
// the recorded questions. Each test works in a temporary data folder of its own. m_kayit stands in
// for the message boxes: it keeps each request in istekler and answers questions from
// soru_cevaplari, so an answer has to be in place before the key that leads to the question.
class TstUiTeklifKisayollari : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        m_veri = std::make_unique<test_support::GeciciVeri>();
        qputenv("MIZANOR_VERI_DIR", m_veri->veri().toUtf8());
        // A new recorder for every test, so istekler.empty() speaks of this test alone and no
        // answer is left over from the one before.
        m_kayit = ui_hooks::Kaydedici();
        m_kayit.kur();
    }
    void cleanup()
    {
        // The variable goes first, so it does not name a folder that m_veri.reset() has already
        // released.
        qunsetenv("MIZANOR_VERI_DIR");
        m_veri.reset();
    }

    void satir_sil_ve_geri_getir()
    {
        TeklifFormu f(m_veri->veri(), QString());
        f.show();
        // Qt matches shortcuts and gives keyboard focus only in an active window; without this
        // wait the keys below could go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        for (const char* kod : {"S1", "S2", "S3"}) {
            TeklifSatiri s;
            s.is_satiri = false;
            s.stok.stok_kodu = QString::fromLatin1(kod);
            s.stok.stok_adi = QStringLiteral("Kağıt ") + QString::fromLatin1(kod);
            s.stok.birim = QStringLiteral("Adet");
            s.stok.fiyat = Decimal::from_int(10);
            // Index -1 appends, so the lines stand as S1, S2, S3.
            f.satir_koy(-1, s);
        }
        // Reads the codes from the quote itself, not from the table, so the comparisons below
        // prove that the data changed and not just the display.
        auto kodlar = [&f] {
            QStringList k;
            for (const TeklifSatiri& s : f.teklif().satirlar)
                k << s.stok.stok_kodu;
            return k;
        };
        QTableWidget* t = f.satirlar_tablosu();
        t->setFocus();
        t->selectRow(1);
        // Row 1 is S2. Once it is gone S3 moves up to row 1 and stays current, so the second
        // Ctrl+Delete takes S3 without a new selection.
        QTest::keyClick(t, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(kodlar(), (QStringList{"S1", "S3"}));
        QCOMPARE(t->currentRow(), 1); // the next line, for the next key
        QTest::keyClick(t, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(kodlar(), QStringList{"S1"});
        // Both lines were taken from row 1, so the order S1, S2, S3 comes back only if the last
        // one removed returns first: S3 to row 1, then S2 to row 1, pushing S3 down.
        QTest::keyClick(t, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(kodlar(), (QStringList{"S1", "S2", "S3"}));
        QCOMPARE(t->rowCount(), 3);
        QTest::keyClick(t, Qt::Key_Z, Qt::ControlModifier); // nothing left to bring back
        QCOMPARE(kodlar(), (QStringList{"S1", "S2", "S3"}));
        // Neither removing a line nor bringing one back asks anything; this also makes sure that
        // the request read below comes from Escape.
        QVERIFY(m_kayit.istekler.empty());

        // Lines were added and not saved: Escape asks, "Hayır" keeps the form.
        m_kayit.soru_cevaplari = {false};
        QTest::keyClick(t, Qt::Key_Escape);
        QVERIFY(m_kayit.son());
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Kaydedilmemiş değişiklikler var. Çıkılsın mı?"));
        // "Hayır" must be the default button, so that a hasty Enter does not throw the changes
        // away.
        QVERIFY(m_kayit.son()->varsayilan_hayir);
        QVERIFY(f.isVisible());
        QCOMPARE(int(f.teklif().satirlar.size()), 3);
    }

    void bos_form_sormadan_kapanir()
    {
        // The empty second argument opens a new quote. Nothing is changed in it, so Escape has
        // nothing to ask about and closes the form at once.
        TeklifFormu f(m_veri->veri(), QString());
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(m_kayit.istekler.empty());
        QVERIFY(!f.isVisible());
    }

  private:
    std::unique_ptr<test_support::GeciciVeri> m_veri;
    ui_hooks::Kaydedici m_kayit;
};

QTEST_MAIN(TstUiTeklifKisayollari)
#include "tst_ui_teklif_kisayollari.moc"
