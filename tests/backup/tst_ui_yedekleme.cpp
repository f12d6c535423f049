// The backup dialog and the restore dialog: texts, the remembered folder through the locked change,
// the summary, the questions and their defaults, the restore with its restart.
#include "app/baslatici.h"
#include "app/ui/ana_menu_penceresi.h"
#include "backup/ui/geri_yukle_penceresi.h"
#include "backup/ui/yedekleme_penceresi.h"
#include "backup/yedek_arsivi.h"
#include "common/denetim_izi.h"
#include "common/json_file.h"
#include "common/settings.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <zip.h>

using test_support::GeciciVeri;

namespace {

// An archive of cari_hesaplar.json as ["asil"], taken before the file changed to ["degisti"]; the
// safety backup goes to "yedekler" in `d`.
yedek::ArsivSonucu asil_veri_arsivi(const GeciciVeri& v, const QTemporaryDir& d)
{
    // Order matters: the archive must be made between the two writes, or it would not hold
    // ["asil"] while the folder holds ["degisti"].
    v.yaz("cari_hesaplar.json", "[\"asil\"]");
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    v.yaz("cari_hesaplar.json", "[\"degisti\"]");
    // Written after the archive, so the archive holds no settings. The safety folder is a
    // sub-folder of the one with the source archive, so a *.ydk listing of it counts safety
    // backups only.
    v.yaz_json("ayarlar.json", Json{{"yedek", {{"dizin", (d.path() + "/yedekler").toStdString()}}}});
    return a;
}

} // namespace

// Drives the real dialogs without a user: each test builds its own temporary data folder, queues
// answers in m_kayit, clicks, and then compares the recorded requests and the files on disk.
// Clicks run their handlers before mouseClick returns, so answers have to be queued before the
// click and the checks can follow it directly.
class TstUiYedekleme : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test runs this before each test function and again before each data row. A new recorder
    // drops queued answers and recorded requests, so checks on the number of requests start from
    // zero.
    void init()
    {
        m_kayit = ui_hooks::Kaydedici();
        m_kayit.kur();
    }
    // Runs even when a failed QVERIFY leaves a test early. Some hooks capture a local counter by
    // reference, so one left installed would use a variable that no longer exists.
    void cleanup() { json_file::test_kancasi_kur({}); }
    void yedekleme_baslangic_klasoru_data();
    void yedekleme_baslangic_klasoru();
    void yedekleme_klasoru_hatirlar();
    void yedekleme_hatasi_pencereyi_acik_tutar();
    void geri_yukleme_ozeti_ve_gozat();
    void geri_yukleme_ozeti_denetim_izini_soyler();
    void geri_yukleme_sorulari_ve_yeniden_baslatma();
    void guvenlik_yedegi_hatasinda_hayir_varsayilan();
    void geri_yukleme_stok_sorusu_data();
    void geri_yukleme_stok_sorusu();
    void kapanis_sirasi_yedek_alir_data();
    void kapanis_sirasi_yedek_alir();

  private:
    // Holds the answers to give (soru_cevaplari, dosya_cevaplari) and the requests made (istekler,
    // with son() as the latest).
    ui_hooks::Kaydedici m_kayit;
};

void TstUiYedekleme::yedekleme_baslangic_klasoru_data()
{
    // The rows are built before the test has its data folder, so a path can only be marked here
    // and is completed in the test.
    QTest::addColumn<QString>("dizin"); // @ = a folder of the test
    QTest::addColumn<bool>("gosterilir");
    QTest::newRow("var_olan") << "@/Arsiv" << true;
    QTest::newRow("olmayan") << "@/yok/Arsiv" << false;
    // This folder exists during the test, unlike the one in "olmayan", so it is its name that
    // makes the dialog show the default instead.
    QTest::newRow("mizanor_yedek") << "@/Mizanor_Yedek" << false;
    QTest::newRow("bos") << "" << false;
}

void TstUiYedekleme::yedekleme_baslangic_klasoru()
{
    QFETCH(QString, dizin);
    QFETCH(bool, gosterilir);
    GeciciVeri v;
    QDir().mkpath(v.kok() + "/Arsiv");
    QDir().mkpath(v.kok() + "/Mizanor_Yedek");
    // Has to come before the settings are written, and changes dizin itself, so the comparison
    // below uses the same full path. The empty row has no @ and stays empty.
    dizin.replace('@', v.kok());
    // The dialog takes its folder from the settings while it is constructed, so they must be in
    // place first.
    v.yaz_json("ayarlar.json", Json{{"yedek", {{"dizin", dizin.toStdString()}}}});
    YedeklemePenceresi d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Yedekleme"));
    QCOMPARE(d.size(), QSize(620, 250));
    QCOMPARE(d.klasor_alani()->text(),
             gosterilir ? dizin : QDir::toNativeSeparators(yedek::varsayilan_yedek_klasoru()));
    QCOMPARE(test_support::gorunen_metin(d.gozat_dugmesi()), QStringLiteral("Gözat…"));
    QVERIFY(d.yedekle_dugmesi()->font().bold());
    QStringList etiketler;
    for (QLabel* l : d.findChildren<QLabel*>())
        etiketler << test_support::gorunen_metin(l);
    for (const char* t : {"Yedek Kaynağı:", "veriler/*.json", "Yedek Alınacak Dizin:"})
        QVERIFY2(etiketler.contains(QString::fromUtf8(t)), t);
}

void TstUiYedekleme::yedekleme_klasoru_hatirlar()
{
    GeciciVeri v;
    v.yaz("cari_hesaplar.json", "[]");
    // "zaman" sits beside "dizin" in the same object: it would be lost if saving the folder
    // replaced the whole "yedek" object instead of one key.
    v.yaz_json("ayarlar.json", Json{{"sirket", {{"unvan", "Eski"}}}, {"yedek", {{"zaman", "Her Ay"}}}});
    YedeklemePenceresi d;
    // Another writer saves a key while the dialog is open: it is kept.
    json_file::degistir_nesne(settings::ayarlar_yolu(), [](Json& a) {
        // If the dialog wrote back settings it had read on opening, "Eski" would return here.
        a["sirket"]["unvan"] = "Yeni";
        return true;
    });
    // Neither level of this path exists yet, so the backup has to create both; the blank in the
    // name must survive, while the blanks put around the path in the field must not.
    const QString arsiv_klasoru = v.kok() + "/Baska Surucu/Arsiv";
    d.klasor_alani()->setText("  " + arsiv_klasoru + "  ");
    d.show();
    QTest::mouseClick(d.yedekle_dugmesi(), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const QStringList arsivler = QDir(arsiv_klasoru).entryList({"*.ydk"}, QDir::Files);
    // Also guards arsivler[0] below: QCOMPARE leaves the test when the count differs.
    QCOMPARE(arsivler.size(), 1);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Yedekleme"));
    QCOMPARE(m_kayit.son()->metin,
             "Yedek oluşturuldu:\n" + QDir::toNativeSeparators(arsiv_klasoru + "/" + arsivler[0]));
    const Json a = v.oku_json("ayarlar.json");
    // The folder is stored trimmed and with the platform's separators, not as typed.
    QCOMPARE(QString::fromStdString(a["yedek"]["dizin"].get<std::string>()), QDir::toNativeSeparators(arsiv_klasoru));
    QCOMPARE(a["yedek"]["zaman"], Json("Her Ay"));
    QCOMPARE(a["sirket"]["unvan"], Json("Yeni"));
    // The next dialog shows it again.
    YedeklemePenceresi d2;
    QCOMPARE(d2.klasor_alani()->text(), QDir::toNativeSeparators(arsiv_klasoru));
}

void TstUiYedekleme::yedekleme_hatasi_pencereyi_acik_tutar()
{
    GeciciVeri v;
    v.yaz("cari_hareketler.json", "[]");
    const QString klasor = v.kok() + "/yedekler";
    YedeklemePenceresi d;
    d.klasor_alani()->setText(klasor);
    d.show();
    // The hook is asked before a file operation, and false makes that operation fail; here every
    // opening fails. It is set after the dialog is built, so reading the settings at that point is
    // not affected.
    json_file::test_kancasi_kur([](json_file::Islem i) { return i != json_file::Islem::Ac; });
    QTest::mouseClick(d.yedekle_dugmesi(), Qt::LeftButton);
    json_file::test_kancasi_kur({});
    QVERIFY(d.isVisible());
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Hata);
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Yedekleme"));
    QVERIFY2(m_kayit.son()->metin.startsWith(QStringLiteral("Hata: ")), qPrintable(m_kayit.son()->metin));
    QVERIFY2(m_kayit.son()->metin.contains(QStringLiteral("dosyası okunamadı")), qPrintable(m_kayit.son()->metin));
    // Hidden files are listed too, so a half-written archive under a dotted name would also be
    // found. The list is empty as well if the folder was never created.
    QVERIFY(QDir(klasor).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TstUiYedekleme::geri_yukleme_ozeti_ve_gozat()
{
    GeciciVeri v;
    v.yaz("cari_hesaplar.json", "[1, 2, 3]");
    v.yaz("stok_verileri.json", R"([{"stok_kodu": "S1"}])");
    QTemporaryDir d;
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY(a.ok());
    v.yaz_json("ayarlar.json", Json{{"yedek", {{"dizin", d.path().toStdString()}}}});

    // Both callbacks are left empty because this test stops before a restore begins.
    GeriYuklePenceresi p({}, {});
    QCOMPARE(p.windowTitle(), QStringLiteral("Yedekten Geri Yükle"));
    QCOMPARE(p.size(), QSize(630, 330));
    QCOMPARE(p.tarih_etiketi()->text(), QStringLiteral("-"));
    QCOMPARE(p.boyut_etiketi()->text(), QStringLiteral("-"));
    QCOMPARE(p.tablo()->horizontalHeaderItem(0)->text(), QStringLiteral("JSON Dosyası"));
    QCOMPARE(p.tablo()->horizontalHeaderItem(1)->text(), QStringLiteral("Kayıt"));

    // The answer to the file chooser, which the hook gives in place of a real window.
    m_kayit.dosya_cevaplari = {a.yol};
    QTest::mouseClick(p.gozat_dugmesi(), Qt::LeftButton);
    const ui_hooks::Istek& istek = *m_kayit.son();
    QCOMPARE(istek.tur, ui_hooks::Tur::Ac);
    QCOMPARE(istek.baslik, QStringLiteral("Yedek Dosyasını Seç (.ydk)"));
    // For a file request, metin carries the folder the chooser starts in, here the one saved in
    // the settings.
    QCOMPARE(istek.metin, d.path());
    QCOMPARE(istek.filtre, QStringLiteral("Yedek Dosyası (*.ydk);;Tüm Dosyalar (*.*)"));
    QCOMPARE(p.yol_alani()->text(), QDir::toNativeSeparators(a.yol));
    QCOMPARE(p.tarih_etiketi()->text(), QFileInfo(a.yol).lastModified().toString("dd.MM.yyyy HH:mm"));
    QVERIFY(p.boyut_etiketi()->text().endsWith(QStringLiteral(" KB")));
    QCOMPARE(p.tablo()->rowCount(), 2); // ayarlar.json was written after the backup
    QCOMPARE(p.tablo()->item(0, 0)->text(), QStringLiteral("cari_hesaplar.json"));
    // The number of elements in the file's list: [1, 2, 3] gives 3.
    QCOMPARE(p.tablo()->item(0, 1)->text(), QStringLiteral("3"));
    QVERIFY(p.tablo()->item(0, 1)->textAlignment() & Qt::AlignRight);
    // The data folder has a stock card of its own, so the stock file is skipped unless the user
    // asks for it.
    QCOMPARE(p.tablo()->item(1, 0)->text(), QStringLiteral("stok_verileri.json  [atlanacak]"));

    // "Geri Yükle" without a file opens the chooser instead.
    m_kayit.temizle();
    p.yol_alani()->setText(d.path() + "/yok.ydk");
    QTest::mouseClick(p.geri_yukle_dugmesi(), Qt::LeftButton);
    // One request in all: the chooser came in place of the overwrite question, not before it.
    QCOMPARE(m_kayit.istekler.size(), size_t(1));
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Ac);
}

void TstUiYedekleme::geri_yukleme_ozeti_denetim_izini_soyler()
{
    GeciciVeri v;
    v.yaz("cari_hesaplar.json", "[]");
    denetim_izi::Giris g;
    g.tur = QStringLiteral("cari");
    g.anahtar = QStringLiteral("C1");
    g.islem = QStringLiteral("ekle");
    // Must precede the backup, so that the archive carries a trail with exactly one entry.
    QVERIFY(denetim_izi::ekle(v.veri(), {g}).ok());
    QTemporaryDir d;
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY(a.ok());
    GeriYuklePenceresi p({}, {});
    QCOMPARE(p.denetim_izi_etiketi()->text(), QStringLiteral("-"));
    p.yol_alani()->setText(a.yol);
    // setText does not emit editingFinished, which Qt sends only when the user leaves the field or
    // presses Enter, so the test emits it to have the archive read.
    emit p.yol_alani()->editingFinished();
    QCOMPARE(p.denetim_izi_etiketi()->text(), QStringLiteral("Tam: yedek alınırkenki son kaydında bitiyor."));
    // The longer text must not make the window grow.
    QCOMPARE(p.size(), QSize(630, 330));

    // The archive's trail cut after the backup (its only entry taken out): the line and the question say so.
    const QString kesik = d.filePath("kesik.ydk");
    QVERIFY(QFile::copy(a.yol, kesik));
    {
        int kod = 0;
        zip_t* z = zip_open(QFile::encodeName(kesik).constData(), 0, &kod);
        QVERIFY(z);
        const zip_int64_t i = zip_name_locate(z, "veriler/denetim_izi.json", 0);
        QVERIFY(i >= 0);
        // libzip reads the buffer only in zip_close and, with the last argument 0, does not free
        // it, so the array has to live until then. The length 2 leaves out the terminating null.
        // "[]" is valid JSON, so what the dialog reports is the lost entry and not a parse error.
        static const char bos[] = "[]";
        QVERIFY(zip_file_replace(z, zip_uint64_t(i), zip_source_buffer(z, bos, 2, 0), 0) == 0);
        // The replacement is written to the file here; before this call the archive on disk is
        // unchanged.
        QVERIFY(zip_close(z) == 0);
    }
    p.yol_alani()->setText(kesik);
    emit p.yol_alani()->editingFinished();
    QCOMPARE(p.denetim_izi_etiketi()->text(), QStringLiteral("KESİK: yedek alınırkenki son kaydında bitmiyor."));
    // "Hayır" ends the click at the question, which is therefore the last request and can be
    // examined without restoring anything.
    m_kayit.soru_cevaplari = {false};
    QTest::mouseClick(p.geri_yukle_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Soru);
    QVERIFY2(
        m_kayit.son()->metin.contains(QStringLiteral("Denetim izi KESİK: yedek alınırkenki son kaydında bitmiyor.")),
        qPrintable(m_kayit.son()->metin));
}

void TstUiYedekleme::geri_yukleme_sorulari_ve_yeniden_baslatma()
{
    GeciciVeri v;
    QTemporaryDir d;
    const yedek::ArsivSonucu a = asil_veri_arsivi(v, d);
    QVERIFY2(a.ok(), qPrintable(a.hata));

    int kapatma = 0, baslatma = 0;
    // The first callback closes the child processes and reports whether that worked; the second
    // restarts the program. Counters stand in for both, so the test process goes on.
    GeriYuklePenceresi p(
        [&] {
            ++kapatma;
            return IslemSonucu::tamam();
        },
        [&](QWidget*) { ++baslatma; });
    p.yol_alani()->setText(a.yol);

    // "Hayır": nothing happens.
    m_kayit.soru_cevaplari = {false};
    QTest::mouseClick(p.geri_yukle_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Soru);
    QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Geri Yükle"));
    QCOMPARE(m_kayit.son()->metin,
             QStringLiteral("Seçilen yedek dosyasındaki veriler\nmevcut kayıtların ÜZERİNE yazılacaktır.\n\nDevam?"));
    // The overwrite question defaults to "Hayır", so pressing Enter by habit does not replace the
    // data.
    QVERIFY(m_kayit.son()->varsayilan_hayir);
    QCOMPARE(v.oku("cari_hesaplar.json"), QByteArray("[\"degisti\"]"));
    QCOMPARE(kapatma, 0);

    // "Evet": safety backup, children closed, files written, the message, the restart.
    m_kayit.temizle();
    // One answer is enough: a second question comes only when the safety backup fails.
    m_kayit.soru_cevaplari = {true};
    QTest::mouseClick(p.geri_yukle_dugmesi(), Qt::LeftButton);
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
    QCOMPARE(m_kayit.son()->metin, QStringLiteral("Yedek başarıyla geri yüklendi.\nDeğişikliklerin tam uygulanması "
                                                  "için program yeniden başlatılacak."));
    QCOMPARE(v.oku("cari_hesaplar.json"), QByteArray("[\"asil\"]"));
    // The counters run over both clicks, so 1 also shows that the refused attempt called neither
    // callback.
    QCOMPARE(kapatma, 1);
    QCOMPARE(baslatma, 1);
    // The safety backup holds the data as it was before the restore.
    const QStringList g = QDir(d.path() + "/yedekler").entryList({"*.ydk"}, QDir::Files);
    // Counted after both clicks too: the refused attempt took no safety backup.
    QCOMPARE(g.size(), 1);
}

void TstUiYedekleme::guvenlik_yedegi_hatasinda_hayir_varsayilan()
{
    GeciciVeri v;
    QTemporaryDir d;
    const yedek::ArsivSonucu a = asil_veri_arsivi(v, d);
    QVERIFY2(a.ok(), qPrintable(a.hata));
    int baslatma = 0;
    GeriYuklePenceresi p({}, [&](QWidget*) { ++baslatma; });
    p.yol_alani()->setText(a.yol);
    // The settings are read; the data files cannot be read for the safety backup.
    int acilis = 0;
    // Only openings are counted, since || skips the counter for other operations. The first gives
    // 1 < 2 and passes, the second gives 2 < 2 and fails, as does each later one. Opening another
    // file before the data files would shift this count.
    json_file::test_kancasi_kur([&](json_file::Islem i) { return i != json_file::Islem::Ac || ++acilis < 2; });
    // "Evet" to the overwrite, then "Hayır" to going on without a safety backup.
    m_kayit.soru_cevaplari = {true, false};
    QTest::mouseClick(p.geri_yukle_dugmesi(), Qt::LeftButton);
    json_file::test_kancasi_kur({});
    // Exactly two: after the second "Hayır" no success message or further question follows.
    QCOMPARE(m_kayit.istekler.size(), size_t(2));
    const ui_hooks::Istek& ikinci = m_kayit.istekler[1];
    QCOMPARE(ikinci.tur, ui_hooks::Tur::Soru);
    QCOMPARE(ikinci.baslik, QStringLiteral("Geri Yükle"));
    QVERIFY(ikinci.varsayilan_hayir);
    QVERIFY2(ikinci.metin.contains(QStringLiteral("güvenlik yedeği alınamadı")), qPrintable(ikinci.metin));
    QCOMPARE(v.oku("cari_hesaplar.json"), QByteArray("[\"degisti\"]"));
    QCOMPARE(baslatma, 0);
}

void TstUiYedekleme::geri_yukleme_stok_sorusu_data()
{
    QTest::addColumn<QByteArray>("mevcut"); // the current stock file; empty: none
    QTest::addColumn<bool>("isaretli");     // the box as the dialog opens
    QTest::addColumn<bool>("kullanici");    // the user ticks it
    QTest::addColumn<QString>("cumle");
    QTest::addColumn<QByteArray>("sonra");
    // yeni is what the data folder holds at the restore, eski what the archive holds, so the
    // content left afterwards tells which one won.
    const QByteArray yeni = R"([{"stok_kodu": "YENI"}])", eski = R"([{"stok_kodu": "ESKI"}])";
    const QString atlanir = QStringLiteral("Stok kartları (stok_verileri.json) geri yüklenmeyecek; mevcut stok "
                                           "kartları korunur.\n\n");
    const QString yuklenir = QStringLiteral("Stok kartları (stok_verileri.json) da geri yüklenecek.\n\n");
    QTest::newRow("kartlar korunur") << yeni << false << false << atlanir << yeni;
    QTest::newRow("istenirse kartlar da") << yeni << false << true << yuklenir << eski;
    QTest::newRow("stok dosyası yok") << QByteArray() << true << false << yuklenir << eski;
    // A file with an empty list counts like a missing one: there are no cards to protect, so the
    // box starts ticked.
    QTest::newRow("stok dosyası boş") << QByteArray("[]") << true << false << yuklenir << eski;
}

void TstUiYedekleme::geri_yukleme_stok_sorusu()
{
    QFETCH(QByteArray, mevcut);
    QFETCH(bool, isaretli);
    QFETCH(bool, kullanici);
    QFETCH(QString, cumle);
    QFETCH(QByteArray, sonra);
    GeciciVeri v;
    QTemporaryDir d;
    v.yaz("cari_hesaplar.json", "[1]");
    v.yaz("stok_verileri.json", R"([{"stok_kodu": "ESKI"}])");
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY2(a.ok(), qPrintable(a.hata));
    // The archive was made with ESKI in this file; it is removed so that the row alone decides
    // whether a current stock file exists.
    QFile::remove(v.yol("stok_verileri.json"));
    if (!mevcut.isEmpty())
        v.yaz("stok_verileri.json", mevcut);
    v.yaz_json("ayarlar.json", Json{{"yedek", {{"dizin", (d.path() + "/yedekler").toStdString()}}}});

    GeriYuklePenceresi p([] { return IslemSonucu::tamam(); }, [](QWidget*) {});
    QCOMPARE(test_support::gorunen_metin(p.stok_secimi()), QStringLiteral("Stok kartlarını da geri yükle"));
    // Checked before an archive is chosen: the starting state depends on the current stock file,
    // which must be in place before the dialog is built.
    QCOMPARE(p.stok_secimi()->isChecked(), isaretli);
    p.yol_alani()->setText(a.yol);
    p.ozeti_goster();
    if (kullanici)
        p.stok_secimi()->setChecked(true);
    // Row 1 is the stock file, after cari_hesaplar.json. Ticking the box after the summary was
    // shown has to take the "[atlanacak]" mark away.
    QCOMPARE(p.tablo()->item(1, 0)->text(), p.stok_secimi()->isChecked()
                                                ? QStringLiteral("stok_verileri.json")
                                                : QStringLiteral("stok_verileri.json  [atlanacak]"));
    m_kayit.soru_cevaplari = {true};
    QTest::mouseClick(p.geri_yukle_dugmesi(), Qt::LeftButton);
    // The first request is the question; the last is the success message. The stock sentence
    // stands between the warning and "Devam?", and is absent when the archive has no stock file,
    // as in geri_yukleme_sorulari_ve_yeniden_baslatma.
    QCOMPARE(m_kayit.istekler.at(0).metin, QStringLiteral("Seçilen yedek dosyasındaki veriler\nmevcut kayıtların "
                                                          "ÜZERİNE yazılacaktır.\n\n") +
                                               cumle + QStringLiteral("Devam?"));
    QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
    QCOMPARE(v.oku("stok_verileri.json"), sonra);
    QCOMPARE(v.oku("cari_hesaplar.json"), QByteArray("[1]"));
}

void TstUiYedekleme::kapanis_sirasi_yedek_alir_data()
{
    QTest::addColumn<bool>("etkin");
    QTest::addColumn<bool>("okunamaz");
    QTest::newRow("kapali") << false << false;
    QTest::newRow("acik") << true << false;
    // The backup has to be enabled here, or the unreadable file would never be opened for it.
    QTest::newRow("okunamayan_dosya") << true << true;
}

void TstUiYedekleme::kapanis_sirasi_yedek_alir()
{
    QFETCH(bool, etkin);
    QFETCH(bool, okunamaz);
    GeciciVeri v;
    v.yaz("cari_hareketler.json", "[]");
    const QString klasor = v.kok() + "/yedekler";
    v.yaz_json("ayarlar.json", Json{{"yedek", {{"enabled", etkin}, {"dizin", klasor.toStdString()}}}});
    Baslatici b;
    auto* ana = new AnaMenuPenceresi(b); // the close sequence deletes it
    int cikis = 0;
    ana->set_onay([](QWidget*) { return true; });
    // Replaces the real exit, which would end the test run, and counts that the close got that
    // far.
    ana->set_cikis([&] { ++cikis; });
    int acilis = 0;
    // Set after the window is built, so only openings of the close sequence count: the first, for
    // the settings, passes and the second, for the data file, fails.
    if (okunamaz)
        json_file::test_kancasi_kur([&](json_file::Islem i) { return i != json_file::Islem::Ac || ++acilis < 2; });
    // The window is gone after this, so ana must not be used below.
    ana->kapanis_sirasi();
    json_file::test_kancasi_kur({});
    // The close goes on whatever the backup did.
    QCOMPARE(cikis, 1);
    // One archive only in the row "acik". A folder that was never created also lists as empty,
    // giving 0 for the other two.
    QCOMPARE(QDir(klasor).entryList({"*.ydk"}, QDir::Files).size(), etkin && !okunamaz ? 1 : 0);
    if (okunamaz) {
        QVERIFY(m_kayit.son());
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Kapanış Yedeği Hatası"));
        QVERIFY2(m_kayit.son()->metin.contains(QStringLiteral("dosyası okunamadı")), qPrintable(m_kayit.son()->metin));
    } else {
        // A close without trouble is silent, whether it took a backup or had none to take.
        QVERIFY(m_kayit.istekler.empty());
    }
}

// Creates the QApplication that the widgets need before it runs the tests.
QTEST_MAIN(TstUiYedekleme)
#include "tst_ui_yedekleme.moc"
