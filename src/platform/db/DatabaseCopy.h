#pragma once

#include <QString>

class Database;

// Copies an open database into another file, whole and consistent even while the source is
// in use. The copy is built under a temporary name in the target's folder and renamed over
// the target only when it is complete: a failure at any step leaves the target as it was.
// The source's own file (by any name that reaches it) is never a target.
namespace DatabaseCopy {

// How the pages reach the copy.
enum class Method {
    // SQLite's backup API, through whatever VFS the connections use; the copy is synced to
    // disk before it is renamed into place.
    Backup,
    // The file's bytes, read while a read transaction keeps every other connection from
    // committing, so they are the database as one moment left it. Several times faster on
    // a large file. The copy is left to the system's own writing to disk, not waited for
    // (the first commit into it syncs it whole): a power cut moments after may lose the
    // copy, never the source. A database in WAL mode, or a connection inside a transaction
    // of its own, is copied by Backup all the same.
    FileBytes,
};

// True when `path` names the file that `db` holds open.
bool isSameFile(const Database &db, const QString &path);

// Copies every page of `source` into `target` (both open), replacing what `target` held.
// On failure `target`'s lastError() and lastErrorCode() say why.
bool copyInto(Database &source, Database &target);

// The temporary copy is named after the target (`name` ".yomira-copy-" and six characters)
// and written without a journal file. Copies that a killed run left under such names beside
// the target are removed first, and so are the target's own journal and WAL files just before
// the copy takes its place (the file being replaced must not be open). `errorCode` gets
// SQLite's code of a failure (a full disk is Database::isDiskFull), 0 for a failure outside
// SQLite.
bool copyTo(Database &source, const QString &targetPath, QString *error = nullptr,
            int *errorCode = nullptr, Method method = Method::Backup);

} // namespace DatabaseCopy
