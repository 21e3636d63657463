/*
 * Finds a process's family in /proc, adds up its memory and ends it. withDescendants makes a list
 * of pids that callers hand to the other two functions. That list is a snapshot: processes started
 * later are not in it, and a pid whose /proc file can no longer be opened counts as ended.
 */
#include "ProcessTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QThread>

#include <csignal>

namespace ProcessTree {

namespace {

qint64 parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const qsizetype close = text.lastIndexOf(')');
    // Skipping ") " makes the state fields[0] and the parent fields[1]: "42 (a b) S 7 ..." gives
    // 7.
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : -1;
}

// Running (an ended child waiting to be reaped is not).
bool alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

} // namespace

QList<qint64> withDescendants(qint64 pid)
{
    QHash<qint64, QList<qint64>> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 child = entry.toLongLong(&number);
        if (number)
            children[parentOf(entry)].append(child);
    }
    // The list grows while it is walked, hence the index; a parent always comes before its
    // descendants.
    QList<qint64> found{pid};
    for (int i = 0; i < found.size(); ++i)
        found += children.value(found[i]);
    return found;
}

qint64 pssKilobytes(const QList<qint64> &pids)
{
    qint64 total = 0;
    for (const qint64 pid : pids) {
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        // The colon in the prefix keeps out the finer "Pss_" lines.
        for (const QByteArray &line : rollup.readAll().split('\n'))
            if (line.startsWith("Pss:"))
                total += line.mid(4).trimmed().split(' ').first().toLongLong();
    }
    return total;
}

void end(const QList<qint64> &pids, int graceMs)
{
    for (const qint64 pid : pids)
        ::kill(pid_t(pid), SIGTERM);
    // One clock for the whole list: with 1000 ms, if the first process takes 800, the others have
    // 200 left.
    QElapsedTimer waited;
    waited.start();
    for (const qint64 pid : pids) {
        while (alive(pid) && waited.elapsed() < graceMs)
            QThread::msleep(20);
        if (alive(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
}

} // namespace ProcessTree
