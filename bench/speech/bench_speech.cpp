// Program start to the Japanese voice selected, against `spd-say -L` listing the voices.
//
//   bench_speech [rounds] [--desktop]
//
// Each round starts this program again as a fresh process that makes the programs' speech
// engine and ends as soon as the engine has selected its Japanese voice, and runs `spd-say -L`,
// in turns, and times both from process start to the answer. By default both talk to a
// speech-dispatcher of the benchmark's own (espeak-ng, no sound card needed); --desktop uses
// the desktop's. Target: the median time to the voice at most 1.5 times the median listing.

#include "PrivateSpeechDispatcher.h"
#include "SpeechEngine.h"
#include "SystemSpeechEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char ProbeArgument[] = "--probe";

// The benchmarked program: the speech engine made at start, ending once the voice is known.
int probe(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QCoreApplication app(argc, argv);
    const auto engine = MakeSystemSpeechEngine();
    QObject::connect(engine.get(), &SpeechEngine::voiceKnown, &app, [&] {
        std::printf("%s %lld %s\n", engine->voiceState() == SpeechEngine::VoiceState::Found ? "found" : "missing",
                    static_cast<long long>(sinceMain.elapsed()), qPrintable(engine->voiceName()));
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}

// Runs the program to its end; its time from start, or -1 when it failed.
double timedRun(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], ProbeArgument) == 0)
        return probe(argc, argv);

    QCoreApplication app(argc, argv);
    int rounds = 5;
    bool desktop = false;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument == QLatin1String("--desktop"))
            desktop = true;
        else if (argument.toInt() > 0)
            rounds = argument.toInt();
    }
    PrivateSpeechDispatcher daemon;
    if (!desktop) {
        QString why;
        if (!daemon.start(&why)) {
            std::fprintf(stderr, "bench_speech: %s\n", qPrintable(why));
            return 1;
        }
    }
    QTextStream out(stdout);
    out << "speech-dispatcher: " << (desktop ? QStringLiteral("the desktop's") : daemon.address()) << "\n";
    out << "round  spd-say -L (ms)  start to voice (ms)  voice\n";
    std::vector<double> listings;
    std::vector<double> voices;
    for (int round = 0; round < rounds; ++round) {
        QString listing;
        QString answer;
        double list = 0;
        double voice = 0;
        // In turns, so that a change of load on the machine falls on both alike.
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn + round) % 2 == 0)
                list = timedRun(QStringLiteral("spd-say"), {QStringLiteral("-L")}, &listing);
            else
                voice = timedRun(app.applicationFilePath(), {QLatin1String(ProbeArgument)}, &answer);
        }
        if (list < 0 || voice < 0 || !answer.startsWith(QLatin1String("found"))) {
            out << "round " << round + 1 << " failed: spd-say " << list << " ms, probe: " << answer << "\n";
            return 1;
        }
        listings.push_back(list);
        voices.push_back(voice);
        out << qSetFieldWidth(5) << round + 1 << qSetFieldWidth(17) << qSetRealNumberPrecision(0) << Qt::fixed << list
            << qSetFieldWidth(21) << voice << qSetFieldWidth(0) << "  " << answer.section(QLatin1Char(' '), 2).trimmed()
            << "  (" << listing.count(QLatin1Char('\n')) << " voices listed)\n";
    }
    const double ratio = median(voices) / median(listings);
    out << "median: spd-say -L " << median(listings) << " ms, start to Japanese voice " << median(voices)
        << " ms, ratio " << qSetRealNumberPrecision(2) << ratio << " (target at most 1.50)\n";
    return 0;
}
