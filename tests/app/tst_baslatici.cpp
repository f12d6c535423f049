/*
 * Tests how the launcher starts the account window and the statement window as separate processes,
 * and the small files that pass the last chosen account and a sale mark between them. Shell
 * scripts stand in for the real program and report their arguments or working folder through a
 * file named in ARGS_OUT. The launcher returns its messages as values, which goster() hands to the
 * recorder shared by all tests; init() empties that recorder before each one.
 */
#include "accounts/son_secilen_cari.h"
#include "app/baslatici.h"
#include "common/paths.h"
#include "test_support.h"
#include <QtTest>

class TstLauncher : public QObject
{
    Q_OBJECT
    ui_hooks::Kaydedici m_kayit;
    // Expected both when no account has been chosen yet and when the stored code is blank.
    const QString W1 = QStringLiteral("Önce 'Cari Hesaplar' penceresinde bir cari seçin\n"
                                      "veya cari penceresindeki 'Hesap Ekstresi' butonunu kullanın.");

    // A stand-in child that writes its arguments, one per line, to $ARGS_OUT.
    QString kaydedici_program(const QString& klasor)
    {
        const QString yol = klasor + "/cocuk.sh";
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        // The marker file is created last, after the output is complete, so a reader that waits
        // for it never sees half a list.
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$ARGS_OUT\"\npwd >> "
                "\"$ARGS_OUT\"\ntouch \"$ARGS_OUT.tamam\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return yol;
    }
    // Waits at most 150 x 20 ms, about three seconds, then reads whatever is there. Empty lines
    // are skipped, so an empty argument would not show up in the list.
    QStringList bekle_ve_oku(const QString& yol)
    {
        QFile f(yol);
        // The stand-in writes its working folder last.
        for (int i = 0; i < 150 && !(f.exists() && f.size() > 0 && QFile::exists(yol + ".tamam")); ++i)
            QTest::qWait(20);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

  private slots:
    void init()
    {
        m_kayit.kur();
        m_kayit.temizle();
    }

    void son_cari_dosyasi()
    {
        test_support::GeciciVeri v;
        son_secilen_cariyi_kaydet(v.veri(), "CARI00007", "Çağlar Öztürk Matbaacılık", "Cari Hesap");
        // Compact, non-ASCII as is.
        QCOMPARE(v.oku("son_secilen_cari.json"),
                 QByteArray(R"({"cari_kodu":"CARI00007","unvan":"Çağlar Öztürk Matbaacılık","grup":"Cari Hesap"})"));
        const SonCari c = son_secilen_cariyi_oku(v.veri());
        QCOMPARE(c.unvan, QStringLiteral("Çağlar Öztürk Matbaacılık"));
        // A code stored as a number is read as its text, and null as an empty string.
        v.yaz("son_secilen_cari.json", "{\n \"cari_kodu\": 12, \"unvan\": null}");
        const SonCari d = son_secilen_cariyi_oku(v.veri());
        QCOMPARE(d.cari_kodu, QStringLiteral("12"));
        QCOMPARE(d.unvan, QString());
        v.yaz("son_secilen_cari.json", "bozuk");
        QCOMPARE(son_secilen_cariyi_oku(v.veri()).cari_kodu, QString());
    }

    void satis_isareti()
    {
        test_support::GeciciVeri v;
        satis_isareti_yaz(v.veri(), "  CARI00003 ");
        QCOMPARE(v.oku("satis_yapildi.txt"), QByteArray("CARI00003"));
        // A code of blanks only is ignored, and the earlier mark stays as it was.
        satis_isareti_yaz(v.veri(), "   ");
        QCOMPARE(v.oku("satis_yapildi.txt"), QByteArray("CARI00003"));
    }

    void ekstre_uyarilari()
    {
        test_support::GeciciVeri v;
        Baslatici b;
        // The launcher gets a program that exists, so an unchanged process id of 0 at the end
        // means that it chose not to start anything.
        b.set_program("/bin/false");
        ui_hooks::goster(nullptr, b.cari_hesap_ekstresi_menuden());
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Cari Hesap Ekstresi"));
        QCOMPARE(m_kayit.son()->metin, W1);
        v.yaz("son_secilen_cari.json", R"({"cari_kodu": "  ", "unvan": "x"})");
        ui_hooks::goster(nullptr, b.cari_hesap_ekstresi_menuden());
        QCOMPARE(m_kayit.son()->metin, W1);
        // The chosen code is present but missing from the account list, so the message names it
        // instead of asking for a first choice.
        v.yaz("son_secilen_cari.json", R"({"cari_kodu": "CARI00009", "unvan": "x"})");
        v.yaz("cari_hesaplar.json", R"([{"cari_kodu": "CARI00001"}])");
        ui_hooks::goster(nullptr, b.cari_hesap_ekstresi_menuden());
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Uyari);
        QCOMPARE(
            m_kayit.son()->metin,
            QStringLiteral("Son seçilen cari bulunamadı: CARI00009\nLütfen cari listesinden cariyi yeniden seçin."));
        QCOMPARE(b.ekstre_slot().pid, 0);
    }

    void ekstre_baslatir_hesaptaki_bilgilerle()
    {
        test_support::GeciciVeri v;
        const QString cikti = v.kok() + "/args.txt";
        // The child inherits the environment, so this must be set before the launch.
        qputenv("ARGS_OUT", cikti.toUtf8());
        Baslatici b;
        b.set_program(kaydedici_program(v.kok()));
        // The code has blanks around it and the title is outdated; the launcher has to trim the
        // first and look up the account for the second.
        v.yaz("son_secilen_cari.json", R"({"cari_kodu": " CARI00002 ", "unvan": "Eski Ünvan", "grup": "Nakit"})");
        v.yaz("cari_hesaplar.json", R"([{"cari_kodu": "CARI00002", "unvan": "Yeni Ünvan A.Ş."}])");
        ui_hooks::goster(nullptr, b.cari_hesap_ekstresi_menuden());
        QVERIFY(b.ekstre_slot().pid != 0);
        const QStringList a = bekle_ve_oku(cikti);
        // The account's title wins; its missing group keeps the file's value; blanks stay inside one element.
        QCOMPARE(a.mid(0, 4), (QStringList{"--ekstre", "CARI00002", "Yeni Ünvan A.Ş.", "Nakit"}));
        QVERIFY(m_kayit.istekler.empty());
    }

    void tek_seferde_bir_cari_ve_calisma_klasoru()
    {
        test_support::GeciciVeri v;
        const QString uyur = v.kok() + "/uyu.sh";
        QFile f(uyur);
        f.open(QIODevice::WriteOnly);
        // exec lets sleep take over the shell's process id, so ending that process ends the sleep
        // as well. The 30 seconds keep it running while the second call is made.
        f.write("#!/bin/sh\npwd > \"$ARGS_OUT\"\ntouch \"$ARGS_OUT.tamam\"\nexec sleep 30\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        const QString cikti = v.kok() + "/pwd.txt";
        qputenv("ARGS_OUT", cikti.toUtf8());
        Baslatici b;
        b.set_program(uyur);
        QVERIFY(b.cari_menuyu_ac().ok());
        const auto ilk = b.cari_slot().pid;
        QVERIFY(ilk != 0);
        QVERIFY(b.cari_menuyu_ac().ok());
        QCOMPARE(b.cari_slot().pid, ilk); // running: no second process
        // pwd may print a path with links resolved, so the expected folder is brought to its
        // canonical form too.
        QCOMPARE(bekle_ve_oku(cikti).value(0), QFileInfo(paths::data_root()).canonicalFilePath());
        b._close_child_windows_and_processes();
        // Ending a process takes a moment, so the test polls for up to about two seconds before it
        // insists.
        for (int i = 0; i < 100 && platform::calisiyor_mu(b.cari_slot()); ++i)
            QTest::qWait(20);
        QVERIFY(!platform::calisiyor_mu(b.cari_slot()));
        QVERIFY(b.cari_menuyu_ac().ok());
        QVERIFY(b.cari_slot().pid != ilk); // ended: the next call starts a new one
        b._close_child_windows_and_processes();
    }

    void baslatilamayan_cari()
    {
        test_support::GeciciVeri v;
        Baslatici b;
        // No such file exists, so the start itself fails and the error has to come back as a
        // message.
        b.set_program(v.kok() + "/yok/program");
        ui_hooks::goster(nullptr, b.cari_menuyu_ac());
        QVERIFY(m_kayit.son());
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Cari Hesaplar"));
        QVERIFY(m_kayit.son()->metin.startsWith(QStringLiteral("Cari penceresi başlatılamadı:\n")));
    }
};

QTEST_GUILESS_MAIN(TstLauncher)
#include "tst_baslatici.moc"
