#pragma once

#include <QList>
#include <QString>

class QProcess;

// The processors the benchmark's programs run on: with `--cpus N` the first N, for the
// program, every process it starts (a browser's processes inherit the affinity) and the load.
namespace Processors {

// Makes `process`, once started, and everything it starts run on processors 0 to count - 1,
// at the normal priority.
void confine(QProcess &process, int count);
// Moves this process (the benchmark, its screen grabs) onto the processors from `count` on,
// where the machine has any; false where it has none.
bool keepOffFirst(int count);
// How /proc lists processors 0 to count - 1 ("0-1", or "0" for one).
QString firstList(int count);
// The processors a running process may run on, as /proc lists them ("0-1,4"); empty when it
// has ended.
QString allowedOf(qint64 pid);
// The processes of `pids` that may run elsewhere than on processors 0 to count - 1.
QList<qint64> strays(const QList<qint64> &pids, int count);

} // namespace Processors
