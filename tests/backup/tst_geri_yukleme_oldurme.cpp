// A restoring process killed at random moments: after each kill and the next start, every file the
// restore writes is the old one or every one is the new one, across the whole set (sub-folders
// included), and nothing of the change is left behind.
//
// The executable starts copies of itself with --child, each restoring two archives in turn until
// it is killed. MIZANOR_GERI_YUKLEME_OLDURME sets the number of kills (a few by default).
#include "backup/geri_yukleme.h"
#include "backup/yedek_arsivi.h"
#include "common/denetim_izi.h"
#include "common/json_file.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// The files of one version ("A" or "B"): some in the root, some below it; big enough that writing
// and syncing the set takes a while.
const QStringList DOSYALAR = {QStringLiteral("cari_hesaplar.json"),   QStringLiteral("cari_hareketler.json"),
                              QStringLiteral("satis_kayitlari.json"), QStringLiteral("ayarlar.json"),
                              QStringLiteral("ek/notlar.json"),       QStringLiteral("ek/derin/arsiv.json")};

QByteArray icerik(const QString& dosya, char surum)
{
    Json l = Json::array();
    for (int i = 0; i < 1500; ++i)
        l.push_back({{"surum", std::string(1, surum)},
                     {"dosya", dosya.toStdString()},
                     {"no", i},
                     {"aciklama", "Ofset baskı, 1000 adet broşür, kuşe 115 gr"}});
    // The settings are an object, as a restore wants them.
    return QByteArray::fromStdString(
        json_file::dump(dosya == QLatin1String("ayarlar.json") ? Json{{"kayitlar", l}} : l));
}

void surum_yaz(const QString& veri, char surum, bool derin_dahil)
{
    for (const QString& d : DOSYALAR) {
        if (!derin_dahil && d.contains(QStringLiteral("derin")))
            continue;
        const QString yol = veri + QLatin1Char('/') + d;
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(icerik(d, surum));
    }
}

int cocuk(const QString& a, const QString& b, const QString& veri)
{
    for (int tur = 0;; ++tur) {
        const IslemSonucu geri = yedek::dosyalari_geri_yaz(tur % 2 ? b : a, veri);
        if (!geri) {
            fprintf(stderr, "%s\n", qPrintable(geri.metin));
            return 1;
        }
        if (tur == 0) {
            printf("hazir\n");
            fflush(stdout);
        }
    }
}

} // namespace

class TstGeriYuklemeOldurme : public QObject
{
    Q_OBJECT

  private slots:
    void oldurulen_geri_yukleme();
    void iz_kaydi_degisiklikle_birlikte();
};

// The same kills over a data folder that keeps an audit trail (the archives bring none, so every
// restore adds its entry to it): after each one the data and the trail agree, each restore there
// whole with its entry or not at all, and the chain holds.
void TstGeriYuklemeOldurme::iz_kaydi_degisiklikle_birlikte()
{
    QTemporaryDir d;
    QString arsiv[2];
    for (int i = 0; i < 2; ++i) {
        const QString kaynak = d.filePath(QStringLiteral("kaynak%1/veriler").arg(i));
        surum_yaz(kaynak, char('A' + i), true);
        const yedek::ArsivSonucu r =
            yedek::make_backup_ydk(d.filePath(QStringLiteral("y%1").arg(i)), QString(), kaynak);
        QVERIFY2(r.ok(), qPrintable(r.hata));
        arsiv[i] = r.yol;
    }
    QRandomGenerator g(20270102);
    for (int tur = 0; tur < 6; ++tur) {
        test_support::GeciciVeri v;
        surum_yaz(v.veri(), 'A', false);
        denetim_izi::Giris ilk;
        ilk.tur = QStringLiteral("cari");
        ilk.anahtar = QStringLiteral("C1");
        ilk.islem = QStringLiteral("ekle");
        QVERIFY(denetim_izi::ekle(v.veri(), {ilk}).ok());
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), arsiv[0], arsiv[1], v.veri()});
        QVERIFY(p.waitForStarted());
        QVERIFY2(p.waitForReadyRead(30000), p.readAllStandardError().constData());
        QThread::msleep(g.bounded(0, 150));
        p.kill();
        QVERIFY(p.waitForFinished());
        QString hata;
        QVERIFY2(json_file::bekleyen_islemleri_tamamla(v.veri(), &hata), qPrintable(hata));
        const denetim_izi::Dogrulama z = denetim_izi::zinciri_dogrula(v.veri());
        QVERIFY2(z.saglam, qPrintable(z.metin));
        // k restores done: the first wrote A, the second B, and so on.
        const long long k = z.sayi - 1;
        QVERIFY(k >= 1);
        const char beklenen = k % 2 ? 'A' : 'B';
        for (const QString& f : DOSYALAR)
            QVERIFY2(v.oku(f) == icerik(f, beklenen),
                     qPrintable(QStringLiteral("tur %1: %2 geri yükleme kaydı, %3 %4 değil")
                                    .arg(tur)
                                    .arg(k)
                                    .arg(f)
                                    .arg(QLatin1Char(beklenen))));
    }
}

void TstGeriYuklemeOldurme::oldurulen_geri_yukleme()
{
    bool ok = false;
    int tur_sayisi = qEnvironmentVariableIntValue("MIZANOR_GERI_YUKLEME_OLDURME", &ok);
    if (!ok || tur_sayisi <= 0)
        tur_sayisi = 16;
    QTemporaryDir d;
    // The two archives, made from two versions of the data folder.
    QString arsiv[2];
    for (int i = 0; i < 2; ++i) {
        const QString kaynak = d.filePath(QStringLiteral("kaynak%1/veriler").arg(i));
        surum_yaz(kaynak, char('A' + i), true);
        const yedek::ArsivSonucu r =
            yedek::make_backup_ydk(d.filePath(QStringLiteral("y%1").arg(i)), QString(), kaynak);
        QVERIFY2(r.ok(), qPrintable(r.hata));
        arsiv[i] = r.yol;
    }

    QRandomGenerator g(20261218);
    int kesilen = 0;  // kills that cut a restore between its first and its last rename
    int yazarken = 0; // kills that left new files beside their targets
    for (int tur = 0; tur < tur_sayisi; ++tur) {
        test_support::GeciciVeri v;
        // The old data lacks the deepest folder: the restore makes it.
        surum_yaz(v.veri(), 'A', false);
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), arsiv[0], arsiv[1], v.veri()});
        QVERIFY(p.waitForStarted());
        // The kill is meant to hit it while it writes: after its first restore, at a random moment.
        QVERIFY2(p.waitForReadyRead(30000), p.readAllStandardError().constData());
        QThread::msleep(g.bounded(0, 150));
        QCOMPARE(p.state(), QProcess::Running);
        p.kill();
        QVERIFY(p.waitForFinished());

        // The next start finishes or discards what the kill cut.
        if (QFileInfo::exists(v.yol(QStringLiteral("islem_gunlugu.json"))))
            ++kesilen;
        for (QDirIterator it(v.veri(), {QStringLiteral("*.islem-*")}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext(); it.next()) {
            ++yazarken;
            break;
        }
        QString hata;
        QVERIFY2(json_file::bekleyen_islemleri_tamamla(v.veri(), &hata), qPrintable(hata));

        // One version across the whole set.
        QString surumler;
        for (const QString& f : DOSYALAR) {
            const QByteArray b = v.oku(f);
            const char s = b == icerik(f, 'A') ? 'A' : b == icerik(f, 'B') ? 'B' : '?';
            QVERIFY2(s != '?', qPrintable(QStringLiteral("tur %1: %2 yarım ya da bilinmeyen").arg(tur).arg(f)));
            surumler += QLatin1Char(s);
        }
        QVERIFY2(surumler == QString(DOSYALAR.size(), QLatin1Char('A')) ||
                     surumler == QString(DOSYALAR.size(), QLatin1Char('B')),
                 qPrintable(QStringLiteral("tur %1: karışık %2").arg(tur).arg(surumler)));
        // Nothing of the change is left (a lock file may be: it means nothing).
        QDirIterator it(v.veri(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            QVERIFY2(!f.contains(QStringLiteral("islem")) || f.endsWith(QStringLiteral(".lock")), qPrintable(f));
        }
        // And the next restore goes through.
        const IslemSonucu geri = yedek::dosyalari_geri_yaz(arsiv[1], v.veri());
        QVERIFY2(geri.ok(), qPrintable(geri.metin));
        for (const QString& f : DOSYALAR)
            QCOMPARE(v.oku(f), icerik(f, 'B'));
    }
    qInfo("%d öldürme: %d tanesi yeni dosyalar yazılırken, %d tanesi yer değiştirmeler sırasında", tur_sayisi, yazarken,
          kesilen);
}

int main(int argc, char** argv)
{
    if (argc >= 5 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        const QStringList a = app.arguments();
        return cocuk(a[2], a[3], a[4]);
    }
    QCoreApplication app(argc, argv);
    TstGeriYuklemeOldurme t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_geri_yukleme_oldurme.moc"
