#pragma once

// An installation folder for the merge tests: the user dictionary folder, the template, the
// data folder and a signature file holding only "[END]", as shipped.

#include "DictionaryFixture.h"
#include "dictfile/DictionaryMerge.h"
#include "text/TextFiles.h"

#include <QDir>
#include <QTemporaryDir>

namespace MergeFixture {

using namespace DictionaryFixture;

// One installation folder with the shared files the merge touches.
struct Installation
{
    QTemporaryDir dir;
    MergeFolders folders;
    QList<MergeStatus> statuses;

    Installation()
    {
        const QString root = dir.path() + QLatin1Char('/');
        folders = MergeFolders::fromInstallRoot(root);
        QDir().mkpath(folders.dictFolder);
        QDir().mkpath(root + QStringLiteral("data"));
        QDir().mkpath(folders.sysFolder);
        QDir().mkpath(root + QStringLiteral("yomiraedit"));
        QFile::copy(templatePath(), folders.templatePath);
        WriteTextFile(folders.signaturePath, QStringLiteral("[END]"));
    }

    QString dict(const QString &name) const { return folders.dictFolder + name; }

    MergeOutcome::Kind merge()
    {
        statuses.clear();
        outcome = MergeUserDictionaries(folders, password(), [this](MergeStatus s) { statuses.append(s); });
        lastError = outcome.error;
        leftOut = outcome.leftOut;
        return outcome.kind;
    }

    QString signature() const { return ReadTextFile(folders.signaturePath).value_or(QString()); }
    int mergedRows() const { return rowCount(folders.targetPath); }

    MergeOutcome outcome;
    QString lastError;
    QList<LeftOutFile> leftOut;
};

// SQLite's own verdict on a whole file.
inline QString integrity(const QString &path)
{
    Database db;
    if (!db.open(path, Database::OpenMode::ReadOnly))
        return db.lastError();
    return db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

// The files of the data folder: after any merge, finished or killed and followed by another,
// only the merged dictionary itself.
inline QStringList dataFiles(const Installation &inst)
{
    return QDir(QFileInfo(inst.folders.targetPath).absolutePath()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace MergeFixture
