// Child processes: argument lists reach the child unchanged, working folder, running/ended/terminated,
// no zombie left. The test executable is its own child program (--yaz, --bekle, --cik).
#include "platform/process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Child: writes its working folder and each argument after the file name, NUL-terminated.
int cocuk_yaz(int argc, char** argv)
{
    FILE* f = std::fopen(argv[2], "wb");
    if (!f)
        return 2;
    char klasor[4096] = {};
    // On failure an empty folder name is still written, so the arguments keep their places in the
    // file.
    if (!getcwd(klasor, sizeof(klasor) - 1))
        klasor[0] = 0;
    // The + 1 writes the ending NUL too; it separates the entries and lets an empty argument leave
    // a trace.
    std::fwrite(klasor, 1, std::strlen(klasor) + 1, f);
    for (int i = 3; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
    std::fclose(f);
    return 0;
}

// Reads back the entries written by cocuk_yaz: the working folder first, then the arguments. A
// file that cannot be opened gives an empty list, which fails the size checks of the callers.
QList<QByteArray> oku(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> l = f.readAll().split('\0');
    // The NUL after the last entry makes split add one empty piece. Only that one is dropped: "a",
    // NUL, NUL splits into "a" and two empty pieces and comes back as "a" and one empty argument.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// True when /proc still lists the process (running or zombie).
bool proc_var(std::int64_t pid)
{
    // A zombie keeps its entry until its parent collects it, so false means that the child has
    // ended and was reaped.
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// Asks every 10 ms until the condition holds, and gives false once more than ms milliseconds have
// passed. The condition comes before the clock, so one that already holds returns at once.
bool bekle(const std::function<bool()>& kosul, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!kosul()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace

// Except in the rows that must fail to start, the children are this executable or a copy of it,
// called with a switch that main handles before any test runs. A test starts the child, waits for
// its end with bekle and then looks at the file it wrote or at its /proc entry.
class TstProcess : public QObject
{
    Q_OBJECT

  private slots:
    void arguments_reach_child_unchanged_data();
    void arguments_reach_child_unchanged();
    void working_folder();
    void start_failures_report_and_give_no_process_data();
    void start_failures_report_and_give_no_process();
    void running_then_terminated_leaves_no_zombie();
    void ended_child_is_reaped_without_being_asked();
    void terminate_of_ended_or_foreign_process_is_harmless();
    void running_program_is_this_executable();
    void running_program_after_its_file_was_replaced();
};

void TstProcess::arguments_reach_child_unchanged_data()
{
    QTest::addColumn<QStringList>("args");
    // Outer and double blanks would be lost if the arguments were joined into one command line and
    // split again.
    QTest::newRow("blanks") << QStringList{QStringLiteral("ABC Matbaa Ltd. Şti."), QStringLiteral("  iki  boşluk  ")};
    QTest::newRow("quotes") << QStringList{QStringLiteral("\"tırnaklı\""), QStringLiteral("'tek'"),
                                           QStringLiteral("a\\\"b"), QStringLiteral("son\\")};
    // A shell would expand or act on these; they have to arrive as plain text.
    QTest::newRow("shell characters") << QStringList{QStringLiteral("$HOME"),     QStringLiteral("`id`"),
                                                     QStringLiteral("a;b|c&d"),   QStringLiteral("*"),
                                                     QStringLiteral("$(echo x)"), QStringLiteral("> dosya")};
    // Empty values must stay arguments of their own, otherwise 12,50 would move up two places.
    QTest::newRow("empty values") << QStringList{QStringLiteral("--satis"), QString(), QString(),
                                                 QStringLiteral("12,50")};
    QTest::newRow("line break") << QStringList{QStringLiteral("bir\nsatır"), QStringLiteral("tab\there")};
}

void TstProcess::arguments_reach_child_unchanged()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const QString cikti = dir.filePath(QStringLiteral("argv.bin"));
    // The child finds the switch in argv[1] and the file in argv[2]; the arguments under test
    // start at argv[3].
    std::vector<std::string> v{"--yaz", cikti.toStdString()};
    for (const QString& a : args)
        v.push_back(a.toStdString());
    // Filled beforehand to show that a successful start clears it.
    std::string hata = "eski";
    const platform::Surec s = platform::baslat(platform::calisan_program(), v, "", &hata);
    QVERIFY2(s.pid > 0, hata.c_str());
    QVERIFY(hata.empty());
    // The child closes its file just before it ends, so the file is complete only after this wait.
    QVERIFY(bekle([&] { return !platform::calisiyor_mu(s); }));
    const QList<QByteArray> l = oku(cikti);
    // One entry more than the arguments, for the working folder in front.
    QCOMPARE(l.size(), args.size() + 1);
    QCOMPARE(QString::fromUtf8(l[0]), QDir::currentPath()); // inherited working folder
    for (int i = 0; i < args.size(); ++i)
        QCOMPARE(QString::fromUtf8(l[i + 1]), args[i]);
}

void TstProcess::working_folder()
{
    QTemporaryDir dir;
    const QString klasor = dir.filePath(QStringLiteral("çalışma klasörü"));
    QVERIFY(QDir().mkpath(klasor));
    const QString cikti = dir.filePath(QStringLiteral("argv.bin"));
    const platform::Surec s =
        platform::baslat(platform::calisan_program(), {"--yaz", cikti.toStdString()}, klasor.toStdString());
    QVERIFY(s.pid > 0);
    QVERIFY(bekle([&] { return !platform::calisiyor_mu(s); }));
    const QList<QByteArray> l = oku(cikti);
    QCOMPARE(l.size(), 1);
    // getcwd gives the path with links resolved, while the temporary folder may be reached through
    // one, so both sides are made canonical.
    QCOMPARE(QFileInfo(QString::fromUtf8(l[0])).canonicalFilePath(), QFileInfo(klasor).canonicalFilePath());
}

void TstProcess::start_failures_report_and_give_no_process_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("klasor");
    QTest::newRow("missing program") << QStringLiteral("/yok/boyle/bir/program") << QString();
    QTest::newRow("program not on the search path") << QStringLiteral("mizanor-olmayan-program") << QString();
    // The program itself can be started here, so only the folder can be the cause of the failure.
    QTest::newRow("missing working folder")
        << QString::fromStdString(platform::calisan_program()) << QStringLiteral("/yok/boyle/bir/klasor");
    QTest::newRow("not executable") << QStringLiteral("/etc/passwd") << QString();
    QTest::newRow("empty program") << QString() << QString();
}

void TstProcess::start_failures_report_and_give_no_process()
{
    QFETCH(QString, program);
    QFETCH(QString, klasor);
    std::string hata;
    const platform::Surec s = platform::baslat(program.toStdString(), {"--cik"}, klasor.toStdString(), &hata);
    // The failure has to come back from baslat itself, as pid 0 and a message, not as a child that
    // starts and ends early.
    QCOMPARE(s.pid, std::int64_t(0));
    QVERIFY(!hata.empty());
    QVERIFY(!platform::calisiyor_mu(s));
    // On POSIX a kill with pid 0 signals the caller's whole process group, which would include
    // this test run.
    platform::sonlandir(s); // harmless
}

void TstProcess::running_then_terminated_leaves_no_zombie()
{
    // The child sleeps for 60 seconds and bekle gives up after 10, so an end seen below comes from
    // sonlandir.
    const platform::Surec s = platform::baslat(platform::calisan_program(), {"--bekle"}, "");
    QVERIFY(s.pid > 0);
    QThread::msleep(100);
    QVERIFY(platform::calisiyor_mu(s));
    QVERIFY(platform::calisiyor_mu(s)); // asking does not change it
    platform::sonlandir(s);
    QVERIFY(bekle([&] { return !platform::calisiyor_mu(s); }));
    // First the process is reported as ended, then its /proc entry has to go, which shows that it
    // was also reaped.
    QVERIFY(bekle([&] { return !proc_var(s.pid); }));
    QVERIFY(!platform::calisiyor_mu(s));
}

void TstProcess::ended_child_is_reaped_without_being_asked()
{
    const platform::Surec s = platform::baslat(platform::calisan_program(), {"--cik"}, "");
    QVERIFY(s.pid > 0);
    // Nobody calls calisiyor_mu: the process must still not stay behind as a zombie.
    QVERIFY(bekle([&] { return !proc_var(s.pid); }));
    // Asked only after the child was reaped; the answer must still be that it has ended.
    QVERIFY(!platform::calisiyor_mu(s));
}

void TstProcess::terminate_of_ended_or_foreign_process_is_harmless()
{
    const platform::Surec s = platform::baslat(platform::calisan_program(), {"--cik"}, "");
    QVERIFY(s.pid > 0);
    // The end is awaited first, so that both calls below meet a process that is already gone.
    QVERIFY(bekle([&] { return !platform::calisiyor_mu(s); }));
    platform::sonlandir(s);
    platform::sonlandir(s);
    // A process that is not our child (here: ourselves by id) is never signalled.
    platform::sonlandir(platform::Surec{static_cast<std::int64_t>(getpid())});
    // This process is running, yet the answer is false, because it is not a child started through
    // baslat.
    QVERIFY(!platform::calisiyor_mu(platform::Surec{static_cast<std::int64_t>(getpid())}));
}

void TstProcess::running_program_is_this_executable()
{
    const QString p = QString::fromStdString(platform::calisan_program());
    QVERIFY(QFileInfo(p).isAbsolute());
    QCOMPARE(QFileInfo(p).canonicalFilePath(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

void TstProcess::running_program_after_its_file_was_replaced()
{
    QTemporaryDir dir;
    const QString kopya = dir.filePath(QStringLiteral("Mizanor kopya"));
    const QString tetik = dir.filePath(QStringLiteral("tetik"));
    const QString cikti = dir.filePath(QStringLiteral("yol.txt"));
    // QFile::copy takes the permissions along, so the copy can be executed.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), kopya));
    const platform::Surec s =
        platform::baslat(kopya.toStdString(), {"--tetikte-yaz", tetik.toStdString(), cikti.toStdString()}, "");
    QVERIFY(s.pid > 0);
    // Gives the child time to start from the copy before that file is removed.
    QThread::msleep(100);
    // An update replaces the file under the running program.
    QVERIFY(QFile::remove(kopya));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), kopya));
    // The trigger file is made only after the replacement, so the child asks for its path when the
    // old file is gone.
    QFile t(tetik);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.close();
    QVERIFY(bekle([&] { return !platform::calisiyor_mu(s); }));
    QFile f(cikti);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // For a program whose file was removed, Linux shows the /proc/self/exe link with " (deleted)"
    // at the end; the plain path is expected here.
    QCOMPARE(QString::fromUtf8(f.readAll()), kopya);
}

// Plays both roles: with one of the switches it is the child and returns before a Qt application
// exists, otherwise it runs the tests. The length of the argument list is checked before argv is
// read.
int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--tetikte-yaz") == 0) {
        // Waits at most 1000 times 10 ms, about 10 seconds, and then goes on even without the
        // trigger, so the child cannot stay behind for good.
        for (int i = 0; i < 1000 && access(argv[2], F_OK) != 0; ++i)
            ::usleep(10000);
        const std::string yol = platform::calisan_program();
        FILE* f = std::fopen(argv[3], "wb");
        if (!f)
            return 2;
        std::fwrite(yol.data(), 1, yol.size(), f);
        std::fclose(f);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--yaz") == 0)
        return cocuk_yaz(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--bekle") == 0) {
        ::sleep(60);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--cik") == 0)
        return 0;
    QCoreApplication app(argc, argv);
    TstProcess t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_process.moc"
