// The file store's single operations (an account card, a movement written and removed, a stock
// card, the settings, the production definitions) under a writer killed at random moments: after
// each kill and the next start, the audit trail's chain is sound and every record stands as its
// newest entry says; a change is there with its entry or neither is.
//
// The executable starts copies of itself with --child. MIZANOR_OLDURME_TURU makes the run longer.
#include "common/denetim_izi.h"
#include "common/depo_dosya.h"
#include "common/json_file.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <map>
#include <set>

namespace {

using depo::Kayit;

const depo::Degisiklik D{QStringLiteral("öldürülen"), QString()};

QString kod(int id)
{
    return QStringLiteral("TEK%1").arg(id);
}

// --child FOLDER ID: forever, each operation once a round, each carrying the round's number.
int cocuk(const QString& klasor, int id)
{
    depo::DosyaDepo d(klasor);
    const std::string k = kod(id).toStdString();
    const std::string ayar = "sayac" + std::to_string(id);
    for (long long n = 1;; ++n) {
        Kayit h{{"cari_kodu", k}, {"unvan", "Öldürülen"}, {"sayac", n}};
        if (!d.hesap_kaydet(D, h, false, {}).ok())
            return 2;
        Kayit m{{"cari_kodu", k}, {"belge_no", "H" + std::to_string(n)}, {"borc", 1.0}, {"alacak", 0.0}};
        if (!d.hareketleri_yaz(D, {m}, depo::Konum::Sona, depo::Eslesme::Aynen).ok())
            return 3;
        if (n % 2 == 0 && !d.hareket_sil(D, kod(id), QStringLiteral("H%1").arg(n - 1), depo::Eslesme::Aynen).ok())
            return 4;
        if (!d.stok_karti_kaydet(D, Kayit{{"stok_kodu", k}, {"sayac", n}}, {}).ok())
            return 5;
        if (!d.ayarlari_degistir(D, [&](Kayit& a) {
                  a["tekli"][ayar] = n;
                  return true;
              }).ok())
            return 6;
        if (!d.uretim_tanimlarini_degistir(D, [&](Kayit& t) {
                  t[ayar] = n;
                  return true;
              }).ok())
            return 7;
    }
}

// The newest value the trail gives field `alan` of the entries of kind `tur` and key `anahtar`
// (-1: no entry).
long long izdeki_son(const std::vector<Json>& iz, const char* tur, const std::string& anahtar, const std::string& alan)
{
    long long son = -1;
    for (const Json& g : iz) {
        if (g.value("tur", "") != tur || g.value("anahtar", "") != anahtar)
            continue;
        for (const Json& a : g.value("alanlar", Json::array()))
            if (a.value("alan", "") == alan && a.value("yeni", Json()).is_number())
                son = a["yeni"].get<long long>();
    }
    return son;
}

long long sayi(const Json& j, const char* alan)
{
    const auto it = j.find(alan);
    return it != j.end() && it->is_number() ? it->get<long long>() : -1;
}

// "" or what disagrees between the data and the trail for the writer `id`.
QString uyum(const QString& klasor, int id)
{
    const denetim_izi::Dogrulama zincir = denetim_izi::zinciri_dogrula(klasor);
    if (!zincir.saglam)
        return zincir.metin;
    const std::vector<Json> iz = denetim_izi::tumunu_oku(klasor);
    depo::DosyaDepo d(klasor);
    const std::string k = kod(id).toStdString();
    const std::string ayar = "sayac" + std::to_string(id);
    auto fark = [](const char* ne, long long veri, long long izde) {
        return veri == izde ? QString()
                            : QStringLiteral("%1: veride %2, izde %3").arg(QLatin1String(ne)).arg(veri).arg(izde);
    };
    const auto h = d.hesap(kod(id));
    QString r = fark("cari", h ? sayi(h->kayit, "sayac") : -1, izdeki_son(iz, "cari", k, "sayac"));
    if (r.isEmpty()) {
        const auto s = d.stok_karti(kod(id));
        r = fark("stok", s ? sayi(s->kayit, "sayac") : -1, izdeki_son(iz, "stok", k, "sayac"));
    }
    if (r.isEmpty()) {
        const Json a = d.ayarlar();
        r = fark("ayar", a.contains("tekli") ? sayi(a["tekli"], ayar.c_str()) : -1,
                 izdeki_son(iz, "ayar", "", "tekli." + ayar));
    }
    if (r.isEmpty())
        r = fark("üretim", sayi(d.uretim_tanimlari(), ayar.c_str()), izdeki_son(iz, "uretim_tanimlari", "", ayar));
    if (!r.isEmpty())
        return r;
    // The movements there are exactly those the trail wrote and did not remove.
    std::set<std::string> izde, veride;
    for (const Json& g : iz) {
        const std::string a = g.value("anahtar", "");
        if (g.value("tur", "") != "hareket" || a.rfind(k + " ", 0) != 0)
            continue;
        if (g.value("islem", "") == "sil")
            izde.erase(a);
        else
            izde.insert(a);
    }
    for (const Json& m : d.hesap_hareketleri(kod(id)))
        veride.insert(k + " " + m.value("belge_no", ""));
    if (izde != veride)
        return QStringLiteral("hareketler: veride %1, izde %2").arg(veride.size()).arg(izde.size());
    return {};
}

} // namespace

class TstDepoOldurme : public QObject
{
    Q_OBJECT
  private slots:
    void oldurulen_tekli_islemler();
};

void TstDepoOldurme::oldurulen_tekli_islemler()
{
    test_support::GeciciVeri v;
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("MIZANOR_OLDURME_TURU", &ok);
    const int turlar = ok && n > 0 ? n : 10;
    QRandomGenerator g(20270102);
    int kesilen = 0;
    for (int tur = 0; tur < turlar; ++tur) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), v.veri(), QString::number(tur)});
        QVERIFY(p.waitForStarted());
        // Wait for its first change, then kill it at a random moment.
        const QString iz = v.yol(QStringLiteral("denetim_izi.json"));
        const QDateTime once = QFileInfo(iz).lastModified();
        for (int i = 0; i < 600 && QFileInfo(iz).lastModified() == once && p.state() == QProcess::Running; ++i)
            QThread::msleep(20);
        QThread::msleep(g.bounded(20, 300));
        QCOMPARE(p.state(), QProcess::Running);
        p.kill();
        QVERIFY(p.waitForFinished());
        for (const QString& f : QDir(v.veri()).entryList(QDir::Files))
            if (f.contains(QStringLiteral(".islem-")) || f == QLatin1String("islem_gunlugu.json")) {
                ++kesilen;
                break;
            }
        QString hata;
        QVERIFY2(json_file::bekleyen_islemleri_tamamla(v.veri(), &hata), qPrintable(hata));
        for (int id = 0; id <= tur; ++id) {
            const QString r = uyum(v.veri(), id);
            QVERIFY2(r.isEmpty(), qPrintable(QStringLiteral("tur %1, yazar %2: %3").arg(tur).arg(id).arg(r)));
        }
    }
    qInfo("%d öldürme, %d tanesi çok dosyalı bir değişikliğin ortasında", turlar, kesilen);
}

int main(int argc, char** argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        const QStringList a = app.arguments();
        return cocuk(a[2], a[3].toInt());
    }
    QCoreApplication app(argc, argv);
    TstDepoOldurme t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_depo_oldurme.moc"
