// The process log's set-up, line form and level rule; the fatal-signal report.
#include "common/log.h"
#include "test_support.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Returns the whole file decoded as UTF-8. A file that cannot be opened gives empty text, so a
// missing log shows up as a failed search for the expected line.
QString oku(const QString& yol)
{
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
} // namespace

// The logger's state belongs to the process, not to an object, so every test here shares it and
// relies on the reset between tests. Tests that install the signal handler successfully do so in a
// forked child, which leaves this process's own handlers alone.
class TstLog : public QObject
{
    Q_OBJECT

  private slots:
    // QtTest calls this after each test function and each data row, failed ones included. A second
    // kur keeps the first log, so without the reset a later test would go on writing to an earlier
    // test's file.
    void cleanup() { applog::sifirla_test_icin(); }
    void nothing_before_setup();
    void setup_empties_and_writes_first_line();
    void unwritable_working_folder_uses_data_folder();
    void line_form_and_levels();
    void second_setup_keeps_the_log();
    void unwritable_log_is_silent();
    void fatal_signal_data();
    void fatal_signal();
    void periodic_dump_appends();
};

void TstLog::nothing_before_setup()
{
    test_support::GeciciVeri v;
    QTemporaryDir program;
    test_support::CalismaKlasoru calisma(program.path());
    // A record written before kur is dropped: it neither creates the file nor sets the logger up
    // on demand.
    applog::hata(QStringLiteral("erken"));
    QVERIFY(!QFile::exists(applog::log_yolu()));
    QVERIFY(!applog::kuruldu());
}

void TstLog::setup_empties_and_writes_first_line()
{
    test_support::GeciciVeri v;
    QTemporaryDir program;
    const QString onceki = QDir::currentPath();
    QVERIFY(QDir::setCurrent(program.path()));
    const QString yol = program.filePath(QStringLiteral("uygulama_hata_loglari.log"));
    // The default path follows the current folder, so it is asked for only after setCurrent.
    QCOMPARE(applog::log_yolu(), yol);
    {
        // The inner scope closes the file, which puts the old text on disk before kur opens the
        // same path.
        QFile eski(yol);
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("eski içerik\n");
    }
    QVERIFY(applog::kur());
    // A failed check returns at once, so the folder is put back before the content is compared.
    QDir::setCurrent(onceki);
    const QStringList satirlar = oku(yol).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line in total proves two things: the old content is gone and set-up wrote its own
    // record.
    QCOMPARE(satirlar.size(), 1);
    QVERIFY(satirlar[0].endsWith(QStringLiteral(" - INFO - Log sistemi başarıyla yapılandırıldı.")));
    QVERIFY(!QFile::exists(v.yol(QStringLiteral("uygulama_hata_loglari.log"))));
}

// A working folder the process cannot write to: the log goes to the data folder.
void TstLog::unwritable_working_folder_uses_data_folder()
{
    test_support::GeciciVeri v;
    const QString onceki = QDir::currentPath();
    QTemporaryDir program;
    QVERIFY(QDir::setCurrent(program.path()));
    // Even root cannot create the log where a folder of its name stands.
    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("uygulama_hata_loglari.log")));
    QVERIFY(applog::kur());
    QDir::setCurrent(onceki);
    const QString t = oku(v.yol(QStringLiteral("uygulama_hata_loglari.log")));
    QVERIFY(t.endsWith(QStringLiteral(" - INFO - Log sistemi başarıyla yapılandırıldı.\n")));
}

void TstLog::line_form_and_levels()
{
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("x.log"));
    QVERIFY(applog::kur(yol));
    applog::hata(QStringLiteral("Satırdan yükleme hatası: bozuk"));
    applog::uyari(QStringLiteral("görünmemeli"));
    applog::info(QStringLiteral("bilgi"));
    applog::debug(QStringLiteral("ayrıntı"));
    // A level given by name follows the same rule as the level functions: a lower-case "warning"
    // is dropped just as uyari is.
    applog::yaz(QStringLiteral("warning"), QStringLiteral("bu da görünmemeli"));
    applog::yaz(QStringLiteral("CRITICAL"), QStringLiteral("Kaydet hatası\nTraceback satırı"));
    const QString t = oku(yol);
    QVERIFY(!t.contains(QStringLiteral("görünmemeli")));
    const QStringList satirlar = t.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(satirlar.size(), 6); // first line, 4 records, the trace's second line
    // A comma, not a point, stands before the milliseconds. Group 1 is the level and group 2 the
    // message.
    const QRegularExpression bicim(QStringLiteral(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2},\d{3} - ([A-Z]+) - (.*)$)"));
    const QStringList beklenen_seviye = {QStringLiteral("INFO"), QStringLiteral("ERROR"), QStringLiteral("INFO"),
                                         QStringLiteral("DEBUG"), QStringLiteral("CRITICAL")};
    // Stops before the sixth line: a line break inside a message is written as it stands, so the
    // continuation carries no time or level.
    for (int i = 0; i < 5; ++i) {
        const auto m = bicim.match(satirlar[i]);
        QVERIFY2(m.hasMatch(), qPrintable(satirlar[i]));
        QCOMPARE(m.captured(1), beklenen_seviye[i]);
    }
    QCOMPARE(bicim.match(satirlar[1]).captured(2), QStringLiteral("Satırdan yükleme hatası: bozuk"));
    QCOMPARE(satirlar[5], QStringLiteral("Traceback satırı"));
}

void TstLog::second_setup_keeps_the_log()
{
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("x.log"));
    QVERIFY(applog::kur(yol));
    applog::hata(QStringLiteral("bir"));
    // The second call still reports success, but its path is ignored and baska.log is never
    // created.
    QVERIFY(applog::kur(d.filePath(QStringLiteral("baska.log"))));
    applog::hata(QStringLiteral("iki"));
    QVERIFY(oku(yol).contains(QStringLiteral("ERROR - bir")));
    QVERIFY(oku(yol).contains(QStringLiteral("ERROR - iki")));
    QVERIFY(!QFile::exists(d.filePath(QStringLiteral("baska.log"))));
}

void TstLog::unwritable_log_is_silent()
{
    QTemporaryDir d;
    // The parent folders do not exist and are not created. A path given by the caller has no
    // fallback to the data folder, so kur returns false.
    const QString yol = d.filePath(QStringLiteral("yok/klasor/x.log"));
    QVERIFY(!applog::kur(yol));
    QVERIFY(!applog::kuruldu());
    applog::hata(QStringLiteral("kaybolur"));
    QVERIFY(!QFile::exists(yol));
}

void TstLog::fatal_signal_data()
{
    QTest::addColumn<int>("sinyal");
    QTest::addColumn<QString>("ad");
    QTest::newRow("null pointer") << int(SIGSEGV) << "SIGSEGV";
    QTest::newRow("abort") << int(SIGABRT) << "SIGABRT";
    QTest::newRow("bus") << int(SIGBUS) << "SIGBUS";
}

// Crashes in a forked child, so the test process lives on.
static void __attribute__((noinline)) coek(int sinyal)
{
    // noinline keeps this function as a stack frame of its own, and volatile keeps the compiler
    // from dropping the null write. SIGBUS has no branch and goes straight to raise.
    if (sinyal == SIGSEGV) {
        volatile int* p = nullptr;
        *p = 1;
    } else if (sinyal == SIGABRT) {
        std::abort();
    }
    ::raise(sinyal);
}

void TstLog::fatal_signal()
{
    QFETCH(int, sinyal);
    QFETCH(QString, ad);
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("faulthandler.log"));
    QFile eski(yol);
    QVERIFY(eski.open(QIODevice::WriteOnly));
    eski.write("önceki çalışma\n");
    // Closed before the fork, so the text is on disk and the child inherits no unwritten buffer.
    eski.close();

    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    // The child leaves through _exit, which runs no destructors; otherwise its copy of the
    // QTemporaryDir would delete the folder the parent still has to read. Codes 3 (no handler
    // installed) and 4 (signal survived) both fail the WIFSIGNALED check.
    if (pid == 0) {
        if (!applog::fatal_sinyal_yakalayici_kur(yol))
            ::_exit(3);
        coek(sinyal);
        ::_exit(4);
    }
    int durum = 0;
    QCOMPARE(::waitpid(pid, &durum, 0), pid);
    QVERIFY2(WIFSIGNALED(durum), "the child must die of the signal, not exit");
    // After writing its report the handler has to let the same signal end the process, so that the
    // parent sees the true cause.
    QCOMPARE(WTERMSIG(durum), sinyal);
    const QString t = oku(yol);
    QVERIFY(!t.contains(QStringLiteral("önceki")));
    QVERIFY2(t.startsWith(QStringLiteral("Ölümcül hata: ") + ad), qPrintable(t));
    QVERIFY(t.contains(QStringLiteral("Yığın")));
    QVERIFY2(t.count(QLatin1Char('\n')) >= 4, qPrintable(t)); // several frames
}

void TstLog::periodic_dump_appends()
{
    QTemporaryDir d;
    const QString yol = d.filePath(QStringLiteral("faulthandler.log"));
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        if (!applog::fatal_sinyal_yakalayici_kur(yol))
            ::_exit(3);
        applog::yigin_yaz();
        applog::yigin_yaz();
        ::_exit(0);
    }
    int durum = 0;
    QCOMPARE(::waitpid(pid, &durum, 0), pid);
    QVERIFY(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);
    // Two headings mean the second dump was added after the first instead of replacing it.
    QCOMPARE(oku(yol).count(QStringLiteral("Yığın dökümü ")), 2);
    // Runs in the parent, which is harmless because the missing folder makes the installation
    // fail.
    QVERIFY(!applog::fatal_sinyal_yakalayici_kur(d.filePath(QStringLiteral("yok/x.log"))));
}

// Runs with a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TstLog)
#include "tst_log.moc"
