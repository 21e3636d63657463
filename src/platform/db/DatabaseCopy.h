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

bool copyTo(Database &source, const QString &targetPath, QString *error = nullptr);

} // namespace DatabaseCopy
