// The one fan-out: how many threads a job gets, every piece run once with its result in its slot,
// and a piece's failure reaching the caller after the others ended.
#include "common/paralel.h"
#include <QtTest>
#include <mutex>
#include <set>
#include <stdexcept>

// Each test pins the thread count with a SabitIsSayisi object, so the results don't depend on the
// cores of the machine running them.
class TstParalel : public QObject
{
    Q_OBJECT
  private slots:
    void is_sayisi_data()
    {
        QTest::addColumn<unsigned>("donanim");
        QTest::addColumn<qulonglong>("parca");
        QTest::addColumn<unsigned>("beklenen");
        QTest::newRow("parça az") << 16u << qulonglong(3) << 3u;
        QTest::newRow("donanım az") << 2u << qulonglong(100) << 2u;
        QTest::newRow("en çok sekiz") << 64u << qulonglong(100) << 8u;
        QTest::newRow("tek çekirdek") << 1u << qulonglong(100) << 1u;
        QTest::newRow("parça yok") << 8u << qulonglong(0) << 1u;
    }
    // The expected count is the smallest of hardware threads, pieces and 8, but at least 1. So 16
    // threads with 3 pieces give 3, 64 with 100 give 8, and no pieces still give 1.
    void is_sayisi()
    {
        QFETCH(unsigned, donanim);
        QFETCH(qulonglong, parca);
        QFETCH(unsigned, beklenen);
        paralel::SabitIsSayisi sabit(donanim);
        QCOMPARE(paralel::is_sayisi(size_t(parca)), beklenen);
    }

    void sonuclar_parca_sirasinda()
    {
        paralel::SabitIsSayisi sabit(4);
        // 37 does not divide 100003 (37 * 2702 leaves 29), so the ranges cannot all have the same
        // length.
        const size_t n = 100003, k = 37;
        const std::vector<std::vector<size_t>> parcalar = paralel::topla<std::vector<size_t>>(k, [&](size_t i) {
            std::vector<size_t> v;
            const auto [bas, son] = paralel::aralik(n, k, i);
            for (size_t j = bas; j < son; ++j)
                v.push_back(j);
            return v;
        });
        QCOMPARE(parcalar.size(), k);
        // The counter runs on across the pieces, so a gap, an overlap or two swapped slots fails
        // at the first wrong number.
        size_t beklenen = 0;
        for (const auto& p : parcalar)
            for (size_t j : p)
                QCOMPARE(j, beklenen++);
        QCOMPARE(beklenen, n);
    }

    void is_parcacigi_siniri_asilmaz()
    {
        paralel::SabitIsSayisi sabit(3);
        std::mutex kilit;
        std::set<std::thread::id> gorulen;
        paralel::yan_yana(50, [&](size_t) {
            // Without the pause one thread could finish all 50 pieces before another starts, and
            // the limit would never be tried. It comes before the lock so that the pauses can
            // overlap.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::lock_guard<std::mutex> k(kilit);
            gorulen.insert(std::this_thread::get_id());
        });
        QVERIFY(gorulen.size() <= 3);
        QVERIFY(gorulen.count(std::this_thread::get_id())); // the caller takes part
    }

    void hata_cagirana_ulasir()
    {
        paralel::SabitIsSayisi sabit(4);
        std::atomic<int> calisan{0};
        bool yakalandi = false;
        try {
            paralel::yan_yana(20, [&](size_t i) {
                // Counted before the throw, so piece 5 is part of the 20 too.
                ++calisan;
                if (i == 5)
                    throw std::runtime_error("parça 5");
            });
        } catch (const std::runtime_error& e) {
            yakalandi = QByteArray(e.what()) == "parça 5";
        }
        QVERIFY(yakalandi);
        QCOMPARE(calisan.load(), 20); // the other pieces still ran
    }
};

QTEST_GUILESS_MAIN(TstParalel)
#include "tst_paralel.moc"
