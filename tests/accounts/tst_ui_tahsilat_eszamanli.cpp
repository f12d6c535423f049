// Two collections windows in two processes saving new collections into one data folder at once:
// every window proposes a number of its own, no collection replaces another and nothing is asked.
// The executable starts copies of itself with --child FOLDER ACCOUNT COUNT.
#include "accounts/ui/tahsilat_penceresi.h"
#include "test_support.h"
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>
#include <set>

namespace {

// Two processes with 15 collections each make 30 records; the parent's expected totals are derived
// from these two values.
constexpr int SURECLER = 2;
constexpr int TAHSILAT_BASINA = 15;

// Body of a child process. It returns 0 when all collections were saved silently and 3 at the
// first one that was not, which the parent sees as the exit code.
int cocuk(const QString& klasor, const QString& kod, int adet)
{
    ui_hooks::Kaydedici k;
    k.kur();
    k.soru_cevaplari.assign(size_t(adet), false); // a question would keep the old collection
    for (int i = 0; i < adet; ++i) {
        // A new window for each collection makes every round draw its own number while the other
        // process does the same.
        TahsilatPenceresi w(nullptr, klasor, kod, QStringLiteral("Cari Hesap"), QStringLiteral("Ünvan"), QString());
        // Amounts start at 1, because zero would be refused.
        w.tutar_alani()->setText(QString::number(i + 1));
        w.kaydet_butonuna_bas();
        if (!w.kaydedildi() || !k.istekler.empty()) {
            fprintf(stderr, "kayit: %s\n", k.son() ? qPrintable(k.son()->metin) : "kaydedilmedi");
            return 3;
        }
    }
    return 0;
}

} // namespace

class TstUiTahsilatEszamanli : public QObject
{
    Q_OBJECT
  private slots:
    void iki_pencere_ayni_numarayi_almaz()
    {
        test_support::GeciciVeri v;
        std::vector<std::unique_ptr<QProcess>> surecler;
        // All children are started before any is waited for; otherwise they would run one after
        // another and never compete for a number.
        for (int i = 0; i < SURECLER; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--child"), v.veri(), QStringLiteral("CARI%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                      QString::number(TAHSILAT_BASINA)});
            surecler.push_back(std::move(p));
        }
        for (auto& p : surecler) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        const int toplam = SURECLER * TAHSILAT_BASINA;
        const Json hareketler = v.oku_json(QStringLiteral("cari_hareketler.json"));
        QCOMPARE(int(hareketler.size()), toplam);
        std::set<std::string> numaralar;
        for (const Json& m : hareketler)
            numaralar.insert(m["belge_no"].get<std::string>());
        // A set drops duplicates, so 30 entries mean 30 different numbers. Zero padding makes text
        // order equal number order, so first T-00001 and last T-00030 leave no gap.
        QCOMPARE(int(numaralar.size()), toplam);
        QCOMPARE(*numaralar.begin(), std::string("T-00001"));
        QCOMPARE(*numaralar.rbegin(), QStringLiteral("T-%1").arg(toplam, 5, 10, QLatin1Char('0')).toStdString());
        QCOMPARE(v.oku(QStringLiteral("tahsilat_belge_no.txt")), QByteArray::number(toplam + 1));
    }
};

// The child branch comes before qExec, which would not know --child, and after the QApplication,
// which the child's windows need.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (const auto kod = test_support::cocuk_olarak_calis(cocuk))
        return *kod;
    TstUiTahsilatEszamanli t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ui_tahsilat_eszamanli.moc"
