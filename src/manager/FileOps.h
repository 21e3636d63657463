#pragma once

#include <QString>

// The file operations of the manager on the dictionary folder: what counts as a present
// file, resetting a file's attributes, deleting a file. Failures
// give the system's error number for the words shown to the user.
namespace FileOps {

// What a path names, links followed.
enum class Kind { Missing, File, Folder, Special };
Kind kindOf(const QString &path);

// A regular file (links followed); a hidden one (its name starting with ".") counts like any
// other, folders, devices, pipes and sockets do not.
bool isPresent(const QString &path);

// Makes the file readable and writable by its owner (its attributes reset to normal), so
// that the manager can overwrite or delete it; a symbolic link is left as it is, and so is
// what it leads to. False with `error` (errno) when that is not allowed or the file is gone.
bool resetAttributes(const QString &path, int *error);

// Deletes the file, and the journal and WAL files SQLite may have left beside it (left
// there, they would be played back into a file imported under the same name later).
// False with `error` (errno) when the file stays.
bool remove(const QString &path, int *error);

} // namespace FileOps
