#include "TestRegistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <sys/prctl.h>

namespace TestRegistry {
namespace {

std::vector<std::pair<QByteArray, Factory>> &registry()
{
    static std::vector<std::pair<QByteArray, Factory>> tests;
    return tests;
}

void setIfUnset(const char *name, const QByteArray &value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// Set for a class that runs in a process of its own as part of a run of several: the run
// says how it went, not each of its classes.
constexpr char PartOfARun[] = "YOMIRA_TEST_PART_OF_A_RUN";

// Runs the class `name` of this executable in a process of its own, its output passed on;
// true when it passed.
bool runInOwnProcess(const QByteArray &name, const std::vector<char *> &args)
{
    QStringList arguments{QString::fromLocal8Bit(name)};
    for (std::size_t i = 1; i < args.size(); ++i)
        arguments.append(QString::fromLocal8Bit(args[i]));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(PartOfARun), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // Ended with the run, should ctest end the run for taking too long.
    child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    std::fflush(stdout);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1)) {
        std::fprintf(stderr, "The test class %s did not run: %s\n", name.constData(),
                     qPrintable(child.errorString()));
        return false;
    }
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

} // namespace

int add(const char *name, Factory factory)
{
    registry().emplace_back(name, std::move(factory));
    return int(registry().size());
}

void prepareEnvironment()
{
    setIfUnset("QT_QPA_PLATFORM", "offscreen");
    setIfUnset("QTWEBENGINE_DISABLE_SANDBOX", "1");
    setIfUnset("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // Settings written by a test never reach the developer's own configuration.
    static QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
}

int runAll(int argc, char **argv)
{
    QByteArray only;
    std::vector<char *> args(argv, argv + argc);
    if (argc > 1 && argv[1][0] != '-') {
        only = argv[1];
        args.erase(args.begin() + 1);
    }
    // A class that skips as a whole (a QSKIP in its initTestCase) leaves QtTest unable to run
    // another class in the same process: it reports the later ones as run, without running
    // a single function. A run of several classes therefore runs each in a process of its own.
    const bool ownProcesses = only.isEmpty() && registry().size() > 1;
    const bool partOfARun = qEnvironmentVariableIsSet(PartOfARun);
    int failed = 0;
    int ran = 0;
    for (const auto &[name, factory] : registry()) {
        if (!only.isEmpty() && name != only)
            continue;
        ++ran;
        if (ownProcesses) {
            if (!runInOwnProcess(name, args))
                ++failed;
            continue;
        }
        std::unique_ptr<QObject> test(factory());
        if (QTest::qExec(test.get(), int(args.size()), args.data()) != 0)
            ++failed;
    }
    if (!only.isEmpty() && ran == 0) {
        std::fprintf(stderr, "No test class is named %s\n", only.constData());
        return 1;
    }
    // The run's last line, the one place that says whether any class failed: ctest shows a
    // run with a skip as skipped only when this line says none did (YomiraTesting.cmake).
    if (!partOfARun) {
        std::printf("Test classes: %d run, %d failed\n", ran, failed);
        std::fflush(stdout);
    }
    return failed;
}

bool listClassesIfAsked(int argc, char **argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--list-classes") != 0)
        return false;
    for (const auto &entry : registry())
        std::printf("%s\n", entry.first.constData());
    return true;
}

} // namespace TestRegistry
