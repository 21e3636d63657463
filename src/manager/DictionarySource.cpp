#include "DictionarySource.h"

#include "DatabaseCopy.h"
#include "FailureReasons.h"
#include "dictfile/DictionaryFile.h"
#include "dictfile/FieldLimits.h"
#include "dictfile/MergeCheck.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <unistd.h>

namespace {

bool mayWriteInto(const QString &folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

} // namespace

bool DictionarySource::fail(const QString &reason)
{
    m_failure = reason;
    return false;
}

bool DictionarySource::open(const QString &path)
{
    m_failure.clear();
    m_path = path;
    if (m_db.open(path, Database::OpenMode::ReadOnly))
        return true;
    // Only what is not there has gone: a link to a FIFO, say, is said to be no file.
    if (!QFileInfo::exists(path))
        return fail(FailureReasons::fileGone());
    switch (Database::failureOf(m_db.lastErrorCode())) {
    case Database::Failure::NotADatabase:
        return fail(FailureReasons::notADictionary(DictionaryFile::OpenFailure::NotADatabase));
    case Database::Failure::Damaged:
        return fail(FailureReasons::notADictionary(DictionaryFile::OpenFailure::NotADictionary));
    case Database::Failure::Unreadable:
        if (!QFileInfo(path).isReadable())
            return fail(FailureReasons::noPermission());
        break;
    case Database::Failure::ReadOnly:
        // Read only, the open cannot play back the journal a cut-off write left beside it.
        if (QFileInfo::exists(path + QLatin1String("-journal")))
            return fail(FailureReasons::writeCutOff());
        break;
    default:
        break;
    }
    return fail(FailureReasons::other(m_db.lastError()));
}

bool DictionarySource::openChecked(const QString &path, const QString &password, const QString &templatePath)
{
    FieldLimits limits;
    {
        Database emptyTemplate;
        if (emptyTemplate.open(templatePath, Database::OpenMode::ReadOnly))
            limits = FieldLimits::of(emptyTemplate, QStringLiteral("main"));
    }
    if (!open(path))
        return false;
    DictionaryFile::OpenFailure kind = DictionaryFile::OpenFailure::None;
    const QString problem = CheckMergeable(m_db, QStringLiteral("main"), password, limits, &kind);
    if (problem.isEmpty())
        return true;
    m_db.close();
    return fail(kind == DictionaryFile::OpenFailure::None ? FailureReasons::wouldBeLeftOut(problem)
                                                          : FailureReasons::notADictionary(kind));
}

bool DictionarySource::isFile(const QString &path) const
{
    return DatabaseCopy::isSameFile(m_db, path);
}

bool DictionarySource::copyTo(const QString &target)
{
    m_failure.clear();
    QString error;
    int code = 0;
    if (DatabaseCopy::copyTo(m_db, target, &error, &code))
        return true;
    // The copy says what went wrong in SQLite's terms; the user is told what to change.
    const QFileInfo to(target);
    if (Database::isDiskFull(code))
        return fail(FailureReasons::diskFull());
    if (!QFileInfo(m_path).isFile())
        return fail(FailureReasons::fileGone());
    if (to.isDir())
        return fail(FailureReasons::targetIsAFolder());
    if (to.exists() && !to.isFile())
        return fail(FailureReasons::targetIsNoFile());
    if (!QFileInfo(to.absolutePath()).isDir())
        return fail(FailureReasons::folderGone());
    // The copy is built beside the target under the target's name and a mark: a name near
    // the system's longest cannot carry the mark.
    if (QFile::encodeName(to.fileName()).size() > NAME_MAX - 32)
        return fail(FailureReasons::nameTooLong());
    if (!mayWriteInto(to.absolutePath()))
        return fail(FailureReasons::fromErrno(errno));
    return fail(FailureReasons::other(error));
}
