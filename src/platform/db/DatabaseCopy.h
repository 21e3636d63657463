#pragma once

#include <QString>

class Database;

// Copies an open database into another file with SQLite's backup API, so the copy is whole
// and consistent even while the source is in use. The copy is built under a temporary name
// in the target's folder and renamed over the target only when it is complete: a failure at
// any step leaves the target as it was. The source's own file (by any name that reaches it)
// is never a target.
namespace DatabaseCopy {

// True when `path` names the file that `db` holds open.
bool isSameFile(const Database &db, const QString &path);

// Copies every page of `source` into `target` (both open), replacing what `target` held.
// On failure `target`'s lastError() and lastErrorCode() say why.
bool copyInto(Database &source, Database &target);

// The temporary copy is named after the target (`name` ".yomira-copy-" and six characters)
// and written without a journal file. Copies that a killed run left under such names beside
// the target are removed first. `errorCode` gets SQLite's code of a failure (a full disk is
// Database::isDiskFull), 0 for a failure outside SQLite.
bool copyTo(Database &source, const QString &targetPath, QString *error = nullptr,
            int *errorCode = nullptr);

} // namespace DatabaseCopy
