#pragma once

#include <QString>

// Files of the programs' own at a fixed name in the installation (a lock file, a temporary
// file), opened so that whatever else lies at that name is never followed or opened: an
// installation unpacked from an archive, or shared by another user, may hold a link there
// to any file, or a FIFO that an open would wait on.

// Opens the file at `path` for reading and writing, making it when there is none. A link at
// the name is removed and the file made anew (the file it led to is not touched); a folder,
// a FIFO, a device or a socket there is refused. -1 on failure, with why (in Chinese,
// naming the file) in `error` and the system's error number in `errorNumber`.
int OpenOwnFile(const QString &path, QString *error = nullptr, int *errorNumber = nullptr);

// Makes a new, empty regular file at `path` and opens it for writing with `mode` (the
// process's umask applies): O_CREAT | O_EXCL | O_NOFOLLOW, so it fails when anything at
// all, a link above all, is at the name. -1 on failure, as OpenOwnFile.
int CreateNewFile(const QString &path, int mode = 0666, QString *error = nullptr, int *errorNumber = nullptr);
