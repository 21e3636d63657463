#pragma once

#include "UserDictionaryFile.h"

#include <QString>

// The set of user dictionary files, as the merge sees it.

// The files of `folder` whose names end in ".yomira" in any letter case, whatever other bytes
// their names hold, sorted by name without regard to case: regular files and links to
// anything but a folder (a folder, a FIFO or a device itself is no dictionary file, nor is a
// link that leads nowhere). `ok` is false when the folder cannot be listed (missing).
UserDictionaryFiles ListUserDictionaries(const QString &folder, bool *ok = nullptr);

// For each file in list order: its size in bytes as decimal digits, its name, and its
// last-modification time (the system's short date, then the time to the second), run
// together without separators. A byte of a name that is not UTF-8 stands in the text as the
// character FileNameText gives it (src/platform/files), which the signature file writes
// "%XX".
QString DictSetSignature(const UserDictionaryFiles &files);
