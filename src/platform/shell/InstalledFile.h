#pragma once

#include <QString>

// A file named relative to a folder, as setup files name the programs of an installation:
// a leading "/" or "\" is dropped, "\" separates folders as "/" does, and symbolic links are
// followed. Only what exists inside the folder is found: a name that leads out of it (by
// "..", an absolute path or a link pointing outside) finds nothing.
class InstalledFile
{
public:
    InstalledFile(const QString &folder, const QString &name);

    // Whether the name found something inside the folder.
    bool exists() const { return !m_path.isEmpty(); }
    // Whether the name leads to something that exists, but outside the folder.
    bool liesOutside() const { return m_outside; }
    // The absolute path of what was found, every link resolved; empty when nothing was.
    QString path() const { return m_path; }
    // Whether it is a regular file that may be run.
    bool isExecutableFile() const;

private:
    QString m_path;
    bool m_outside = false;
};
