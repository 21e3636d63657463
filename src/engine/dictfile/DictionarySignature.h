#pragma once

#include <QFileInfoList>
#include <QString>

// The set of user dictionary files, as the merge sees it.

// The files of `folder` whose names end in ".yomira" in any letter case, sorted by name
// without regard to case. `ok` is false when the folder cannot be listed (missing).
QFileInfoList ListUserDictionaries(const QString &folder, bool *ok = nullptr);

// For each file in list order: its size in bytes as decimal digits, its name, and its
// last-modification time (the system's short date, then the time to the second), run
// together without separators.
QString DictSetSignature(const QFileInfoList &files);
