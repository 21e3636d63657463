#pragma once

#include "Database.h"

#include <QString>

// A dictionary file opened for reading, to be copied whole: SQLite's backup API builds the
// copy under a temporary name beside the target and renames it into place, so a copy is
// complete or not made at all, and consistent even while the editor writes to the source.
class DictionarySource
{
public:
    // Opens `path` for reading, whatever the database holds (an export of the folder's own
    // file).
    bool open(const QString &path);
    // Opens `path` for reading only when it is a dictionary of this installation that the
    // merge takes whole (an import): an SQLite file, `zhubiao` with every field, no
    // triggers, sealed with `password`, UTF-8, every row within the field limits of the
    // template at `templatePath`.
    bool openChecked(const QString &path, const QString &password, const QString &templatePath);
    void close() { m_db.close(); }

    // Whether `path` names the file this source holds, by whatever name.
    bool isFile(const QString &path) const;
    // Replaces (or makes) `target` by a whole copy of the source.
    bool copyTo(const QString &target);

    // Why the last open or copy failed, in words for the user.
    QString failure() const { return m_failure; }

private:
    bool fail(const QString &reason);

    Database m_db;
    QString m_path;
    QString m_failure;
};
