#pragma once

// A dictionary file spoiled on disk as a disk error, an interrupted copy or another program
// may leave it, for the tests of what the programs do with a merged dictionary that is not
// the one the merge wrote.

#include "DictionaryFixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace SpoiledFile {

// Runs `change` on the file at `path`, then gives the file back its modification time.
template <typename Change>
bool keepingTime(const QString &path, Change change)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    if (!change())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// Random bytes from `from` to `to` (the end of the file when -1), size and time kept.
inline bool randomBytes(const QString &path, qint64 from = 0, qint64 to = -1)
{
    return keepingTime(path, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || !file.seek(from))
            return false;
        QByteArray bytes((to < 0 ? file.size() : to) - from, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(QRandomGenerator::global()->bounded(256));
        return file.write(bytes) == bytes.size();
    });
}

// Spoils the dictionary file at `path`:
// - "truncate": cut to half its size;
// - "random": random bytes, size and time kept;
// - "header": random bytes over SQLite's header, size and time kept;
// - "replace": another, smaller dictionary of this installation in its place;
// - "pages": random bytes over every page after the first three (the schema, the root of
//   `zhubiao` and the seal of a copy of the template), size and time kept: only a read of
//   the rows finds it.
inline bool spoil(const QString &path, const QString &how)
{
    if (how == QLatin1String("truncate"))
        return QFile::resize(path, QFileInfo(path).size() / 2);
    if (how == QLatin1String("random"))
        return randomBytes(path);
    if (how == QLatin1String("header"))
        return randomBytes(path, 0, 100);
    if (how == QLatin1String("replace"))
        return DictionaryFixture::makeDictionary(path, 1, QStringLiteral("x"));
    if (how == QLatin1String("pages")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray header = file.read(18);
        const qint64 pageSize = header.size() == 18 ? (uchar(header[16]) << 8 | uchar(header[17])) : 0;
        return pageSize > 0 && file.size() > 4 * pageSize && randomBytes(path, 3 * pageSize);
    }
    return false;
}

} // namespace SpoiledFile
