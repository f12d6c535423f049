// The data files under real processes: writers of sales, collections and accounts at once on a
// realistic data set (every success present exactly once, every number unique, no failure), and
// a writer of changes of several files (sale save, cancel, account delete) killed at random
// moments (after each kill and the next start every file parses, every change is whole or absent,
// and the first save succeeds; a backup taken right after the kill holds every change whole).
//
// The executable starts copies of itself with --child. The sizes are small for the test suite;
// MIZANOR_STRES_YAZAR / MIZANOR_STRES_ADET / MIZANOR_STRES_VERI (a data-set folder to start from)
// and MIZANOR_OLDURME_TURU make the same runs as big as wanted.
#include "accounts/cari_deposu.h"
#include "accounts/tahsilat.h"
#include "backup/geri_yukleme.h"
#include "backup/yedek_arsivi.h"
#include "common/denetim_izi.h"
#include "common/json_file.h"
#include "sales/satis_hesap.h"
#include "sales/satis_kayitlari.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <map>
#include <set>

namespace {

int ortam(const char* ad, int varsayilan)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(ad, &ok);
    return ok && n > 0 ? n : varsayilan;
}

Json satis_kaydi(const QString& kod, const QString& no, int i, const QString& odenen)
{
    satis::Girdi g;
    g.stok_kodu = QStringLiteral("S");
    g.stok_adi = QStringLiteral("Broşür");
    g.fiyat = QStringLiteral("10");
    g.miktar = QString::number(i + 1);
    satis::Baslik b{kod,
                    QStringLiteral("Ünvan ") + kod,
                    QStringLiteral("Nakit"),
                    QStringLiteral("01.02.2025"),
                    QStringLiteral("10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')),
                    no,
                    QString(),
                    QStringLiteral("Nakit"),
                    odenen};
    return satis::satis_kaydi_olustur(b, {satis::satir_olustur(g)}, QDateTime());
}

Json hesap(const QString& kod)
{
    cari::HesapAlanlari a;
    a.deger[0] = kod;
    a.deger[1] = QStringLiteral("Stres ") + kod;
    a.deger[2] = QStringLiteral("Cari Hesap");
    return cari::hesap_kaydi(a);
}

// --child yaz FOLDER satis|tahsilat|hesap ID COUNT: COUNT changes of that kind; the keys it made
// go to stdout, one a line.
int cocuk_yaz(const QString& klasor, const QString& tur, int id, int adet)
{
    const QString kod = QStringLiteral("STRES%1").arg(id);
    if (tur != QLatin1String("hesap")) {
        const auto r = cari::hesap_kaydet(klasor, hesap(kod), false);
        if (!r.ok()) {
            fprintf(stderr, "hesap: %s\n", qPrintable(r.metin));
            return 2;
        }
    }
    for (int i = 0; i < adet; ++i) {
        if (tur == QLatin1String("satis")) {
            const depo::Deger<QString> numara = satis::belge_no_uret(klasor);
            if (!numara.ok()) {
                fprintf(stderr, "numara: %s\n", qPrintable(numara.sonuc.metin));
                return 3;
            }
            const QString& no = numara.deger;
            const satis::KayitSonucu s =
                satis::kaydi_yaz_cariye_ve_dosyaya(klasor, satis_kaydi(kod, no, i, QStringLiteral("5")));
            if (!s.sonuc.ok()) {
                fprintf(stderr, "satış: %s\n", qPrintable(s.sonuc.metin));
                return 4;
            }
            printf("%s\n", qPrintable(no));
        } else if (tur == QLatin1String("tahsilat")) {
            const depo::Deger<QString> no = cari::generate_belge_no(klasor);
            if (!no.ok()) {
                fprintf(stderr, "tahsilat numarası alınamadı\n");
                return 5;
            }
            cari::TahsilatGirdisi g;
            g.cari_kodu = kod;
            g.unvan = QStringLiteral("Stres");
            g.odeme_sekli = QStringLiteral("Nakit");
            g.belge_no = no.deger;
            g.tutar = 7.5;
            g.zaman = QDateTime::currentDateTime();
            const IslemSonucu s = cari::tahsilat_kaydet(klasor, g);
            if (!s.ok()) {
                fprintf(stderr, "tahsilat: %s\n", qPrintable(s.metin));
                return 6;
            }
            printf("%s\n", qPrintable(no.deger));
        } else {
            const QString k = QStringLiteral("%1-%2").arg(kod).arg(i);
            const auto r = cari::hesap_kaydet(klasor, hesap(k), true);
            if (!r.ok()) {
                fprintf(stderr, "hesap: %s\n", qPrintable(r.metin));
                return 7;
            }
            printf("%s\n", qPrintable(k));
        }
        fflush(stdout);
    }
    return 0;
}

// --child dongu FOLDER ID: forever: an account, a sale of it with a payment, now and then the sale
// cancelled or the account deleted with everything of it.
int cocuk_dongu(const QString& klasor, int id)
{
    for (int n = 0;; ++n) {
        const QString kod = QStringLiteral("OLUM%1-%2").arg(id).arg(n / 4);
        if (n % 4 == 0 && !cari::hesap_kaydet(klasor, hesap(kod), false).ok())
            return 2;
        const QString no = QStringLiteral("SN%1%2").arg(id).arg(n, 6, 10, QLatin1Char('0'));
        if (!satis::kaydi_yaz_cariye_ve_dosyaya(klasor, satis_kaydi(kod, no, n, QStringLiteral("3"))).sonuc.ok())
            return 3;
        if (n % 3 == 1 && !satis::iptal_et(klasor, kod, no).sonuc.ok())
            return 4;
        if (n % 4 == 3 && !cari::hesap_sil(klasor, kod).ok())
            return 5;
    }
}

// Every file parses; every sale record has its SATIŞ movement and the other way round, each once;
// every sale's account exists. Returns "" or what is wrong.
QString butunluk(const QString& klasor)
{
    const QDir d(klasor);
    for (const char* ad : {"cari_hesaplar.json", "cari_hareketler.json", "satis_kayitlari.json"})
        if (json_file::durum(d.filePath(QLatin1String(ad))) == json_file::Durum::Bozuk)
            return QStringLiteral("%1 bozuk").arg(QLatin1String(ad));
    std::set<std::string> hesaplar;
    for (const Json& h : json_file::oku_liste(d.filePath(QStringLiteral("cari_hesaplar.json"))))
        hesaplar.insert(h.value("cari_kodu", ""));
    std::map<std::string, int> satislar, hareketler;
    const auto s = json_file::BuyukListe::oku(d.filePath(QStringLiteral("satis_kayitlari.json")));
    for (size_t i = 0; i < s.boyut(); ++i) {
        const auto e = s.eleman(i);
        ++satislar[e.metin("cari_kodu") + "|" + e.metin("belge_no")];
        if (!hesaplar.count(e.metin("cari_kodu")))
            return QStringLiteral("hesabı olmayan satış: %1").arg(QString::fromStdString(e.metin("belge_no")));
    }
    const auto h = json_file::BuyukListe::oku(d.filePath(QStringLiteral("cari_hareketler.json")));
    for (size_t i = 0; i < h.boyut(); ++i) {
        const auto e = h.eleman(i);
        if (e.metin("islem_tipi") == "SATIŞ")
            ++hareketler[e.metin("cari_kodu") + "|" + e.metin("belge_no")];
    }
    for (const auto& [k, n] : satislar)
        if (n != 1 || hareketler[k] != 1)
            return QStringLiteral("yarım satış %1: %2 kayıt, %3 hareket")
                .arg(QString::fromStdString(k))
                .arg(n)
                .arg(hareketler[k]);
    for (const auto& [k, n] : hareketler)
        if (n && !satislar.count(k))
            return QStringLiteral("kaydı olmayan satış hareketi %1").arg(QString::fromStdString(k));
    // The audit trail went with every change: a sound chain, an entry for every sale of the killed
    // writers (accounts "OLUM...") there is, and
    // none saying a sale or an account went that is still there, or leaving a sale gone unsaid.
    const denetim_izi::Dogrulama zincir = denetim_izi::zinciri_dogrula(klasor);
    if (!zincir.saglam)
        return zincir.metin;
    std::set<std::string> eklenen, iptal, silinen_hesap;
    for (const Json& g : denetim_izi::tumunu_oku(klasor)) {
        const std::string tur = g.value("tur", ""), islem = g.value("islem", ""), anahtar = g.value("anahtar", "");
        if (tur == "satis" && islem == "ekle")
            eklenen.insert(anahtar);
        else if (tur == "satis" && islem == "iptal")
            iptal.insert(anahtar);
        else if (tur == "cari" && islem == "sil")
            silinen_hesap.insert(anahtar);
    }
    for (const auto& [k, n] : satislar) {
        if (k.rfind("OLUM", 0) != 0)
            continue; // the data set's own sales and those of other writers predate the trail
        const std::string anahtar = k.substr(0, k.find('|')) + " " + k.substr(k.find('|') + 1);
        if (!eklenen.count(anahtar))
            return QStringLiteral("izde kaydı olmayan satış %1").arg(QString::fromStdString(k));
        if (iptal.count(anahtar))
            return QStringLiteral("izde iptal edilmiş görünen satış %1").arg(QString::fromStdString(k));
    }
    for (const std::string& a : eklenen) {
        const std::string k = a.substr(0, a.find(' ')) + "|" + a.substr(a.find(' ') + 1);
        if (!satislar.count(k) && !iptal.count(a) && !silinen_hesap.count(a.substr(0, a.find(' '))))
            return QStringLiteral("izde gidişi yazılmamış satış %1").arg(QString::fromStdString(a));
    }
    for (const std::string& kod : silinen_hesap)
        if (hesaplar.count(kod))
            return QStringLiteral("izde silinmiş görünen hesap %1").arg(QString::fromStdString(kod));
    return {};
}

void veri_hazirla(const QString& hedef)
{
    const QString kaynak = qEnvironmentVariable("MIZANOR_STRES_VERI");
    if (!kaynak.isEmpty()) {
        for (const QString& f : QDir(kaynak).entryList(QDir::Files)) {
            QFile::remove(QDir(hedef).filePath(f));
            QFile::copy(QDir(kaynak).filePath(f), QDir(hedef).filePath(f));
        }
        return;
    }
    // A small but realistic data set from the demo-data generator.
    const QString uretici =
        QFileInfo(QStringLiteral(MIZANOR_EXE)).absolutePath() + QStringLiteral("/mizanor_demo_data");
    QCOMPARE(QProcess::execute(uretici, {QStringLiteral("--size"), QStringLiteral("S"), QStringLiteral("--out"), hedef,
                                         QStringLiteral("--stok"), QStringLiteral("50")}),
             0);
}

} // namespace

class TstVeriDayaniklilik : public QObject
{
    Q_OBJECT
  private slots:
    void eszamanli_yazarlar();
    void oldurulen_coklu_degisiklikler();
};

void TstVeriDayaniklilik::eszamanli_yazarlar()
{
    test_support::GeciciVeri v;
    veri_hazirla(v.veri());
    const int yazar = ortam("MIZANOR_STRES_YAZAR", 8), adet = ortam("MIZANOR_STRES_ADET", 5);
    // MIZANOR_STRES_TURLER (e.g. "satis") narrows the kinds of writers.
    QStringList turler = {QStringLiteral("satis"), QStringLiteral("tahsilat"), QStringLiteral("hesap")};
    if (qEnvironmentVariableIsSet("MIZANOR_STRES_TURLER"))
        turler = qEnvironmentVariable("MIZANOR_STRES_TURLER").split(QLatin1Char(','));
    std::vector<std::unique_ptr<QProcess>> surecler;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < yazar; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--child"), QStringLiteral("yaz"), v.veri(), turler[i % turler.size()],
                  QString::number(i), QString::number(adet)});
        surecler.push_back(std::move(p));
    }
    std::map<QString, QStringList> yapilan;
    for (int i = 0; i < yazar; ++i) {
        QProcess& p = *surecler[size_t(i)];
        QVERIFY(p.waitForFinished(600000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
        for (const QByteArray& satir : p.readAllStandardOutput().split('\n'))
            if (!satir.isEmpty())
                yapilan[turler[i % turler.size()]] << QString::fromUtf8(satir);
    }
    qInfo("%d yazar x %d değişiklik: %lld ms", yazar, adet, t.elapsed());

    QCOMPARE(butunluk(v.veri()), QString());
    const QDir d(v.veri());
    // Every success is there exactly once, every number unique.
    std::map<std::string, int> satis_no, hareket_no, hesap_kod;
    const auto s = json_file::BuyukListe::oku(d.filePath(QStringLiteral("satis_kayitlari.json")));
    for (size_t i = 0; i < s.boyut(); ++i)
        ++satis_no[s.eleman(i).metin("belge_no")];
    const auto h = json_file::BuyukListe::oku(d.filePath(QStringLiteral("cari_hareketler.json")));
    for (size_t i = 0; i < h.boyut(); ++i)
        ++hareket_no[h.eleman(i).metin("belge_no")];
    for (const Json& k : json_file::oku_liste(d.filePath(QStringLiteral("cari_hesaplar.json"))))
        ++hesap_kod[k.value("cari_kodu", "")];
    QCOMPARE(yapilan[QStringLiteral("satis")].size(), int(turler.contains(QStringLiteral("satis"))) *
                                                          ((yazar + int(turler.size()) - 1) / int(turler.size())) *
                                                          adet);
    QCOMPARE(QSet<QString>(yapilan[QStringLiteral("satis")].begin(), yapilan[QStringLiteral("satis")].end()).size(),
             yapilan[QStringLiteral("satis")].size());
    for (const QString& no : yapilan[QStringLiteral("satis")]) {
        QCOMPARE(satis_no[no.toStdString()], 1);
        QCOMPARE(hareket_no[no.toStdString()], 1);
        QCOMPARE(hareket_no["T-" + no.toStdString()], 1);
    }
    QCOMPARE(
        QSet<QString>(yapilan[QStringLiteral("tahsilat")].begin(), yapilan[QStringLiteral("tahsilat")].end()).size(),
        yapilan[QStringLiteral("tahsilat")].size());
    for (const QString& no : yapilan[QStringLiteral("tahsilat")])
        QCOMPARE(hareket_no[no.toStdString()], 1);
    for (const QString& k : yapilan[QStringLiteral("hesap")])
        QCOMPARE(hesap_kod[k.toStdString()], 1);
}

void TstVeriDayaniklilik::oldurulen_coklu_degisiklikler()
{
    test_support::GeciciVeri v;
    veri_hazirla(v.veri());
    const int tur_sayisi = ortam("MIZANOR_OLDURME_TURU", 12);
    QRandomGenerator g(20261218);
    int ilk_kayit = 0, kesilen = 0; // kesilen: kills that cut a change of several files
    int arsiv = 0;                  // backups taken right after a kill, each restored and checked
    for (int tur = 0; tur < tur_sayisi; ++tur) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("dongu"), v.veri(), QString::number(tur)});
        QVERIFY(p.waitForStarted());
        // The kill is meant to hit it while it writes: wait for its first sale, then a random moment.
        const QString satislar = v.yol(QStringLiteral("satis_kayitlari.json"));
        const QDateTime once = QFileInfo(satislar).lastModified();
        for (int i = 0; i < 600 && QFileInfo(satislar).lastModified() == once && p.state() == QProcess::Running; ++i)
            QThread::msleep(20);
        QThread::msleep(g.bounded(20, 400));
        QCOMPARE(p.state(), QProcess::Running);
        p.kill();
        QVERIFY(p.waitForFinished());

        // The next start finishes or discards what the kill cut.
        for (const QString& f : QDir(v.veri()).entryList(QDir::Files))
            if (f.contains(QStringLiteral(".islem-")) || f == QLatin1String("islem_gunlugu.json")) {
                ++kesilen;
                break;
            }
        // A backup before the next start holds every change whole: what it restores is sound.
        {
            QTemporaryDir yedekler;
            const yedek::ArsivSonucu a = yedek::make_backup_ydk(yedekler.path(), QString(), v.veri());
            QVERIFY2(a.ok(), qPrintable(a.hata));
            test_support::GeciciVeri acilan;
            const IslemSonucu geri = yedek::dosyalari_geri_yaz(a.yol, acilan.veri());
            QVERIFY2(geri.ok(), qPrintable(geri.metin));
            const QString arsivde = butunluk(acilan.veri());
            QVERIFY2(arsivde.isEmpty(), qPrintable(QStringLiteral("tur %1, yedek: %2").arg(tur).arg(arsivde)));
            ++arsiv;
        }
        QString hata;
        QVERIFY2(json_file::bekleyen_islemleri_tamamla(v.veri(), &hata), qPrintable(hata));
        const QString durum = butunluk(v.veri());
        if (!durum.isEmpty() && qEnvironmentVariableIsSet("MIZANOR_OLDURME_KOPYA")) {
            // Kept for a look at what went wrong.
            const QString kopya = qEnvironmentVariable("MIZANOR_OLDURME_KOPYA");
            QDir().mkpath(kopya);
            for (const QString& f : QDir(v.veri()).entryList(QDir::Files))
                QFile::copy(QDir(v.veri()).filePath(f), QDir(kopya).filePath(f));
        }
        QVERIFY2(durum.isEmpty(), qPrintable(QStringLiteral("tur %1: %2").arg(tur).arg(durum)));
        // No journal and no new file of a change is left (a lock file may be: it means nothing).
        for (const QString& f : QDir(v.veri()).entryList(QDir::Files))
            QVERIFY2(!f.contains(QStringLiteral("islem")) || f.endsWith(QStringLiteral(".lock")), qPrintable(f));

        // The first save after the crash goes through, without waiting for a stale lock.
        json_file::test_kilit_bekleme_kur(5000);
        const QString kod = QStringLiteral("SONRA%1").arg(tur);
        QVERIFY(cari::hesap_kaydet(v.veri(), hesap(kod), false).ok());
        const satis::KayitSonucu s = satis::kaydi_yaz_cariye_ve_dosyaya(
            v.veri(), satis_kaydi(kod, QStringLiteral("SN9%1").arg(tur, 6, 10, QLatin1Char('0')), tur, QString()));
        json_file::test_kilit_bekleme_kur(60000);
        QVERIFY2(s.sonuc.ok(), qPrintable(s.sonuc.metin));
        ++ilk_kayit;
    }
    QCOMPARE(butunluk(v.veri()), QString());
    qInfo("%d öldürme, %d tanesi çok dosyalı bir değişikliğin ortasında; sonraki ilk kayıtlar: %d/%d başarılı; "
          "öldürmenin hemen ardından alınan %d yedeğin hepsi bütün",
          tur_sayisi, kesilen, ilk_kayit, tur_sayisi, arsiv);
}

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        // Writers take turns; on a busy CI machine a turn can come later than the program's own
        // patience. MIZANOR_STRES_KENDI_BEKLEMESI=1 measures with the program's wait.
        if (!qEnvironmentVariableIsSet("MIZANOR_STRES_KENDI_BEKLEMESI"))
            json_file::test_kilit_bekleme_kur(600000);
        const QStringList a = app.arguments();
        if (a[2] == QLatin1String("yaz") && a.size() >= 7)
            return cocuk_yaz(a[3], a[4], a[5].toInt(), a[6].toInt());
        if (a[2] == QLatin1String("dongu") && a.size() >= 5)
            return cocuk_dongu(a[3], a[4].toInt());
        return 64;
    }
    QCoreApplication app(argc, argv);
    TstVeriDayaniklilik t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_veri_dayaniklilik.moc"
