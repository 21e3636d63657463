#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// What tells the merged dictionary `data.ymr` that the last merge wrote from any other file
// under that name: its size, its modification time and the merge's own mark inside it (a
// random number the merge writes into the file's header as SQLite's `user_version`). The
// merge keeps it in the signature file after the signature, and takes `data.ymr` as it is
// only while the file still carries it.
struct MergedFileIdentity
{
    qint64 size = 0;
    qint64 modifiedMs = 0; // milliseconds since 1970 (UTC)
    qint32 mark = 0;

    // A new mark for a merged file (never 0, which every file not marked has).
    static qint32 newMark();
    // The file at `path` as the file system tells it now, carrying `mark`; none when there is
    // no regular file there (a link is none).
    static std::optional<MergedFileIdentity> stat(const QString &path, qint32 mark);
    // The file at `path` as it is now, mark read from it; none when it cannot be opened as a
    // database (its header and schema read). Reads a page or two: the rows, and the seal,
    // are read when a program opens the file.
    static std::optional<MergedFileIdentity> read(const QString &path);

    // One line of text ("data.ymr: size time mark") and back; none for any other text.
    QString toText() const;
    static std::optional<MergedFileIdentity> fromText(const QString &text);

    bool operator==(const MergedFileIdentity &other) const
    {
        return size == other.size && modifiedMs == other.modifiedMs && mark == other.mark;
    }
    bool operator!=(const MergedFileIdentity &other) const { return !(*this == other); }
};
