// "Veri Konumu": the two choices, the server's fields and their checks, "Bağlantıyı Dene" against a real
// server, what Kaydet leaves beside the data folder, the two migrations and the connected PCs.
#include "app/ui/bagli_bilgisayarlar_penceresi.h"
#include "app/ui/veri_konumu_penceresi.h"
#include "common/baglanti_ayari.h"
#include "common/json_file.h"
#include "pg_sunucu.h"
#include "test_support.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using test_support::PgSunucu;

namespace {

// Takes the first descendant button whose shown text equals `ad` exactly, so a changed label
// breaks the lookup. With no match the result is null; callers test for that before they use the
// pointer.
QPushButton* dugme(QWidget* w, const QString& ad)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (test_support::gorunen_metin(b) == ad)
            return b;
    return nullptr;
}

// Fills the server form in an order that matters: the server choice comes first because the server
// fields are disabled while "dosyalar" is chosen. The CA file is left alone and the database name
// is always "mizanor", so a test that needs other values must set them after this call.
void doldur(VeriKonumuPenceresi& d, const QString& sunucu, const QString& guvenlik, int port, const QString& sifre)
{
    d.veritabani()->setChecked(true);
    d.sunucu()->setText(sunucu);
    // QLineEdit::setText() does not emit editingFinished, so it is sent by hand. The window
    // answers it for a server elsewhere by going back to "Doğrulanmış TLS"; `guvenlik` is
    // therefore set further down, or the "Yok" wanted for "ofis-pc" would be overwritten.
    emit d.sunucu()->editingFinished();
    d.port()->setValue(port);
    d.veritabani_adi()->setText(QStringLiteral("mizanor"));
    d.kullanici()->setText(QString::fromLatin1(PgSunucu::KULLANICI));
    d.guvenlik()->setCurrentText(guvenlik);
    d.sifre()->setText(sifre);
    // setText() emits textChanged but not textEdited, which Qt keeps for typing by the user. The
    // signal is sent here so that the password counts as typed.
    emit d.sifre()->textEdited(sifre);
}

} // namespace

// Each test makes its own temporary data folder and window and drives the window through its
// accessors and methods, without clicking. Messages, questions and file choices go through
// `m_kayit`, which records them and supplies the answers, so no dialog waits for a person. The
// database tests share one server but ask it for a new database each.
class TstUiVeriKonumu : public QObject
{
    Q_OBJECT
    ui_hooks::Kaydedici m_kayit;

  private slots:
    // Runs before each test function. The recorder is replaced first and then installed, so that
    // neither recorded messages nor queued answers of one test reach the next.
    void init()
    {
        m_kayit = {};
        m_kayit.kur();
    }

    void varsayilan_dosyalar_ve_alanlar()
    {
        test_support::GeciciVeri v;
        VeriKonumuPenceresi d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Veri Konumu"));
        QCOMPARE(test_support::gorunen_metin(d.dosyalar()), QStringLiteral("Bu bilgisayar (dosyalar)"));
        QCOMPARE(test_support::gorunen_metin(d.veritabani()), QStringLiteral("Veritabanı sunucusu (PostgreSQL)"));
        QVERIFY(d.dosyalar()->isChecked());
        QVERIFY(!d.sunucu()->isEnabled());
        QCOMPARE(d.port()->value(), 5432);
        QCOMPARE(d.sifre()->echoMode(), QLineEdit::Password);
        QStringList guvenlik;
        for (int i = 0; i < d.guvenlik()->count(); ++i)
            guvenlik << d.guvenlik()->itemText(i);
        QCOMPARE(guvenlik, (QStringList{"Doğrulanmış TLS", "TLS", "Yok"}));
        QCOMPARE(d.guvenlik()->currentText(), QStringLiteral("Doğrulanmış TLS"));
        // Every field is named by its label.
        for (const char* ad : {"Sunucu", "Port", "Veritabanı", "Kullanıcı", "Şifre", "Güvenlik", "CA Dosyası"}) {
            // A label counts when it has both the right text and a buddy widget, the link through
            // which Qt ties a label to its field. The results are joined with "or" because more
            // than one label may carry the same text.
            bool var = false;
            for (QLabel* l : d.findChildren<QLabel*>())
                var = var || (test_support::gorunen_metin(l) == QString::fromUtf8(ad) && l->buddy());
            QVERIFY2(var, ad);
        }
        QVERIFY(dugme(&d, QStringLiteral("Bağlantıyı Dene")));
        d.veritabani()->setChecked(true);
        QVERIFY(d.sunucu()->isEnabled());
        d.guvenlik()->setCurrentText(QStringLiteral("Yok"));
        QVERIFY(!d.ca_dosyasi()->isEnabled());
        // A server elsewhere goes back to verified TLS.
        d.sunucu()->setText(QStringLiteral("ofis-pc"));
        emit d.sunucu()->editingFinished();
        QCOMPARE(d.guvenlik()->currentText(), QStringLiteral("Doğrulanmış TLS"));
    }

    void uzak_sunucu_sifresiz_kaydedilmez()
    {
        test_support::GeciciVeri v;
        VeriKonumuPenceresi d;
        doldur(d, QStringLiteral("ofis-pc"), QStringLiteral("Yok"), 5432, QStringLiteral("x"));
        d.kaydet();
        QVERIFY(m_kayit.son());
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Uyari);
        QVERIFY2(m_kayit.son()->metin.startsWith(QStringLiteral("Başka bir bilgisayardaki sunucuya yalnızca")),
                 qPrintable(m_kayit.son()->metin));
        // The warning alone would not show that saving stopped; the absent settings file does.
        // With "ofis-pc" and "Yok", the refusal has to come before anything is stored.
        QVERIFY(!QFile::exists(baglanti::klasor() + QStringLiteral("/baglanti.json")));
        QVERIFY(d.isVisible() || d.result() != QDialog::Accepted);
    }

    void dene_ve_kaydet()
    {
        PgSunucu& s = PgSunucu::ortak();
        QVERIFY2(s.hazir(), qPrintable(s.hata()));
        test_support::GeciciVeri v;
        {
            // The block destroys this window before the second one is made, so whatever the second
            // shows must have come from the stored settings and not from a live object.
            VeriKonumuPenceresi d;
            doldur(d, QStringLiteral("localhost"), QStringLiteral("Doğrulanmış TLS"), s.port(),
                   QStringLiteral("yanlis"));
            d.ca_dosyasi()->setText(s.ca_dosyasi());
            d.veritabani_adi()->setText(QString::fromStdString(s.yeni_veritabani()));
            // The first attempt differs from the next one in the password alone. Server, port, CA
            // file and database stay the same, so the two answers together show that the password
            // was what the server refused.
            d.dene();
            QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Veritabanı"));
            QCOMPARE(m_kayit.son()->metin, QStringLiteral("Veritabanı şifresi kabul edilmedi."));
            d.sifre()->setText(QString::fromUtf8(PgSunucu::SIFRE));
            emit d.sifre()->textEdited(d.sifre()->text());
            d.dene();
            QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
            QCOMPARE(m_kayit.son()->metin, QStringLiteral("Bağlantı başarılı."));
            d.kaydet();
            QCOMPARE(m_kayit.son()->metin,
                     QStringLiteral("Veri konumu kaydedildi. Program yeniden açıldığında geçerli olur."));
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        const QString pgpass = baglanti::klasor() + QStringLiteral("/baglanti.pgpass");
        QVERIFY(QFile::exists(pgpass));
        // The password may stand in baglanti.pgpass but must not be found in baglanti.json, which
        // holds the rest of the choice.
        QVERIFY(!test_support::dosya_oku(baglanti::klasor() + QStringLiteral("/baglanti.json"))
                     .contains(QByteArray(PgSunucu::SIFRE)));
        // Opened again: the choice is back, the password is not shown and stays unless retyped.
        VeriKonumuPenceresi d;
        QVERIFY(d.veritabani()->isChecked());
        QCOMPARE(d.sunucu()->text(), QStringLiteral("localhost"));
        QCOMPARE(d.port()->value(), s.port());
        QCOMPARE(d.ca_dosyasi()->text(), s.ca_dosyasi());
        QVERIFY(d.sifre()->text().isEmpty());
        QCOMPARE(d.sifre()->placeholderText(), QStringLiteral("(kayıtlı)"));
        // Saved with the password field empty and no textEdited sent. An untouched field means
        // "keep the stored password", not "store an empty one", so the pgpass file must still be
        // there afterwards.
        d.kaydet();
        QVERIFY(QFile::exists(pgpass));
        d.veritabani()->setChecked(false);
        d.dosyalar()->setChecked(true);
        d.kaydet();
        QCOMPARE(baglanti::oku().konum, baglanti::Konum::Dosyalar);
    }

    // The two migrations through the buttons, their summaries and errors, and the connected PCs.
    void aktarimlar_ve_bagli_bilgisayarlar()
    {
        PgSunucu& s = PgSunucu::ortak();
        QVERIFY2(s.hazir(), qPrintable(s.hata()));
        test_support::GeciciVeri v;
        // One account and one movement on it, with the amounts as Turkish text. These give the
        // counts of 1 and 1 and the single compared balance that the summary is checked for below.
        v.yaz_json(QStringLiteral("cari_hesaplar.json"), Json::array({Json{{"cari_kodu", "C1"}, {"unvan", "Şahin"}}}));
        v.yaz_json(
            QStringLiteral("cari_hareketler.json"),
            Json::array(
                {Json{{"cari_kodu", "C1"}, {"belge_no", "SN000001"}, {"borc", "1.500,25 TL"}, {"alacak", "0,00 TL"}}}));
        VeriKonumuPenceresi d;
        doldur(d, QStringLiteral("localhost"), QStringLiteral("Doğrulanmış TLS"), s.port(),
               QString::fromUtf8(PgSunucu::SIFRE));
        d.ca_dosyasi()->setText(s.ca_dosyasi());
        d.veritabani_adi()->setText(QString::fromStdString(s.yeni_veritabani()));
        for (const char* ad :
             {"Dosyalardan Veritabanına Aktar", "Veritabanından Dosyalara Aktar", "Bağlı Bilgisayarlar"})
            QVERIFY2(dugme(&d, QString::fromUtf8(ad)) && dugme(&d, QString::fromUtf8(ad))->isEnabled(), ad);

        // Declined: nothing happens.
        m_kayit.soru_cevaplari = {false};
        // The queued `false` answers the question with no. That the question is still the last
        // recorded request shows that neither a summary nor an error followed it.
        d.veritabanina_aktar();
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Soru);
        m_kayit.temizle();
        d.veritabanina_aktar();
        // Two requests since temizle(): the question and the summary. No answer was queued for
        // this run, yet it goes ahead, so an unanswered question counts as yes here.
        QCOMPARE(int(m_kayit.istekler.size()), 2);
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Veri Konumu"));
        QVERIFY2(m_kayit.son()->metin.startsWith(
                     QStringLiteral("Dosyalar veritabanına aktarıldı.\n\nCari hesaplar: 1\nCari hareketler: 1\n")),
                 qPrintable(m_kayit.son()->metin));
        QVERIFY(m_kayit.son()->metin.contains(QStringLiteral("1 cari hesabın bakiyesi karşılaştırıldı: hepsi aynı.")));
        // A second time the database is not empty.
        d.veritabanina_aktar();
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Hata);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Veritabanı"));
        QVERIFY(m_kayit.son()->metin.contains(QStringLiteral("yalnızca boş bir veritabanına")));

        QTemporaryDir hedef;
        m_kayit.dosya_cevaplari = {hedef.path()};
        m_kayit.temizle();
        // The folder answer was queued before temizle() and is still used, so clearing the record
        // does not drop it. The target folder is empty, and the files written there must match the
        // originals byte for byte after the way through the database.
        d.dosyalara_aktar();
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
        QVERIFY2(m_kayit.son()->metin.contains(QStringLiteral("Cari hareketler: 1")), qPrintable(m_kayit.son()->metin));
        QCOMPARE(test_support::dosya_oku(hedef.filePath(QStringLiteral("cari_hareketler.json"))),
                 v.oku(QStringLiteral("cari_hareketler.json")));
        // Into a folder that holds data files: asked first; declined, nothing is written.
        QFile::remove(hedef.filePath(QStringLiteral("cari_hesaplar.json")));
        m_kayit.dosya_cevaplari = {hedef.path()};
        // cari_hesaplar.json was removed just before, while the other exported files still make
        // the folder one that holds data. If a declined export wrote anyway, the removed file
        // would be back.
        m_kayit.soru_cevaplari = {false};
        d.dosyalara_aktar();
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Soru);
        QVERIFY(!QFile::exists(hedef.filePath(QStringLiteral("cari_hesaplar.json"))));

        QDialog* p = d.bagli_bilgisayarlar();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Bağlı Bilgisayarlar"));
        auto* b = qobject_cast<BagliBilgisayarlarPenceresi*>(p);
        QVERIFY(b);
        QCOMPARE(b->tablo()->rowCount(), 1);
        QVERIFY(b->tablo()->item(0, 0)->text().endsWith(QStringLiteral(" (bu bilgisayar)")));
        QCOMPARE(b->durum()->text(), QStringLiteral("1 bilgisayar ve kullanıcı bağlı."));
        p->close();

        // A wrong password: the server's answer in Turkish, the password in no message.
        d.sifre()->setText(QStringLiteral("yanlis-sifre"));
        emit d.sifre()->textEdited(d.sifre()->text());
        // A failed connection gives a null pointer instead of a window; the reason is found in the
        // recorder.
        QVERIFY(!d.bagli_bilgisayarlar());
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Veritabanı şifresi kabul edilmedi."));
        // Port 1 stands for a server that does not answer. The expected message is built from the
        // same host and port, "localhost" and "1".
        d.port()->setValue(1);
        m_kayit.dosya_cevaplari = {hedef.path()};
        d.dosyalara_aktar();
        QCOMPARE(m_kayit.son()->metin, pg::ulasilamiyor_metni("localhost", "1"));
        // The record reaches back to the last temizle(), so it covers the export, the declined
        // question and both connection errors. Searching for "yanlis" also finds the wrong
        // password "yanlis-sifre", of which it is the beginning.
        for (const ui_hooks::Istek& i : m_kayit.istekler)
            QVERIFY(!i.metin.contains(QString::fromUtf8(PgSunucu::SIFRE)) &&
                    !i.metin.contains(QStringLiteral("yanlis")));
    }
};

// The windows are widgets and need a QApplication, which this macro creates. The moc file is
// included after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstUiVeriKonumu)
#include "tst_ui_veri_konumu.moc"
