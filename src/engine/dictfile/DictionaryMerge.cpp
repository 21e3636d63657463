#include "DictionaryMerge.h"

#include "Database.h"
#include "DictionaryFile.h"
#include "DictionarySignature.h"
#include "EntryRecord.h"
#include "install/InstallLayout.h"
#include "text/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cstdio>

namespace {

const QLatin1String EndMarker("[END]");
const QString SourceSchema = QStringLiteral("src");

// How long a program waits for the other one's merge before giving up.
constexpr int LockWaitMs = 120000;

// Renames `from` over `to` in one step (the old file stays whole until then).
bool replaceFile(const QString &from, const QString &to, QString *error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *error = QStringLiteral("%1 cannot be replaced").arg(to);
        return false;
    }
    return true;
}

// A copy of the template under a temporary name beside the target.
bool copyTemplate(const MergeFolders &folders, const QString &temporary, QString *error)
{
    QFile::remove(temporary);
    if (!QFileInfo(folders.templatePath).isFile()) {
        *error = QStringLiteral("the template %1 is missing").arg(folders.templatePath);
        return false;
    }
    if (!QFile::copy(folders.templatePath, temporary)) {
        *error = QStringLiteral("the template cannot be copied to %1").arg(temporary);
        return false;
    }
    QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                         | QFile::ReadOther);
    return true;
}

// The stored signature: the text before the first "[END]"; none when the file is missing,
// unreadable or has no marker (then the set counts as changed).
std::optional<QString> storedSignature(const QString &path)
{
    const std::optional<QString> text = ReadTextFile(path);
    if (!text)
        return std::nullopt;
    const qsizetype end = text->indexOf(EndMarker);
    if (end < 0)
        return std::nullopt;
    return text->left(end);
}

class MergeRun
{
public:
    MergeRun(const MergeFolders &folders, const QString &password,
             const std::function<void(MergeStatus)> &onStatus)
        : m_folders(folders)
        , m_password(password)
        , m_onStatus(onStatus)
        , m_temporary(folders.targetPath + QStringLiteral(".merging"))
    {
    }

    MergeOutcome run();

private:
    MergeOutcome failed(const QString &error)
    {
        QFile::remove(m_temporary);
        status(MergeStatus::Failed);
        return {MergeOutcome::Failed, error};
    }
    void status(MergeStatus s)
    {
        if (m_onStatus)
            m_onStatus(s);
    }
    MergeOutcome resetToTemplate();
    MergeOutcome rebuild(const QFileInfoList &files, const QString &signature);

    const MergeFolders &m_folders;
    const QString &m_password;
    const std::function<void(MergeStatus)> &m_onStatus;
    const QString m_temporary;
};

MergeOutcome MergeRun::run()
{
    QLockFile lock(m_folders.targetPath + QStringLiteral(".lock"));
    // A lock is taken over only when its program is gone, never for its age: a long merge
    // keeps its lock.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(LockWaitMs))
        return failed(lock.error() == QLockFile::LockFailedError
                          ? QStringLiteral("another program is merging the dictionaries")
                          : QStringLiteral("the merge lock cannot be taken beside %1")
                                .arg(m_folders.targetPath));

    bool listed = false;
    const QFileInfoList files = ListUserDictionaries(m_folders.dictFolder, &listed);
    if (!listed)
        return failed(QStringLiteral("the dictionary folder %1 is missing").arg(m_folders.dictFolder));
    if (files.isEmpty())
        return resetToTemplate();

    const QString signature = DictSetSignature(files);
    const std::optional<QString> stored = storedSignature(m_folders.signaturePath);
    if (stored && *stored == signature && QFileInfo(m_folders.targetPath).isFile())
        return {MergeOutcome::Unchanged, QString()};
    return rebuild(files, signature);
}

// No user file: the merged dictionary becomes the template again, and the signature is
// emptied so that the same files put back later are merged again.
MergeOutcome MergeRun::resetToTemplate()
{
    QString error;
    if (!copyTemplate(m_folders, m_temporary, &error)
        || !replaceFile(m_temporary, m_folders.targetPath, &error))
        return failed(error);
    const std::optional<QString> stored = storedSignature(m_folders.signaturePath);
    if (!stored || !stored->isEmpty()) {
        if (!WriteTextFile(m_folders.signaturePath, EndMarker, &error))
            return failed(error);
    }
    return {MergeOutcome::ResetToTemplate, QString()};
}

MergeOutcome MergeRun::rebuild(const QFileInfoList &files, const QString &signature)
{
    status(MergeStatus::Merging);
    QString error;
    if (!copyTemplate(m_folders, m_temporary, &error))
        return failed(error);
    {
        Database target;
        if (!target.open(m_temporary))
            return failed(QStringLiteral("the template is not a dictionary file: ") + target.lastError());
        const QString problem = DictionaryFile::CheckDictionary(target, QStringLiteral("main"), m_password);
        if (!problem.isEmpty())
            return failed(QStringLiteral("the template: ") + problem);
        // The file is not in place yet: no journal is needed, a failure discards it whole.
        target.execute(QStringLiteral("PRAGMA journal_mode = OFF"));
        target.execute(QStringLiteral("PRAGMA synchronous = NORMAL"));

        const QString columns = EntryRecord::columnList();
        const QString insert = QStringLiteral("INSERT INTO main.zhubiao (") + columns
            + QStringLiteral(") SELECT ") + columns + QStringLiteral(" FROM src.zhubiao");
        for (const QFileInfo &file : files) {
            const QString name = file.fileName();
            if (!target.attach(file.absoluteFilePath(), SourceSchema))
                return failed(name + QStringLiteral(": ") + target.lastError());
            QString problem = DictionaryFile::CheckDictionary(target, SourceSchema, m_password);
            if (problem.isEmpty() && !target.execute(insert))
                problem = target.lastError();
            target.detach(SourceSchema);
            if (!problem.isEmpty())
                return failed(name + QStringLiteral(": ") + problem);
        }
        if (!target.close())
            return failed(target.lastError());
    }
    if (!replaceFile(m_temporary, m_folders.targetPath, &error))
        return failed(error);
    status(MergeStatus::Done);
    if (!WriteTextFile(m_folders.signaturePath, signature + EndMarker, &error))
        return failed(error);
    return {MergeOutcome::Rebuilt, QString()};
}

} // namespace

MergeFolders MergeFolders::fromInstallRoot(const QString &installRoot)
{
    using namespace InstallLayout;
    MergeFolders folders;
    const QString manager = subFolder(installRoot, ManagerFolder);
    folders.dictFolder = subFolder(manager, DictFolder);
    folders.templatePath = subFolder(installRoot, EditorFolder) + QLatin1String(EmptyTemplate);
    folders.targetPath = subFolder(installRoot, DataFolder) + QLatin1String(MergedDictionary);
    folders.sysFolder = subFolder(installRoot, SysFolder);
    folders.signaturePath = folders.sysFolder + QLatin1String(SignatureFile);
    return folders;
}

QString MergeStatusPicture(MergeStatus status)
{
    switch (status) {
    case MergeStatus::Merging:
        return QStringLiteral("425.sys");
    case MergeStatus::Done:
        return QStringLiteral("426.sys");
    case MergeStatus::Failed:
        break;
    }
    return QStringLiteral("427.sys");
}

MergeOutcome MergeUserDictionaries(const MergeFolders &folders, const QString &password,
                                   const std::function<void(MergeStatus)> &onStatus)
{
    return MergeRun(folders, password, onStatus).run();
}
