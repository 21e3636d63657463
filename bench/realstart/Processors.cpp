#include "Processors.h"

#include <QFile>
#include <QProcess>

#include <sched.h>
#include <sys/resource.h>

namespace Processors {

void confine(QProcess &process, int count)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < count; ++cpu)
        CPU_SET(cpu, &set);
    // Between fork and exec: the affinity then holds from the program's first instruction. The
    // program runs at the normal priority whatever the benchmark's own (a benchmark run at a
    // higher one keeps its grabs' pace on a busy machine).
    process.setChildProcessModifier([set] {
        ::sched_setaffinity(0, sizeof set, &set);
        ::setpriority(PRIO_PROCESS, 0, 0);
    });
}

bool keepOffFirst(int count)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return false;
    for (int cpu = 0; cpu < count; ++cpu)
        CPU_CLR(cpu, &set);
    return CPU_COUNT(&set) > 0 && ::sched_setaffinity(0, sizeof set, &set) == 0;
}

QString firstList(int count)
{
    return count == 1 ? QStringLiteral("0") : QStringLiteral("0-%1").arg(count - 1);
}

QString allowedOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("Cpus_allowed_list:"))
            return QString::fromLatin1(line.mid(18).trimmed());
    return {};
}

QList<qint64> strays(const QList<qint64> &pids, int count)
{
    const QString expected = firstList(count);
    QList<qint64> found;
    for (const qint64 pid : pids) {
        const QString allowed = allowedOf(pid);
        if (!allowed.isEmpty() && allowed != expected)
            found.append(pid);
    }
    return found;
}

} // namespace Processors
