// Restore with real processes under an X server: the main menu has the accounts window open as a
// child process; a restore from the "Yedekleme" menu ends that child before it writes, writes the
// archive's data, and the program starts again on the restored data.
#include "app/baslatici.h"
#include "app/ui/ana_menu_penceresi.h"
#include "backup/ui/geri_yukle_penceresi.h"
#include "backup/ui/yedek_factory.h"
#include "backup/yedek_arsivi.h"
#include "platform/process.h"
#include "platform/window_owner.h"
#include "test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

// Processes whose parent is `ebeveyn` and whose command line holds `mod` ("" = any).
QList<qint64> cocuklar(qint64 ebeveyn, const QByteArray& mod)
{
    QList<qint64> l;
    for (const QString& ad : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool sayi = false;
        const qint64 pid = ad.toLongLong(&sayi);
        if (!sayi)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray s = stat.readAll();
        const QList<QByteArray> alanlar = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (alanlar.size() < 2 || alanlar[0] == "Z" || alanlar[1].toLongLong() != ebeveyn)
            continue;
        QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmd.open(QIODevice::ReadOnly) && (mod.isEmpty() || cmd.readAll().split('\0').contains(mod)))
            l << pid;
    }
    return l;
}

QAction* eylem(QMenu* m, const QString& metin)
{
    for (QAction* a : m->actions())
        if (test_support::gorunen_metin(a) == metin)
            return a;
    return nullptr;
}

} // namespace

class TstUiGeriYuklemeX11 : public QObject
{
    Q_OBJECT
  private slots:
    void geri_yukleme_cocuklari_kapatir_ve_yeniden_baslatir();
};

void TstUiGeriYuklemeX11::geri_yukleme_cocuklari_kapatir_ve_yeniden_baslatir()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    test_support::GeciciVeri v;
    ui_hooks::Kaydedici kayit;
    kayit.kur();
    const QByteArray asil =
        R"([{"cari_kodu": "CARI00001", "unvan": "Yedekteki Ünvan", "musteri_grubu": "Cari Hesap"}])";
    v.yaz("cari_hesaplar.json", asil);
    v.yaz_json("ayarlar.json", Json{{"yedek", {{"dizin", (v.kok() + "/yedekler").toStdString()}}}});
    QTemporaryDir d;
    const yedek::ArsivSonucu arsiv = yedek::make_backup_ydk(d.path(), QString(), v.veri());
    QVERIFY2(arsiv.ok(), qPrintable(arsiv.hata));
    v.yaz("cari_hesaplar.json", R"([{"cari_kodu": "CARI00001", "unvan": "Sonradan Değişen"}])");

    Baslatici b;
    b.set_program(QStringLiteral(MIZANOR_EXE));
    auto* ana = new AnaMenuPenceresi(b);
    ana->set_onay([](QWidget*) { return true; });
    ana->set_cikis([] {});
    ana->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(ana));
    b.set_sahip(platform::PencereId(ana->winId()));

    ana->dugme(0)->click();
    QTRY_VERIFY_WITH_TIMEOUT(platform::baslikla_bul("Cari Hesap Takip") != 0, 30000);
    const platform::Surec cari = b.cari_slot();
    QVERIFY(platform::calisiyor_mu(cari));

    // After the restore the real executable starts again, without arguments as a main menu would.
    platform::Surec yeni;
    bool cari_sonra_calisiyor = true;
    geri_yukleme_sonrasi_kur([&](QWidget* p) {
        yeni = platform::baslat(MIZANOR_EXE, {}, std::string());
        p->window()->close();
    });
    // The dialog is modal: it is driven from the event loop once it is open.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<GeriYuklePenceresi*>(QApplication::activeModalWidget()), 10000);
        auto* p = qobject_cast<GeriYuklePenceresi*>(QApplication::activeModalWidget());
        p->yol_alani()->setText(arsiv.yol);
        p->ozeti_goster();
        p->geri_yukle_dugmesi()->click();
        cari_sonra_calisiyor = platform::calisiyor_mu(cari);
    });
    QMenu* ayarlar = nullptr;
    for (QAction* a : ana->menuBar()->actions())
        if (test_support::gorunen_metin(a) == QStringLiteral("Ayarlar"))
            ayarlar = a->menu();
    QVERIFY(ayarlar);
    QMenu* yedek = eylem(ayarlar, QStringLiteral("Yedekleme"))->menu();
    eylem(yedek, QStringLiteral("Yedekten Geri Yükle..."))->trigger();

    // The accounts child has ended, the data is the archive's, a safety backup was taken.
    QVERIFY(!cari_sonra_calisiyor);
    QCOMPARE(v.oku("cari_hesaplar.json"), asil);
    QCOMPARE(QDir(v.kok() + "/yedekler").entryList({"*.ydk"}, QDir::Files).size(), 1);
    QVERIFY(kayit.son());
    QCOMPARE(kayit.son()->metin, QStringLiteral("Yedek başarıyla geri yüklendi.\nDeğişikliklerin tam uygulanması için "
                                                "program yeniden başlatılacak."));
    QVERIFY(yeni.pid > 0);

    // The new main menu process comes up and opens its own accounts window on the restored data.
    QTRY_VERIFY_WITH_TIMEOUT(!cocuklar(yeni.pid, "--cari-menu").isEmpty(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(platform::baslikla_bul("Cari Hesap Takip") != 0, 60000);
    QCOMPARE(v.oku("cari_hesaplar.json"), asil);

    // The processes this test started end here.
    for (qint64 pid : cocuklar(yeni.pid, QByteArray()))
        ::kill(pid_t(pid), SIGKILL);
    platform::sonlandir(yeni);
    QTRY_VERIFY_WITH_TIMEOUT(!platform::calisiyor_mu(yeni), 10000);
    ana->kapanis_sirasi();
    geri_yukleme_sonrasi_kur({});
}

QTEST_MAIN(TstUiGeriYuklemeX11)
#include "tst_ui_geri_yukleme_x11.moc"
