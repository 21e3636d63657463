// A program that is one per key, for the tests of SingleInstance with real processes.
//   single_instance_host <folder> <key> [wait]
// With the folder "-", reads the folder from its standard input first, so that copies released
// at one moment claim at one moment. Prints "not listening" once when the copy that holds the
// lock does not listen. When another copy runs, prints "handed over" and ends with 0, or "not
// answering" or "lock refused" and ends with 1. Otherwise prints "running"; with "wait" it then
// starts, handling events all along, until it reads the line "go" (a start that takes its
// time) and prints "started"; then it counts as started ("answering") and prints "to front"
// for every later start, until killed.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// One line of the standard input, read without reading past it.
QByteArray readLine()
{
    QByteArray line;
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

// Handles events until the line "go" comes on the standard input.
void startUntilGo()
{
    QEventLoop starting;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &starting, [&] {
        const QByteArray line = readLine();
        if (line == "go" || line.isEmpty())
            starting.quit();
    });
    starting.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    QString folder = arguments.at(1);
    if (folder == QLatin1String("-"))
        folder = QString::fromLocal8Bit(readLine()).trimmed();
    SingleInstance instance(arguments.at(2), folder);
    bool toldNotListening = false;
    QObject::connect(&instance, &SingleInstance::runningCopyNotListening, [&] {
        if (!toldNotListening)
            say("not listening");
        toldNotListening = true;
    });
    switch (instance.claim()) {
    case SingleInstance::Claim::HandedOver:
        say("handed over");
        return 0;
    case SingleInstance::Claim::NotAnswering:
        say("not answering");
        return 1;
    case SingleInstance::Claim::LockRefused:
        say("lock refused");
        return 1;
    case SingleInstance::Claim::Running:
        break;
    }
    say("running");
    QObject::connect(&instance, &SingleInstance::activationRequested, [] { say("to front"); });
    if (arguments.value(3) == QLatin1String("wait")) {
        startUntilGo();
        say("started");
    }
    instance.markStarted();
    say("answering");
    return app.exec();
}
