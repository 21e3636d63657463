#pragma once

#include "NotebookFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

// A copy of the assembled installation folder as it ships, for a test that lets a program
// change it. Programs and what the programs write at run time are left out — the merged
// dictionary with its side files, lock files, the capture exchange file, the signature, the
// notebook — so a program run by hand in the assembled folder cannot change what a test
// sees. The signature file is taken from the sources and the notebook made empty, as they
// ship.
namespace ShippedInstallation {

inline bool isRunTimeFile(const QString &relative)
{
    return relative.startsWith(QLatin1String("data/data.ymr")) || relative.endsWith(QLatin1String(".lock"))
        || relative == QLatin1String("config.ini") || relative == QLatin1String("sys/000.sys")
        || relative.startsWith(QLatin1String("data/NEWWORD.MDB"));
}

inline bool copyTo(const QString &to)
{
    const QDir from(QStringLiteral(YOMIRA_INSTALL_DIR));
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const QString relative = from.relativeFilePath(file.filePath());
        if (file.isExecutable() || isRunTimeFile(relative))
            continue;
        const QString target = to + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file.filePath(), target))
            return false;
    }
    return QFile::copy(QStringLiteral(YOMIRA_SOURCE_DIR "/installation/sys/000.sys"), to + QStringLiteral("/sys/000.sys"))
        && QDir().mkpath(to + QStringLiteral("/data")) && QDir().mkpath(to + QStringLiteral("/Shelvar/dict"))
        && NotebookFixture::makeNotebookFile(to + QStringLiteral("/data/NEWWORD.MDB"), {});
}

} // namespace ShippedInstallation
