// A program that is one per key, for the tests of SingleInstance with real processes.
//   single_instance_host <folder> <key> [<go-file>]
// With the folder "-", reads the folder from its standard input first, so that copies released
// at one moment claim at one moment. Prints "not listening" once when the copy that holds the
// lock does not listen. When another copy runs, prints "handed over" and ends with 0, or "not
// answering" and ends with 1. Otherwise prints "running"; with a go-file it then stays busy,
// handling no events, until that file exists (a start that takes its time) and prints
// "started"; then it counts as started ("answering") and prints "to front" for every later
// start, until killed.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    QString folder = arguments.at(1);
    if (folder == QLatin1String("-")) {
        char line[4096] = {};
        if (!std::fgets(line, sizeof line, stdin))
            return 2;
        folder = QString::fromLocal8Bit(line).trimmed();
    }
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
    case SingleInstance::Claim::Running:
        break;
    }
    say("running");
    if (arguments.size() > 3) {
        while (!QFile::exists(arguments.at(3)))
            QThread::msleep(10);
        say("started");
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, [] { say("to front"); });
    instance.markStarted();
    say("answering");
    return app.exec();
}
