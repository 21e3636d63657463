#include "DictionaryMerge.h"

#include "Database.h"
#include "DatabaseCopy.h"
#include "DictionaryFile.h"
#include "DictionarySignature.h"
#include "EntryRecord.h"
#include "FileReasons.h"
#include "FieldLimits.h"
#include "MergeCheck.h"
#include "MergeReport.h"
#include "MergeLock.h"
#include "MergedFileIdentity.h"
#include "MergeRecord.h"
#include "OwnFile.h"
#include "install/InstallLayout.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString SourceSchema = QStringLiteral("src");

// How long a program waits for the other one's merge before giving up.
constexpr int LockWaitMs = 120000;
// How long forgetting the merged file waits for a check of the other program's.
constexpr int ForgetLockWaitMs = 5000;

// Renames `from` over `to` in one step (the old file stays whole until then). The name
// itself is replaced: a link there goes, and what it led to stays as it was.
bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Whether `path` is a regular file itself, not a link to one.
bool isFileItself(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QString temporaryNotRemoved(const QString &temporary)
{
    return QStringLiteral("上次合并留下的临时文件 %1 无法删除").arg(temporary);
}

QString lockPath(const MergeFolders &folders)
{
    return folders.targetPath + QStringLiteral(".lock");
}

// Why writing the merged dictionary `path` failed, for the user.
QString writeFailure(const Database &db, const QString &path)
{
    switch (Database::failureOf(db.lastErrorCode())) {
    case Database::Failure::DiskFull:
        return QStringLiteral("磁盘已满");
    case Database::Failure::Unreadable:
        return QStringLiteral("无法在文件夹 %1 中建立新的词库").arg(QFileInfo(path).absolutePath());
    default:
        break;
    }
    return QStringLiteral("新的词库 %1 无法写入（错误代码 %2）").arg(path).arg(db.lastErrorCode());
}

// The merge writes its files in the folder of `data.ymr`.
QString notWritable(const QString &folder)
{
    return QStringLiteral("文件夹 %1 不允许写入，无法在其中重新建立词库").arg(folder);
}

// What the merge has to do, as the dictionary folder, the signature file and the merged
// dictionary are now.
struct Task
{
    enum Kind {
        Nothing,  // the merged dictionary is the one merged last from this set
        Reset,    // no user file: the merged dictionary becomes the template
        Merge,    // the set of user files changed
        Mend,     // the merged dictionary is not the file merged last from this set, or the
                  // signature file is missing or damaged (its signature is not the one written)
        NoFolder, // the dictionary folder is missing
    };
    Kind kind = NoFolder;
    UserDictionaryFiles files;
    QString signature;
};

Task whatToDo(const MergeFolders &folders)
{
    Task task;
    bool listed = false;
    task.files = ListUserDictionaries(folders.dictFolder, &listed);
    if (!listed)
        return task;
    // The merged file is taken as it is only when the set is the one merged last and the
    // file is still the one that merge wrote (its size, time and mark), readable as a
    // database. (A file with a journal of a killed write beside it cannot be read this way.)
    task.signature = DictSetSignature(task.files);
    const MergeRecord stored = MergeRecord::read(folders.signaturePath);
    const bool sameSet = stored.signature == task.signature;
    if (sameSet && stored.merged && MergedFileIdentity::read(folders.targetPath) == stored.merged)
        task.kind = Task::Nothing;
    else if (task.files.isEmpty())
        task.kind = Task::Reset;
    else if (stored.signature && stored.intact && !sameSet)
        task.kind = Task::Merge;
    else // the merged file, or the signature file that tells what it was merged from, is damaged
        task.kind = Task::Mend;
    return task;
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
    enum class Appended { Merged, LeftOut, MergeFailed };

    MergeOutcome failed(const QString &error)
    {
        Database::removeWithSideFiles(m_temporary);
        return notMerged(error);
    }
    // Without the lock the temporary file may be the other program's, at work.
    MergeOutcome notMerged(const QString &error)
    {
        status(MergeStatus::Failed);
        return {MergeOutcome::Failed, error, {}};
    }
    void status(MergeStatus s)
    {
        if (m_onStatus)
            m_onStatus(s);
    }
    bool startFromTemplate(Database &target, QString *error);
    bool createTemporary(Database &target, QString *error);
    Appended append(Database &target, const UserDictionaryFile &file, QString *error);
    void leaveOut(const UserDictionaryFile &file, const QString &reason, bool passing);
    bool markAndSeed(Database &target, QString *error);
    bool finish(Database &target, QString *error);
    bool putInPlace(QString *error);
    QString record(const QString &signature);
    MergeOutcome resetToTemplate();
    MergeOutcome rebuild(const Task &task);

    const MergeFolders &m_folders;
    const QString &m_password;
    const std::function<void(MergeStatus)> &m_onStatus;
    const QString m_temporary;
    QList<LeftOutFile> m_leftOut;
    FieldLimits m_limits; // the template's, which every merged row must fit
    bool m_passingFailure = false; // a file could not be read just now: merge again next time
    qint32 m_mark = 0;             // the built file's mark
};

MergeOutcome MergeRun::run()
{
    // Decided first without the lock, which cannot be taken in a folder that may not be
    // written: an installation that may not be written starts as it is while nothing needs
    // doing.
    Task task = whatToDo(m_folders);
    if (task.kind == Task::Nothing)
        return {MergeOutcome::Unchanged, QString(), {}};
    if (task.kind == Task::NoFolder)
        return notMerged(QStringLiteral("词典文件夹 %1 不存在").arg(m_folders.dictFolder));
    const QString dataFolder = QFileInfo(m_folders.targetPath).absolutePath();
    // Said at once: a lock file left in such a folder would be waited on to the end.
    if (!QFileInfo(dataFolder).isWritable())
        return notMerged(notWritable(dataFolder));

    MergeLock lock(lockPath(m_folders));
    if (!lock.lock(LockWaitMs))
        return notMerged(lock.refusal() == MergeLock::Refusal::NotWritable ? notWritable(dataFolder) : lock.error());
    // Decided again under the lock: the other program may have merged meanwhile.
    task = whatToDo(m_folders);
    switch (task.kind) {
    case Task::Nothing:
        return {MergeOutcome::Unchanged, QString(), {}};
    case Task::NoFolder:
        return failed(QStringLiteral("词典文件夹 %1 不存在").arg(m_folders.dictFolder));
    case Task::Reset:
        return resetToTemplate();
    case Task::Merge:
    case Task::Mend:
        break;
    }
    return rebuild(task);
}

// The temporary file as a copy of the template, open in `target`. Whatever a killed or failed
// merge left under the temporary name goes first: SQLite would play a journal left there into
// the new copy.
bool MergeRun::startFromTemplate(Database &target, QString *error)
{
    if (!Database::removeWithSideFiles(m_temporary)) {
        *error = QFileInfo(m_temporary).isDir() ? FileReasons::notRegularFile(m_temporary)
                                                : temporaryNotRemoved(m_temporary);
        return false;
    }
    Database source;
    if (!source.open(m_folders.templatePath, Database::OpenMode::ReadOnly)) {
        *error = QStringLiteral("空白词库模板 %1 无法读取").arg(m_folders.templatePath);
        return false;
    }
    const QString problem = DictionaryFile::CheckDictionary(source, QStringLiteral("main"), m_password);
    if (!problem.isEmpty()) {
        *error = QStringLiteral("空白词库模板 %1 不能使用：%2")
                     .arg(m_folders.templatePath, MergeReport::reasonForCheck(problem, source.lastErrorCode()));
        return false;
    }
    if (!createTemporary(target, error))
        return false;
    // The file is not in place yet: a failure throws it away whole, so its journal stays in
    // memory and nothing is left beside it. (Turning the journal off is refused on a
    // defensive connection; the mode is read back to be sure.)
    if (target.scalar(QStringLiteral("PRAGMA journal_mode = MEMORY")).toString() != QLatin1String("memory")
        || !target.execute(QStringLiteral("PRAGMA synchronous = NORMAL"))
        || !DatabaseCopy::copyInto(source, target)
        || target.scalar(QStringLiteral("PRAGMA journal_mode")).toString() != QLatin1String("memory")) {
        *error = writeFailure(target, m_temporary);
        return false;
    }
    m_limits = FieldLimits::of(target, QStringLiteral("main"));
    return true;
}

// The temporary file made anew and opened in `target`: made where nothing is (whatever was
// under the name has gone), so no link or other file put there is written through; and it is
// the file SQLite opened.
bool MergeRun::createTemporary(Database &target, QString *error)
{
    int number = 0;
    const int fd = CreateNewFile(m_temporary, 0666, error, &number);
    if (fd < 0) {
        if (number == EEXIST)
            *error = temporaryNotRemoved(m_temporary);
        return false;
    }
    struct stat made;
    const bool known = ::fstat(fd, &made) == 0;
    ::close(fd);
    if (!target.open(m_temporary, Database::OpenMode::ReadWrite)) {
        *error = writeFailure(target, m_temporary);
        return false;
    }
    // The connection holds the file at the name (its identity is known), and that is the
    // file made here.
    struct stat named;
    if (!known || target.fileIdentity().isEmpty() || ::lstat(QFile::encodeName(m_temporary).constData(), &named) != 0
        || named.st_dev != made.st_dev || named.st_ino != made.st_ino) {
        target.close();
        *error = QStringLiteral("临时文件 %1 在合并时被替换").arg(m_temporary);
        return false;
    }
    return true;
}

void MergeRun::leaveOut(const UserDictionaryFile &file, const QString &reason, bool passing)
{
    m_leftOut.append({file.shownName(), reason});
    m_passingFailure = m_passingFailure || passing;
}

MergeRun::Appended MergeRun::append(Database &target, const UserDictionaryFile &file, QString *error)
{
    // A link to a device is no file. The file is opened by the bytes of its name, whatever
    // they are.
    if (!file.regular) {
        leaveOut(file, QStringLiteral("不是普通文件"), false);
        return Appended::LeftOut;
    }
    target.setError(QString());
    if (!target.attachNative(file.path, SourceSchema)) {
        const int code = target.lastErrorCode();
        // A file in another text encoding is refused by the attach itself: the check, asked
        // of the file alone, says so.
        Database alone;
        int aloneCode = 0;
        const QString problem = alone.openNative(file.path, Database::OpenMode::ReadOnly)
            ? CheckMergeable(alone, QStringLiteral("main"), m_password, m_limits, nullptr, &aloneCode)
            : QString();
        if (!problem.isEmpty() && aloneCode == 0)
            leaveOut(file, problem, false);
        else
            leaveOut(file, code != 0 ? MergeReport::reasonForError(code) : QStringLiteral("文件无法打开"),
                     code == 0 || MergeReport::isPassing(code));
        return Appended::LeftOut;
    }
    Appended result = Appended::Merged;
    int code = 0;
    const QString problem = CheckMergeable(target, SourceSchema, m_password, m_limits, nullptr, &code);
    if (!problem.isEmpty()) {
        leaveOut(file, problem, MergeReport::isPassing(code));
        result = Appended::LeftOut;
    } else {
        const QString columns = EntryRecord::columnList();
        const QString insert = QStringLiteral("INSERT INTO main.zhubiao (") + columns
            + QStringLiteral(") SELECT ") + columns + QStringLiteral(" FROM src.zhubiao");
        // One statement: when it fails, none of the file's rows stay.
        if (!target.execute(insert)) {
            const int code = target.lastErrorCode();
            const Database::Failure failure = Database::failureOf(code);
            if (failure == Database::Failure::DiskFull || failure == Database::Failure::WriteFailed) {
                *error = writeFailure(target, m_temporary);
                result = Appended::MergeFailed;
            } else {
                leaveOut(file, MergeReport::reasonForError(code), MergeReport::isPassing(code));
                result = Appended::LeftOut;
            }
        }
    }
    if (!target.detach(SourceSchema) && result != Appended::MergeFailed) {
        *error = writeFailure(target, m_temporary);
        result = Appended::MergeFailed;
    }
    return result;
}

// The built file gets its mark, and one empty record when it holds none: the dictionary
// program gives an empty dictionary one, and the file would then no longer be the one the
// merge wrote.
bool MergeRun::markAndSeed(Database &target, QString *error)
{
    m_mark = MergedFileIdentity::newMark();
    const QVariant hasRows = target.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.zhubiao)"));
    if (!hasRows.isValid()
        || (!hasRows.toBool() && !target.execute(QStringLiteral("INSERT INTO main.zhubiao DEFAULT VALUES")))
        || !target.execute(QStringLiteral("PRAGMA main.user_version = %1").arg(m_mark))) {
        *error = writeFailure(target, m_temporary);
        return false;
    }
    return true;
}

// Checks the built file and closes it; a file that fails the check is never put in place.
bool MergeRun::finish(Database &target, QString *error)
{
    const QVariant check = target.scalar(QStringLiteral("PRAGMA main.quick_check"));
    if (!check.isValid()) {
        *error = writeFailure(target, m_temporary);
        return false;
    }
    if (check.toString() != QLatin1String("ok")) {
        *error = QStringLiteral("合并得到的词库没有通过完整性检查");
        return false;
    }
    if (!target.close()) {
        *error = writeFailure(target, m_temporary);
        return false;
    }
    return true;
}

// Puts the built file in place of the merged dictionary. What a killed writer left beside the
// file it replaces (a journal; a WAL with its shared memory) belongs to that file, and SQLite
// would play it into whatever file is opened under the name next. So first the old file is
// opened once, which plays such a journal back into it, where it belongs (a program that still
// has the old file open reads it whole); then whatever is left beside it goes; only then is
// the new file renamed over it. A crash between the steps leaves the old file without them,
// never the new file with them; and SQLite writes nothing into a file that was renamed over,
// so a program holding the old file puts no journal beside the new one.
bool MergeRun::putInPlace(QString *error)
{
    const QString &target = m_folders.targetPath;
    // A file that cannot be opened (or is not there) has nothing to play back; what lies
    // beside it goes all the same. A link at the name is not the merged file: what it leads
    // to is not opened (SQLite would write into it), only the link replaced.
    if (isFileItself(target)) {
        Database old;
        old.open(target, Database::OpenMode::ReadWrite);
    }
    if (!Database::removeSideFiles(target)) {
        *error = QStringLiteral("%1 旁边上次写入留下的日志文件无法删除").arg(target);
        return false;
    }
    if (!replaceFile(m_temporary, target)) {
        *error = errno == EISDIR ? FileReasons::notRegularFile(target) : QStringLiteral("无法替换 %1").arg(target);
        return false;
    }
    return true;
}

// Notes the set just merged and the file written for it in the signature file. An empty text
// when it was written; otherwise why not (the set is merged again at the next start).
QString MergeRun::record(const QString &signature)
{
    QString error;
    if (MergeRecord::write(m_folders.signaturePath, signature,
                           MergedFileIdentity::stat(m_folders.targetPath, m_mark), &error))
        return QString();
    return QStringLiteral("签名文件无法写入（%1）").arg(error);
}

// No user file: the merged dictionary becomes the template again (with its one empty record),
// and the signature is emptied so that the same files put back later are merged again. The
// file is noted as any merged file is, so the next start with no user file leaves it as it is.
MergeOutcome MergeRun::resetToTemplate()
{
    QString error;
    {
        Database target;
        if (!startFromTemplate(target, &error) || !markAndSeed(target, &error) || !finish(target, &error))
            return failed(error);
    }
    if (!putInPlace(&error))
        return failed(error);
    return {MergeOutcome::ResetToTemplate, record(QString()), {}};
}

MergeOutcome MergeRun::rebuild(const Task &task)
{
    status(task.kind == Task::Mend ? MergeStatus::Mending : MergeStatus::Merging);
    QString error;
    {
        Database target;
        if (!startFromTemplate(target, &error))
            return failed(error);
        for (const UserDictionaryFile &file : task.files)
            if (append(target, file, &error) == Appended::MergeFailed)
                return failed(error);
        if (!markAndSeed(target, &error) || !finish(target, &error))
            return failed(error);
    }
    if (!putInPlace(&error))
        return failed(error);
    status(MergeStatus::Done);
    // A set whose files were read, bad ones included, is done: it is not merged again until
    // it changes. A file that could not be read just now is tried again at the next start.
    MergeOutcome outcome{MergeOutcome::Rebuilt, QString(), m_leftOut};
    if (!m_passingFailure)
        outcome.error = record(task.signature);
    return outcome;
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

void ForgetMergedDictionary(const MergeFolders &folders)
{
    MergeLock lock(lockPath(folders));
    // A merge under way replaces the file anyway.
    if (!lock.lock(ForgetLockWaitMs))
        return;
    const MergeRecord stored = MergeRecord::read(folders.signaturePath);
    if (stored.signature && stored.merged)
        MergeRecord::write(folders.signaturePath, *stored.signature, std::nullopt);
}

QString MergeStatusPicture(MergeStatus status)
{
    switch (status) {
    case MergeStatus::Merging:
        return QStringLiteral("425.sys");
    case MergeStatus::Mending:
        return QStringLiteral("428.sys");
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
