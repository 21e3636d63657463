// Starts the real dictionary program as a user does (a window on the X display named by
// DISPLAY, the web engine's default flags, edict merged) and, alternating with it in the same
// run, GoldenDict on the same edict as StarDict files. For every start it prints the time
// from exec to the first usable screen and the PSS of the program with all its processes
// once it has rested.
//
// First usable screen, judged the same way for both programs from the X server: the
// program's largest window is on screen with nothing of its own (a start-up picture) over
// it, it shows a drawn picture, and from that frame on nothing but a caret changes in it for
// the settle time; the time is that frame's. Both programs put the keyboard focus in their
// search box when their window comes up. The dictionary program also reports, when
// YOMIRA_READY_MARK is set, the moment its home page is painted, its start-up picture gone
// and its search box has the focus; that figure is printed beside the screen's.
//
//   bench_realstart [--runs N] [--settle-ms MS] [--rest-ms MS] [--no-goldendict] [--no-four-panes]
//                   [--yomira PROGRAM] [--before PROGRAM] [--frames FOLDER] [--window-manager]
//                   [--load CPUS] [--cpus N] [--processor-time]
//
// (--yomira: another build of the program; --before: a build from before a change, started in
// turns with the program as "Before", for a figure before and after it on the same machine at
// the same time; --frames: a folder that gets every changed picture of the program's windows
// until the first usable screen, as PPM files named by program, round and milliseconds after
// exec; --window-manager: the starts run under openbox, started on the display for the run;
// --load: the starts run while `stress-ng --cpu CPUS` keeps that many processors busy;
// --cpus: the programs, every process they start and the load run on processors 0 to N - 1
// only, as on a machine with N processors; --processor-time: for every start, the processor
// time its threads and processes used up to the first usable screen.)
//
// For every start it also prints how much of the main window showed something else than its
// first usable screen or the start-up picture over it before that screen (unfinished_shown_px),
// and at the end in how many later starts that was nothing.
//
// Beside them, unless --no-four-panes, a window of four browser panes and nothing else
// (`bench_realstart_fourpanes`, with the program's browser switches): what the browser's own
// start costs the program, a floor under its figures.
//
// The first round is the first start after the merge (no start-up cache for the program,
// no index for GoldenDict); the others are later starts. Of the medians of the later starts it
// prints the dictionary program's own share of its start (its time above the four panes') and
// its ratios to the four panes and to GoldenDict.

#include "BenchProgram.h"
#include "ProcessTree.h"
#include "ProcessorTime.h"
#include "Processors.h"
#include "ScreenWatch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

struct Options
{
    int runs = 5;
    int settleMs = 1500;
    int restMs = 8000;
    bool goldendict = true;
    bool fourPanes = true;
    QString yomira = QStringLiteral(YOMIRA_INSTALL_DIR "/Yomira");
    QString before; // another build of the program, started in turns with it
    QString framesFolder; // when set, every changed picture of the program's windows goes there
    bool windowManager = false;
    int loadCpus = 0;
    int cpus = 0; // the programs run on processors 0 to cpus - 1; 0: on every processor
    bool processorTime = false;
};

struct Start
{
    qint64 usableMs = -1; // exec to the settled first screen
    qint64 markMs = -1;   // exec to the program's own ready mark (the dictionary program)
    qint64 pssKb = -1;
    // Pixels of the main window shown before the first usable screen with something else
    // than that screen or the start-up picture (the most of any one frame): an unfinished
    // window around a start-up picture, such as empty white panes.
    qint64 unfinishedPixels = -1;
    // Processor time used up to the first usable screen (with --processor-time).
    ProcessorTime::Use processorUse;
    // Processes of the program that were allowed on other processors than --cpus gives.
    QList<qint64> strays;
};

struct Program
{
    QString name;
    QString executable;
    QStringList arguments;
    QProcessEnvironment environment;
};

constexpr int GiveUpMs = 120000;
const QByteArray ReadyMark = "yomira-ready-at ";

QProcessEnvironment plainEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "QTWEBENGINE_CHROMIUM_FLAGS", "QTWEBENGINE_DISABLE_SANDBOX",
                             "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), home);
    // The web engine refuses to run as root with its sandbox; a user's start is not root.
    if (::geteuid() == 0)
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    return environment;
}

// Writes a grab as a PPM picture.
void savePicture(const std::vector<uint32_t> &pixels, const QRect &area, const QString &path)
{
    QFile file(path);
    if (pixels.size() != size_t(area.width()) * area.height() || !file.open(QIODevice::WriteOnly))
        return;
    file.write(QStringLiteral("P6\n%1 %2\n255\n").arg(area.width()).arg(area.height()).toLatin1());
    QByteArray rgb;
    rgb.reserve(int(pixels.size() * 3));
    for (const uint32_t p : pixels)
        rgb.append(char(p >> 16)).append(char(p >> 8)).append(char(p));
    file.write(rgb);
}

// The pixels of `part` out of a grab of `whole`.
std::vector<uint32_t> crop(const std::vector<uint32_t> &pixels, const QRect &whole, const QRect &part)
{
    if (part.isEmpty() || !whole.contains(part) || pixels.size() != size_t(whole.width()) * whole.height())
        return {};
    std::vector<uint32_t> cropped;
    cropped.reserve(size_t(part.width()) * part.height());
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto row = pixels.begin() + (y - whole.top()) * whole.width() + (part.left() - whole.left());
        cropped.insert(cropped.end(), row, row + part.width());
    }
    return cropped;
}

qint64 readyMark(const QString &stderrFile)
{
    QFile file(stderrFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(ReadyMark))
            return line.mid(ReadyMark.size()).trimmed().toLongLong();
    return -1;
}

Start startOnce(const Program &program, int round, const Options &options, ScreenWatch &screen, const QString &logFile)
{
    Start start;
    QProcess process;
    process.setProcessEnvironment(program.environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(logFile);
    if (options.cpus > 0)
        Processors::confine(process, options.cpus);
    QElapsedTimer clock;
    const qint64 execEpochMs = QDateTime::currentMSecsSinceEpoch();
    clock.start();
    process.start(program.executable, program.arguments);
    if (!process.waitForStarted(10000)) {
        std::fprintf(stderr, "%s did not start: %s\n", qPrintable(program.name), qPrintable(process.errorString()));
        return start;
    }
    const qint64 pid = process.processId();
    SettleJudge judge(options.settleMs);
    EarlyFrames early;
    std::vector<uint32_t> settled;
    QRect settledArea;
    std::vector<uint32_t> lastSaved;
    QList<QRect> picturePlaces; // where the program's other windows (the start-up picture) stood
    ProcessorTime::Use useSinceCandidate; // at the frame that began the picture judged now
    while (clock.elapsed() < GiveUpMs && process.state() == QProcess::Running) {
        const ScreenWatch::Windows windows = screen.windowsOf(pid);
        const qint64 at = clock.elapsed();
        const std::vector<uint32_t> all = screen.grab(windows.all);
        for (const QRect &other : windows.others)
            if (!picturePlaces.contains(other))
                picturePlaces.append(other);
        early.add(all, windows.all, windows.main, picturePlaces);
        if (!options.framesFolder.isEmpty() && all != lastSaved) {
            savePicture(all, windows.all,
                        QStringLiteral("%1/%2-%3-%4.ppm")
                            .arg(options.framesFolder, program.name, round == 0 ? QStringLiteral("first") : QString::number(round))
                            .arg(at, 6, 10, QLatin1Char('0')));
            lastSaved = all;
        }
        const QRect usable = windows.mainOnTop ? windows.main : QRect();
        std::vector<uint32_t> frame = crop(all, windows.all, usable);
        const qint64 candidateSince = judge.settledAt();
        const bool settledNow = judge.add(usable, frame, at);
        if (options.processorTime && judge.settledAt() >= 0 && judge.settledAt() != candidateSince)
            useSinceCandidate = ProcessorTime::of(pid);
        if (settledNow) {
            start.usableMs = judge.settledAt();
            start.processorUse = useSinceCandidate;
            settled = std::move(frame);
            settledArea = usable;
            break;
        }
        QThread::msleep(15); // the grabs load the X server the programs draw on
    }
    if (start.usableMs >= 0)
        start.unfinishedPixels = early.mostUnfinishedPixels(settled, settledArea);
    if (start.usableMs >= 0) {
        QThread::msleep(options.restMs);
        const QList<qint64> family = ProcessTree::withDescendants(pid);
        start.pssKb = ProcessTree::pssKilobytes(family);
        if (options.cpus > 0)
            start.strays = Processors::strays(family, options.cpus);
    }
    const qint64 mark = readyMark(logFile);
    if (mark > 0)
        start.markMs = mark - execEpochMs;
    ProcessTree::end(ProcessTree::withDescendants(pid), 5000);
    process.waitForFinished(5000);
    return start;
}

Options parse(const QStringList &args)
{
    Options options;
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        const auto next = [&] { return i + 1 < args.size() ? args[++i].toInt() : 0; };
        if (arg == QLatin1String("--runs"))
            options.runs = std::max(2, next());
        else if (arg == QLatin1String("--settle-ms"))
            options.settleMs = next();
        else if (arg == QLatin1String("--rest-ms"))
            options.restMs = next();
        else if (arg == QLatin1String("--no-goldendict"))
            options.goldendict = false;
        else if (arg == QLatin1String("--no-four-panes"))
            options.fourPanes = false;
        else if (arg == QLatin1String("--yomira") && i + 1 < args.size())
            options.yomira = args[++i];
        else if (arg == QLatin1String("--before") && i + 1 < args.size())
            options.before = args[++i];
        else if (arg == QLatin1String("--frames") && i + 1 < args.size())
            options.framesFolder = args[++i];
        else if (arg == QLatin1String("--window-manager"))
            options.windowManager = true;
        else if (arg == QLatin1String("--load"))
            options.loadCpus = std::max(1, next());
        else if (arg == QLatin1String("--cpus"))
            options.cpus = std::clamp(next(), 1, int(::sysconf(_SC_NPROCESSORS_ONLN)));
        else if (arg == QLatin1String("--processor-time"))
            options.processorTime = true;
    }
    return options;
}

bool writeGoldenDictConfig(const QString &home, const QString &stardictFolder)
{
    QDir().mkpath(home + QStringLiteral("/.goldendict"));
    QFile config(home + QStringLiteral("/.goldendict/config"));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write(QStringLiteral("<config>\n <paths>\n  <path recursive=\"0\">%1</path>\n </paths>\n</config>\n")
                     .arg(stardictFolder)
                     .toUtf8());
    return true;
}

// The window manager and the load the starts run under, for as long as it lives.
class Surroundings
{
public:
    Surroundings() = default;
    Surroundings(const Surroundings &) = delete;
    Surroundings &operator=(const Surroundings &) = delete;
    ~Surroundings()
    {
        for (QProcess *process : {&m_load, &m_windowManager}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }

    bool start(const Options &options, const ScreenWatch &screen)
    {
        if (options.windowManager) {
            if (screen.hasWindowManager()) {
                std::fprintf(stderr, "a window manager runs on the display already: run without --window-manager\n");
                return false;
            }
            m_windowManager.setProgram(QStringLiteral("openbox"));
            m_windowManager.setStandardOutputFile(QProcess::nullDevice());
            m_windowManager.setStandardErrorFile(QProcess::nullDevice());
            m_windowManager.start();
            QElapsedTimer waited;
            waited.start();
            while (!screen.hasWindowManager() && waited.elapsed() < 10000
                   && m_windowManager.state() != QProcess::NotRunning)
                QThread::msleep(50);
            if (!screen.hasWindowManager()) {
                std::fprintf(stderr, "openbox did not start (apt-get install -y openbox)\n");
                return false;
            }
        }
        if (options.loadCpus > 0) {
            m_load.setProgram(QStringLiteral("stress-ng"));
            m_load.setArguments({QStringLiteral("--cpu"), QString::number(options.loadCpus), QStringLiteral("--quiet")});
            m_load.setStandardOutputFile(QProcess::nullDevice());
            if (options.cpus > 0)
                Processors::confine(m_load, options.cpus);
            m_load.start();
            if (!m_load.waitForStarted(5000)) {
                std::fprintf(stderr, "stress-ng did not start (apt-get install -y stress-ng)\n");
                return false;
            }
        }
        return true;
    }

private:
    QProcess m_windowManager;
    QProcess m_load;
};

qint64 median(QList<qint64> values)
{
    values.removeAll(-1);
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printStart(const QString &name, int round, const Start &start)
{
    std::printf("%-10s %-6s usable_ms=%-6lld own_mark_ms=%-6lld pss_MB=%-7.1f unfinished_shown_px=%lld\n",
                qPrintable(name), round == 0 ? "first" : qPrintable(QString::number(round)), start.usableMs,
                start.markMs, start.pssKb / 1024.0, start.unfinishedPixels);
    if (!start.processorUse.isEmpty())
        std::printf("%-10s %-6s processor_ms=%lld: %s\n", "", "", ProcessorTime::total(start.processorUse),
                    qPrintable(ProcessorTime::describe(start.processorUse)));
    for (const qint64 pid : start.strays)
        std::printf("%-10s %-6s process %lld ran on processors %s\n", "", "", pid,
                    qPrintable(Processors::allowedOf(pid)));
    std::fflush(stdout);
}

// The dictionary program's start (and that of a build from before a change) against the floor
// of the browser's start and against GoldenDict, of the medians of the later starts, with the
// targets of the dictionary program's start.
void printShares(const QList<Program> &programs, const QHash<QString, QList<qint64>> &later,
                 const QHash<QString, QList<qint64>> &laterPss, const Options &options)
{
    const QString floor = QStringLiteral("FourPanes");
    const QString baseline = QStringLiteral("GoldenDict");
    const qint64 floorMs = median(later.value(floor));
    const qint64 baselineMs = median(later.value(baseline));
    const qint64 baselinePss = median(laterPss.value(baseline));
    for (const Program &program : programs) {
        const qint64 ms = median(later.value(program.name));
        if (program.name == baseline || ms < 0)
            continue;
        QStringList figures;
        if (floorMs > 0 && program.name != floor)
            figures << QStringLiteral("own share above FourPanes %1 ms").arg(ms - floorMs)
                    << QStringLiteral("start / FourPanes %1").arg(double(ms) / floorMs, 0, 'f', 2);
        if (baselineMs > 0)
            figures << QStringLiteral("start / GoldenDict %1").arg(double(ms) / baselineMs, 0, 'f', 2)
                    << QStringLiteral("PSS / GoldenDict %1")
                           .arg(double(median(laterPss.value(program.name))) / baselinePss, 0, 'f', 2);
        const char *targets = program.name != QLatin1String("Yomira") ? ""
            : options.cpus == 2 ? " (targets: / FourPanes <= 1.6, / GoldenDict <= 1.5)"
                                : " (targets: / GoldenDict <= 1.0, PSS <= 2.0)";
        if (!figures.isEmpty())
            std::printf("%s: %s%s\n", qPrintable(program.name), qPrintable(figures.join(QStringLiteral(", "))), targets);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options options = parse(app.arguments());
    // The screen grabs run beside the programs, not on their processors.
    const bool grabsApart = options.cpus > 0 && Processors::keepOffFirst(options.cpus);
    ScreenWatch screen;
    if (!screen.connected()) {
        std::fprintf(stderr, "no X display: start Xvfb and set DISPLAY (see bench/README.md)\n");
        return 1;
    }
    QTemporaryDir root;
    QList<Program> programs;
    // The program in an installation of its own, as a user starts it.
    const auto addYomira = [&](const QString &name, const QString &build) {
        const QString folder = root.path() + QLatin1Char('/') + name.toLower();
        if (!BenchProgram::prepareWithEdict(folder) || !QFile::copy(build, folder + QStringLiteral("/Yomira")))
            return false;
        Program yomira{name, folder + QStringLiteral("/Yomira"), {}, plainEnvironment(folder + QStringLiteral("-home"))};
        yomira.environment.insert(QStringLiteral("YOMIRA_READY_MARK"), QStringLiteral("1"));
        programs.append(yomira);
        return true;
    };
    if (!addYomira(QStringLiteral("Yomira"), options.yomira)
        || (!options.before.isEmpty() && !addYomira(QStringLiteral("Before"), options.before))) {
        std::fprintf(stderr, "no edict dictionary or no assembled installation: build the target dictdata first\n");
        return 1;
    }
    if (options.fourPanes)
        programs.append({QStringLiteral("FourPanes"), QStringLiteral(FOUR_PANES_PROGRAM), {},
                         plainEnvironment(root.path() + QStringLiteral("/four-panes-home"))});

    const QString stardict = QStringLiteral(DICTDATA_DIR "/stardict");
    const QString goldendict = QStandardPaths::findExecutable(QStringLiteral("goldendict"));
    if (options.goldendict) {
        const QString home = root.path() + QStringLiteral("/goldendict-home");
        if (goldendict.isEmpty() || !QFile::exists(stardict + QStringLiteral("/edict.ifo"))
            || !writeGoldenDictConfig(home, stardict)) {
            std::fprintf(stderr, "no goldendict or no StarDict edict: see bench/README.md (target stardict)\n");
            return 1;
        }
        programs.append({QStringLiteral("GoldenDict"), goldendict, {}, plainEnvironment(home)});
    }

    Surroundings surroundings;
    if (!surroundings.start(options, screen))
        return 1;
    std::printf("exec to first usable screen (settled %d ms), PSS after %d ms at rest; %s, %s, %s\n",
                options.settleMs, options.restMs,
                screen.hasWindowManager() ? "under a window manager" : "no window manager",
                options.loadCpus ? qPrintable(QStringLiteral("stress-ng --cpu %1").arg(options.loadCpus)) : "no load",
                options.cpus ? qPrintable(QStringLiteral("on processors %1%2")
                                              .arg(Processors::firstList(options.cpus),
                                                   grabsApart ? QStringLiteral(" (the grabs on the others)")
                                                              : QString()))
                             : "on every processor");
    QHash<QString, QList<qint64>> later;
    QHash<QString, QList<qint64>> laterPss;
    QHash<QString, int> laterClean; // later starts that showed nothing unfinished
    for (int round = 0; round < options.runs; ++round) {
        for (const Program &program : programs) {
            const Start start = startOnce(program, round, options, screen,
                                          root.path() + QStringLiteral("/%1-%2.log").arg(program.name).arg(round));
            printStart(program.name, round, start);
            if (round > 0) {
                later[program.name].append(start.usableMs);
                laterPss[program.name].append(start.pssKb);
                laterClean[program.name] += start.unfinishedPixels == 0;
            }
        }
    }
    std::printf("median of later starts:\n");
    for (const Program &program : programs)
        std::printf("%-10s usable_ms=%lld pss_MB=%.1f unfinished_shown_px=0 in %d of %lld\n", qPrintable(program.name),
                    median(later[program.name]), median(laterPss[program.name]) / 1024.0, laterClean[program.name],
                    qint64(later[program.name].size()));
    printShares(programs, later, laterPss, options);
    return 0;
}
