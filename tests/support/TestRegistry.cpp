#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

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
    int failed = 0;
    bool ran = false;
    for (const auto &[name, factory] : registry()) {
        if (!only.isEmpty() && name != only)
            continue;
        ran = true;
        std::unique_ptr<QObject> test(factory());
        if (QTest::qExec(test.get(), int(args.size()), args.data()) != 0)
            ++failed;
    }
    if (!only.isEmpty() && !ran) {
        std::fprintf(stderr, "No test class is named %s\n", only.constData());
        return 1;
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
