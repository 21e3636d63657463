#pragma once

#include <QList>
#include <QtGlobal>

// A process with every process it started (the browser processes of a web engine), as
// /proc shows them.
namespace ProcessTree {

// `pid` followed by all its descendants.
QList<qint64> withDescendants(qint64 pid);
// The proportional set size of those of them still running, together, in kilobytes.
qint64 pssKilobytes(const QList<qint64> &pids);
// Ends them (SIGTERM, then SIGKILL for any still there after `graceMs`).
void end(const QList<qint64> &pids, int graceMs);

} // namespace ProcessTree
