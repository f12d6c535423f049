/*
 * Checks the addresses and labels built from the program's identity data: form encoding, the
 * support link, and the web, mail, phone chat and live chat entries. Each test starts from the
 * fallback identity and overrides just the fields it needs. No address is opened; the results are
 * compared as text or taken apart again with QUrl.
 */
#include "app/about_logic.h"
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

class TstAbout : public QObject
{
    Q_OBJECT

  private slots:
    void kodlama_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("kodlu");
        QTest::newRow("sade") << "Mizanor"
                              << "Mizanor";
        QTest::newRow("surum") << "Professional Sürüm 3.0"
                               << "Professional+S%C3%BCr%C3%BCm+3.0";
        // Characters that separate parts of an address must be escaped inside a value; a space
        // becomes a plus, so a real plus has to become %2B.
        QTest::newRow("ayiraclar") << "a&b=c?d/e+f%"
                                   << "a%26b%3Dc%3Fd%2Fe%2Bf%25";
        QTest::newRow("guvenli") << "_.-~"
                                 << "_.-~";
        QTest::newRow("bos") << ""
                             << "";
    }
    void kodlama()
    {
        QFETCH(QString, deger);
        QFETCH(QString, kodlu);
        QCOMPARE(about::form_kodla(deger), kodlu);
    }

    void destek_baglantisi()
    {
        app_info::Kimlik k = app_info::yedek_kimlik();
        k.SUPPORT_URL = QStringLiteral("https://destek.example/canli");
        QCOMPARE(about::destek_adresi(k),
                 QStringLiteral(
                     "https://destek.example/canli?email=&urun=Mizanor&versiyon=Professional+S%C3%BCr%C3%BCm+3.0"));
        k.APP_NAME = QStringLiteral("Baskı & Co");
        const QUrlQuery q(QUrl(about::destek_adresi(k)));
        // The name contains an ampersand; left unescaped it would split the value and give a
        // fourth item.
        QCOMPARE(q.queryItems().size(), 3);
        QCOMPARE(q.queryItems()[0].first, QStringLiteral("email"));
        // QUrlQuery does not turn a plus back into a space, so the test does it before comparing.
        QCOMPARE(q.queryItemValue(QStringLiteral("urun"), QUrl::FullyDecoded).replace('+', ' '), k.APP_NAME);
    }

    void menu_ve_kanallar()
    {
        app_info::Kimlik k = app_info::yedek_kimlik();
        QCOMPARE(about::web_sitesi_etiketi(k), QStringLiteral("Mizanor Web Sitesi"));
        k.SUPPORT_PHONE = QStringLiteral("+90 (555) 000 11 22");
        const QUrl wa(about::whatsapp_adresi(k));
        QCOMPARE(wa.host(), QStringLiteral("wa.me"));
        // Only the digits of the phone number remain: the plus, blanks and brackets are dropped.
        QCOMPARE(wa.path(), QStringLiteral("/905550001122"));
        QCOMPARE(QUrlQuery(wa).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), about::destek_mesaji());
        k.APP_WEB = QStringLiteral("www.example.com");
        QCOMPARE(about::web_adresi(k), QStringLiteral("https://www.example.com"));
        k.APP_EMAIL = QStringLiteral("a@b.example");
        QCOMPARE(about::eposta_adresi(k), QStringLiteral("mailto:a@b.example"));
        k.LIVE_CHAT_NAME = QStringLiteral("Tawk");
        QCOMPARE(about::canli_sohbet_etiketi(k), QStringLiteral("Canlı Sohbet (Tawk)"));
    }
};

QTEST_GUILESS_MAIN(TstAbout)
#include "tst_about.moc"
