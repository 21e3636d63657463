#pragma once

#include <QByteArray>
#include <QString>

// Whole files written in place of their name.
//
// The new content goes into a new file made beside the name (CreateNewFile: nothing already
// there is opened), is synced to disk, and is renamed over the name in one step, so a
// failure at any step (a full disk included) leaves the old file whole. What lies at the
// name is never opened: a link there is replaced by the file, not followed to the file it
// leads to. A folder, a FIFO, a device or a socket at the name is refused, and so is a file
// there that may not be written; a file that is replaced keeps its modes.

// Replaces the file at `path` by `bytes`; false, and why (in Chinese, naming the file or the
// folder) in `error`, when it cannot be written.
bool WriteFileInPlace(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The name that a link at `path` leads to, link after link (also when nothing is there yet),
// or `path` when it is no link: where a file the user chose, through a link of the user's
// own, is written.
QString LinkedName(const QString &path);
