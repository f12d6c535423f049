// A whole sale entered into the real program by keyboard only: the sales window of a `--satis`
// process under X, key events from xdotool (no pointer), two lines and a payment, Ctrl+Enter; the
// sale is then read back from the data file.
#include "test_support.h"
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

bool xdotool(const QStringList& args, QString* cikti = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return false;
    if (cikti)
        *cikti = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return true;
}

bool tus(const QStringList& tuslar)
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + tuslar);
}

bool yaz(const QString& metin)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), metin});
}

} // namespace

class TstUiSatisKlavyeX11 : public QObject
{
    Q_OBJECT
  private slots:
    void klavyeyle_satis()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs xdotool");
        test_support::GeciciVeri v;
        QProcess p;
        p.setWorkingDirectory(v.kok());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral(MIZANOR_EXE),
                {QStringLiteral("--satis"), QStringLiteral("CARI00001"), QStringLiteral("Ayse Yilmaz"),
                 QStringLiteral("Nakit"), QStringLiteral("0,00")});
        QVERIFY(p.waitForStarted(10000));
        auto bitir = qScopeGuard([&p] {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(5000);
            }
        });

        QString pencere;
        QVERIFY(xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--name"), QStringLiteral("^Satış İşlemi$")},
                        &pencere));
        pencere = pencere.section(QLatin1Char('\n'), 0, 0);
        QVERIFY(!pencere.isEmpty());
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), pencere}));
        QTest::qWait(1000);

        // The window opens at the stock code of the input line. F5 draws the document number.
        QVERIFY(tus({QStringLiteral("F5")}));
        // Line 1: code, name, unit, price, width, length, quantity, VAT rate, VAT mode.
        QVERIFY(yaz(QStringLiteral("K1")));
        QVERIFY(tus({QStringLiteral("Return")}));
        QVERIFY(yaz(QStringLiteral("Afis")));
        QVERIFY(tus({QStringLiteral("Return"), QStringLiteral("Return")}));
        QVERIFY(yaz(QStringLiteral("100")));
        QVERIFY(tus({QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return")}));
        QVERIFY(yaz(QStringLiteral("2")));
        QVERIFY(tus({QStringLiteral("Return")}));
        QVERIFY(yaz(QStringLiteral("20")));
        QVERIFY(tus({QStringLiteral("Return"), QStringLiteral("Return")}));
        // Line 2, from the stock code again.
        QVERIFY(yaz(QStringLiteral("K2")));
        QVERIFY(tus({QStringLiteral("Return")}));
        QVERIFY(yaz(QStringLiteral("Kartvizit")));
        QVERIFY(tus({QStringLiteral("Return"), QStringLiteral("Return")}));
        QVERIFY(yaz(QStringLiteral("50")));
        QVERIFY(tus({QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return")}));
        QVERIFY(yaz(QStringLiteral("1")));
        QVERIFY(tus({QStringLiteral("Return")}));
        QVERIFY(yaz(QStringLiteral("0")));
        QVERIFY(tus({QStringLiteral("Return"), QStringLiteral("Return")}));
        // The payment, then save and the slip.
        QVERIFY(tus({QStringLiteral("alt+o")}));
        QVERIFY(yaz(QStringLiteral("150")));
        QVERIFY(tus({QStringLiteral("ctrl+Return")}));

        Json satislar;
        QTRY_VERIFY_WITH_TIMEOUT(
            (satislar = v.oku_json(QStringLiteral("satis_kayitlari.json"))).is_array() && satislar.size() == 1, 10000);
        const Json& s = satislar[0];
        QCOMPARE(s.value("cari_kodu", ""), std::string("CARI00001"));
        const Json satirlar = s.value("satirlar", Json::array());
        QCOMPARE(int(satirlar.size()), 2);
        QStringList kodlar;
        for (const Json& r : satirlar)
            kodlar << QString::fromStdString(r.value("stok_kodu", ""));
        kodlar.sort();
        QCOMPARE(kodlar, (QStringList{"K1", "K2"}));
        QCOMPARE(s.value("belge_no", ""), std::string("SN000001")); // drawn by F5
        QCOMPARE(s.value("genel_toplam", 0.0), 290.0);              // 2 x 100 + 20 % VAT, 1 x 50
        QCOMPARE(s.value("odenen", 0.0), 150.0);
        QCOMPARE(s.value("kalan_borc", 0.0), 140.0);

        // The slip preview is open; Escape closes it, and Escape closes the saved sale at once.
        auto pencere_sayisi = [&p] {
            QString c;
            xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(p.processId()), QStringLiteral("--name"), QStringLiteral(".")},
                    &c);
            return c.isEmpty() ? 0 : int(c.split(QLatin1Char('\n')).size());
        };
        QTRY_VERIFY_WITH_TIMEOUT(pencere_sayisi() >= 2, 10000); // the sale and its slip
        QTest::qWait(300);
        QVERIFY(tus({QStringLiteral("Escape")}));
        QTest::qWait(300);
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), pencere}));
        QVERIFY(tus({QStringLiteral("Escape")}));
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_GUILESS_MAIN(TstUiSatisKlavyeX11)
#include "tst_ui_satis_klavye_x11.moc"
