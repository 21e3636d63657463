/*
 * Splits the processor time of a process into named parts: its own by thread, that of its
 * descendants by kind of process. The function of takes a snapshot of the time used so far, since
 * subtracts one snapshot from a later one, and total and describe accept either result. MainThread
 * and ProcessPrefix mark the parts, and describe relies on them to tell threads from processes.
 */
#include "ProcessorTime.h"

#include "ProcessTree.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <unistd.h>

namespace ProcessorTime {

namespace {

const QString EndedThreads = QStringLiteral("ended threads");
const QString OtherThreads = QStringLiteral("others");
// Threads that used less are summed as "others" in a description.
constexpr qint64 NamedThreadMs = 20;

// A negative ms marks a file that could not be read or parsed; callers test it before using the
// rest.
struct Stat
{
    QString name;
    qint64 parent = -1;
    qint64 ms = -1; // user and system time together
};

// A /proc stat file: "pid (name) state ppid ... utime stime ..."; the name may hold spaces
// and parentheses.
Stat readStat(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    if (open < 0 || close < open)
        return {};
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // utime and stime are the 14th and 15th fields, the 3rd being the state.
    if (fields.size() < 13)
        return {};
    static const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    // Field n of the file is fields[n - 3], so utime is at 11 and stime at 12.
    const qint64 ticks = fields[11].toLongLong() + fields[12].toLongLong();
    // Multiplied before dividing, to keep the fraction of a second: 253 ticks at 100 per second
    // are 2530 ms.
    return {QString::fromUtf8(text.mid(open + 1, close - open - 1)), fields[1].toLongLong(),
            ticks * 1000 / ticksPerSecond};
}

// A browser process's kind from its "--type=" switch, else the process's name. (The
// processes a zygote forks, the browser's page processes, keep its switches.)
QString kindOf(qint64 pid, const QString &name)
{
    // The arguments in cmdline are separated by NUL bytes; "--type=utility" gives "utility".
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &argument : file.readAll().split('\0'))
            if (argument.startsWith("--type="))
                return QString::fromUtf8(argument.mid(7));
    return name;
}

} // namespace

Use of(qint64 pid)
{
    Use use;
    const Stat process = readStat(QStringLiteral("/proc/%1/stat").arg(pid));
    // The process is gone: the result has no parts at all.
    if (process.ms < 0)
        return use;
    qint64 mainMs = 0;
    qint64 liveMs = 0;
    QMap<QString, qint64> threads;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const Stat thread = readStat(tasks + QLatin1Char('/') + tid + QStringLiteral("/stat"));
        // A thread that ended after the listing is left out of liveMs, so its time falls to the
        // ended threads below.
        if (thread.ms < 0)
            continue;
        liveMs += thread.ms;
        // The main thread has the process's own pid as its tid; other threads of the same name are
        // summed.
        if (tid.toLongLong() == pid)
            mainMs = thread.ms;
        else
            threads[thread.name] += thread.ms;
    }
    use.append({MainThread, mainMs});
    for (auto it = threads.cbegin(); it != threads.cend(); ++it)
        use.append({it.key(), it.value()});
    // A process's own figure keeps the time of its threads that have ended.
    use.append({EndedThreads, std::max<qint64>(0, process.ms - liveMs)});

    QMap<QString, qint64> kinds;
    QHash<qint64, QString> kindOfPid;
    const QString zygote = QStringLiteral("zygote");
    const QList<qint64> family = ProcessTree::withDescendants(pid);
    // Starts at 1, as family[0] is the process itself, already counted by thread.
    for (qsizetype i = 1; i < family.size(); ++i) {
        const Stat child = readStat(QStringLiteral("/proc/%1/stat").arg(family[i]));
        if (child.ms < 0)
            continue;
        QString kind = kindOf(family[i], child.name);
        // A zygote whose parent is a zygote is counted as a page process. This needs the parent's
        // kind to be known already, which the parents-first order of withDescendants provides.
        if (kind == zygote && kindOfPid.value(child.parent) == zygote)
            kind = QStringLiteral("renderer");
        kindOfPid.insert(family[i], kind);
        kinds[ProcessPrefix + kind] += child.ms;
    }
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        use.append({it.key(), it.value()});
    return use;
}

// The result has the names and order of the later snapshot; a part that is new in it counts from
// zero.
Use since(const Use &earlier, const Use &later)
{
    QMap<QString, qint64> before;
    for (const auto &part : earlier)
        before[part.first] += part.second;
    Use difference;
    for (const auto &part : later)
        difference.append({part.first, part.second - before.value(part.first)});
    return difference;
}

qint64 total(const Use &use)
{
    qint64 sum = 0;
    for (const auto &part : use)
        sum += part.second;
    return sum;
}

QString describe(const Use &use)
{
    Use threads;
    Use processes;
    qint64 mainMs = 0;
    qint64 othersMs = 0;
    // A thread with 19 ms goes into the others and one with 20 is named, but the ended threads are
    // listed however small.
    for (const auto &part : use) {
        if (part.first == MainThread)
            mainMs = part.second;
        else if (part.first.startsWith(ProcessPrefix))
            processes.append({part.first.mid(ProcessPrefix.size()), part.second});
        else if (part.second >= NamedThreadMs || part.first == EndedThreads)
            threads.append(part);
        else
            othersMs += part.second;
    }
    const auto byTime = [](const auto &a, const auto &b) { return a.second > b.second; };
    std::stable_sort(threads.begin(), threads.end(), byTime);
    std::stable_sort(processes.begin(), processes.end(), byTime);
    // Added after sorting, so that the main thread stays first and the others last, whatever their
    // times.
    threads.prepend({MainThread, mainMs});
    threads.append({OtherThreads, othersMs});
    QStringList words;
    const auto word = [&words](const QPair<QString, qint64> &part) {
        // Words are joined by spaces, so spaces inside a name become underscores: "ended threads"
        // with 40 ms is written ended_threads=40.
        words.append(QStringLiteral("%1=%2").arg(QString(part.first).replace(QLatin1Char(' '), QLatin1Char('_'))).arg(part.second));
    };
    std::for_each(threads.cbegin(), threads.cend(), word);
    if (!processes.isEmpty())
        words.append(QStringLiteral("|"));
    std::for_each(processes.cbegin(), processes.cend(), word);
    return words.join(QLatin1Char(' '));
}

} // namespace ProcessorTime
