/*
 * Checks who may do what in the program: the decision for a role and a right, the messages that go
 * with it, and the session a child process takes over. tablo_data supplies rows of role, right and
 * expected decision, and Qt Test runs tablo once for each row, asking both the plain decision and
 * the enforcing call. mesajlar pins the exact wording users see. oturum_cocuk_sureci works on real
 * user records in a temporary data folder and passes the user through environment variables, so
 * its steps depend on their order.
 */
#include "common/kullanicilar.h"
#include "common/oturum_belirteci.h"
#include "common/yetkiler.h"
#include "test_support.h"
#include <QtTest>

using test_support::GeciciVeri;

using yetki::Hak;
using yetki::Karar;
// Makes the two enums known to Qt's metatype system, through which addColumn and QFETCH carry the
// values of a row.
Q_DECLARE_METATYPE(Hak)
Q_DECLARE_METATYPE(Karar)

class TstYetkiler : public QObject
{
    Q_OBJECT

  private slots:
    void tablo_data()
    {
        QTest::addColumn<QString>("rol");
        QTest::addColumn<Hak>("hak");
        QTest::addColumn<Karar>("beklenen");
        const QString Y = QString::fromUtf8(yetki::YONETICI), M = QString::fromUtf8(yetki::MUHASEBE),
                      T = QString::fromUtf8(yetki::TEZGAH), D = QString::fromUtf8(yetki::TASARIM);
        // The manager's rows come from the list of rights itself, so a right added to haklar() is
        // expected to be Izinli here without a new line.
        for (Hak h : yetki::haklar())
            QTest::addRow("yonetici %d", int(h)) << Y << h << Karar::Izinli;
        // The other roles are sampled by hand because their answers differ by right. The counter
        // rows cover all three decisions: Satis is Izinli, KayitDuzeltIptal is OnayGerekir and
        // HesapStokSil is Yasak.
        QTest::newRow("muhasebe satis") << M << Hak::Satis << Karar::Izinli;
        QTest::newRow("muhasebe raporlar") << M << Hak::Raporlar << Karar::Izinli;
        QTest::newRow("muhasebe yedek") << M << Hak::Yedekleme << Karar::Izinli;
        QTest::newRow("muhasebe kullanicilar") << M << Hak::Kullanicilar << Karar::Yasak;
        QTest::newRow("muhasebe geri yukleme") << M << Hak::GeriYukleme << Karar::Yasak;
        QTest::newRow("tezgah satis") << T << Hak::Satis << Karar::Izinli;
        QTest::newRow("tezgah tahsilat") << T << Hak::Tahsilat << Karar::Izinli;
        QTest::newRow("tezgah ekstre") << T << Hak::Ekstreler << Karar::Izinli;
        QTest::newRow("tezgah iptal") << T << Hak::KayitDuzeltIptal << Karar::OnayGerekir;
        QTest::newRow("tezgah fiyat alti") << T << Hak::FiyatAltiSatis << Karar::OnayGerekir;
        QTest::newRow("tezgah silme") << T << Hak::HesapStokSil << Karar::Yasak;
        QTest::newRow("tezgah fiyat") << T << Hak::FiyatStokDegistir << Karar::Yasak;
        QTest::newRow("tezgah raporlar") << T << Hak::Raporlar << Karar::Yasak;
        QTest::newRow("tezgah ayarlar") << T << Hak::Ayarlar << Karar::Yasak;
        QTest::newRow("tezgah geri yukleme") << T << Hak::GeriYukleme << Karar::Yasak;
        QTest::newRow("tasarim teklif") << D << Hak::Teklifler << Karar::Izinli;
        QTest::newRow("tasarim stok") << D << Hak::StokGoruntule << Karar::Izinli;
        QTest::newRow("tasarim satis") << D << Hak::Satis << Karar::Yasak;
        QTest::newRow("tasarim fiyat") << D << Hak::FiyatStokDegistir << Karar::Yasak;
        // Both rights asked here are Izinli for TEZGAH, so the refusal comes from the role name,
        // unknown here and empty in the next row.
        QTest::newRow("bilinmeyen rol") << QStringLiteral("Patron") << Hak::Satis << Karar::Yasak;
        QTest::newRow("bos rol") << QString() << Hak::Ekstreler << Karar::Yasak;
    }
    void tablo()
    {
        QFETCH(QString, rol);
        QFETCH(Hak, hak);
        QFETCH(Karar, beklenen);
        QCOMPARE(yetki::karar(rol, hak), beklenen);
        // The logic refuses what the table refuses; an approval lets through only what asks for one.
        QCOMPARE(yetki::denetle(rol, hak).ok(), beklenen == Karar::Izinli);
        // For example, "tezgah iptal" expects OnayGerekir: refused without approval, accepted with
        // it. "tezgah silme" expects Yasak and stays refused both times.
        QCOMPARE(yetki::denetle(rol, hak, true).ok(), beklenen != Karar::Yasak);
    }

    void mesajlar()
    {
        const QString T = QString::fromUtf8(yetki::TEZGAH);
        // A right that needs approval gives a fixed sentence, while a forbidden one ends with the
        // right's display name.
        const IslemSonucu o = yetki::denetle(T, Hak::KayitDuzeltIptal);
        QCOMPARE(o.metin, QStringLiteral("Bu işlem için yönetici onayı gerekiyor"));
        const IslemSonucu y = yetki::denetle(T, Hak::GeriYukleme);
        QCOMPARE(y.metin, QStringLiteral("Bu işlem için yetkiniz yok: Geri yükleme"));
        // The hint takes no role: it builds the refusal text from the right alone.
        QCOMPARE(yetki::yetki_ipucu(Hak::Raporlar), QStringLiteral("Bu işlem için yetkiniz yok: Raporları görme"));
        // The refusal text ends in this name, so a right without one would leave nothing after the
        // colon.
        for (Hak h : yetki::haklar())
            QVERIFY(!yetki::hak_adi(h).isEmpty());
    }

    // A process without a sign-in of its own takes the user of the token the main menu handed down,
    // and its role from the users file, never from the environment.
    void oturum_cocuk_sureci()
    {
        GeciciVeri v;
        kullanicilar::test_iterasyon_kur(1000);
        QVERIFY(kullanicilar::kaydet(v.veri(), {}, QStringLiteral("çırak"), QStringLiteral("Çırak"),
                                     QString::fromUtf8(yetki::TEZGAH), true, QStringLiteral("p"))
                    .ok());
        QVERIFY(kullanicilar::kaydet(v.veri(), QStringLiteral("yonetici"), QStringLiteral("yonetici"),
                                     QStringLiteral("Yönetici"), QString::fromUtf8(yetki::YONETICI), true,
                                     QStringLiteral("y"))
                    .ok());
        qputenv("MIZANOR_VERI_DIR", v.veri().toUtf8());
        // The test plays parent and child in one process, so the session is cleared first;
        // otherwise a user already signed in could satisfy the checks below.
        kullanicilar::oturum_sifirla();
        // The call gets the user name and the data folder but no role, so the TEZGAH expected
        // below has to come from the record saved above.
        qputenv(oturum_belirteci::ORTAM, oturum_belirteci::yaz(QStringLiteral("çırak"), v.veri()).deger.toUtf8());
        QVERIFY(oturum_belirteci::devral());
        QCOMPARE(kullanicilar::oturum().rol, QString::fromUtf8(yetki::TEZGAH));
        // These calls take only the right; the role is that of the session just taken over.
        QVERIFY(!kullanicilar::izinli(Hak::Raporlar));
        QCOMPARE(kullanicilar::izin(Hak::KayitDuzeltIptal), Karar::OnayGerekir);
        qunsetenv("MIZANOR_VERI_DIR");
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include below it is required because
// a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstYetkiler)
#include "tst_yetkiler.moc"
