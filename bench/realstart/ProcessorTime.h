#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

// Where a program's start spent processor time, read from /proc: the program's own threads
// (its main thread first, the others by name, threads that have ended together) and its
// child processes by kind (a browser's zygote, renderer, gpu-process, utility), in
// milliseconds used since each began.
namespace ProcessorTime {

using Use = QList<QPair<QString, qint64>>;

// The processor time of `pid` and its descendants so far, as labelled parts.
Use of(qint64 pid);
// The parts of `later` minus those of `earlier` (a part missing from `earlier` counts from 0).
Use since(const Use &earlier, const Use &later);
// The sum of all parts.
qint64 total(const Use &use);
// "main=410 DictionaryLoad=230 ... | renderer=520 ..." (program threads, then processes).
QString describe(const Use &use);

// Label of the program's main thread and the prefix of each child process's label.
inline const QString MainThread = QStringLiteral("main");
inline const QString ProcessPrefix = QStringLiteral("process:");

} // namespace ProcessorTime
