/*
 * Turns the outcome of a dictionary merge into Chinese sentences for the user. Reasons for a
 * single file come from the text of a failed check or, when no known text fits, from the class
 * that Database::failureOf gives the error code. message() joins those reasons into one HTML text,
 * while mergedDictionaryUnreadable() serves the later moment when a program cannot open the merged
 * result. The functions keep no state, so they can be called in any order.
 */
#include "MergeReport.h"

#include "Database.h"
#include "DictionaryMerge.h"
#include "install/InstallLayout.h"

namespace {

// The checks' texts (DictionaryFile::CheckDictionary) and what they mean for the user.
struct CheckWords
{
    const char *problem; // how the check's text begins
    const char *reason;
    bool named;          // the check's text ends in a name (of a field) that the reason keeps
};

// Each `problem` has to stay letter for letter the beginning of the text the check produces. If
// the wording changes there, the row stops matching and the user gets only the general reason.
const CheckWords Checks[] = {
    {"the file holds no dictionary table", "文件中没有词典表（zhubiao）", false},
    {"zhubiao in this file is not a table", "文件中的词典表（zhubiao）不是普通的数据表", false},
    {"the file carries triggers", "文件带有触发器，词典文件不带触发器", false},
    {"the dictionary table has no field ", "词典表缺少字段 ", true},
    {"the file is protected with another password", "文件不是用本安装的词典密码保护的，属于其他安装或其他程序", false},
};

} // namespace

namespace MergeReport {

QString reasonForCheck(const QString &problem, int errorCode)
{
    for (const CheckWords &words : Checks) {
        const QLatin1String start(words.problem);
        // Only the beginning is compared and the first matching row wins. For a named row the rest
        // of the text is appended: "the dictionary table has no field abc" becomes "词典表缺少字段 abc".
        if (problem.startsWith(start))
            return QString::fromUtf8(words.reason) + (words.named ? problem.mid(start.size()) : QString());
    }
    // A text that no row knows may still come from a read failure, so the code decides next; 0
    // means there was none.
    if (errorCode != 0)
        return reasonForError(errorCode);
    return QStringLiteral("不是本安装可以使用的词典文件");
}

QString reasonForError(int errorCode)
{
    switch (Database::failureOf(errorCode)) {
    case Database::Failure::NotADatabase:
        return QStringLiteral("不是词典文件（无法作为数据库读取）");
    case Database::Failure::Damaged:
        return QStringLiteral("文件已经损坏");
    case Database::Failure::InUse:
        return QStringLiteral("文件正被其他程序使用，下次启动时再合并");
    case Database::Failure::Unreadable:
        return QStringLiteral("文件暂时无法读取，下次启动时再合并");
    case Database::Failure::NotRegularFile:
        return QStringLiteral("文件旁边的日志文件不是普通文件，下次启动时再合并");
    // Failures without a sentence of their own share the general one below.
    default:
        break;
    }
    return QStringLiteral("文件无法读取");
}

// These are the three failures whose sentences above promise a merge at the next start, so the two
// functions have to change together.
bool isPassing(int errorCode)
{
    const Database::Failure failure = Database::failureOf(errorCode);
    // A journal's name that holds no journal leaves the file as it is; once it is cleared, the
    // file merges.
    return failure == Database::Failure::InUse || failure == Database::Failure::Unreadable
        || failure == Database::Failure::NotRegularFile;
}

QString title()
{
    return QStringLiteral("注意：");
}

QString message(const MergeOutcome &outcome)
{
    // A failed merge reports its error alone; files listed in `leftOut` are not mentioned.
    if (outcome.kind == MergeOutcome::Failed)
        return QStringLiteral("合并词典文件时出错：%1。词库仍是上次合并的内容。").arg(outcome.error.toHtmlEscaped());
    QString text;
    if (!outcome.leftOut.isEmpty()) {
        text = QStringLiteral("以下词典文件没有合并到词库中：");
        for (const LeftOutFile &file : outcome.leftOut)
            text += QStringLiteral("<br>%1：%2。").arg(file.name.toHtmlEscaped(), file.reason.toHtmlEscaped());
        text += QStringLiteral("<br>其余的词典文件已经合并。不需要的文件可以用词库管理器删除。");
    }
    if (!outcome.error.isEmpty()) {
        // The merged dictionary is in place; only the note that it is done is missing.
        if (!text.isEmpty())
            text += QStringLiteral("<br>");
        // Both parts can be present: the left-out files come first, then this note on a line of
        // its own.
        text += QStringLiteral("%1，下次启动时会再次合并。").arg(outcome.error.toHtmlEscaped());
    }
    return text;
}

QString mergedDictionaryUnreadable(DictionaryFile::OpenFailure failure)
{
    QString what;
    switch (failure) {
    case DictionaryFile::OpenFailure::Missing:
        what = QStringLiteral("找不到词库文件 %1");
        break;
    case DictionaryFile::OpenFailure::NotADatabase:
    case DictionaryFile::OpenFailure::NotADictionary:
        what = QStringLiteral("词库文件 %1 已经损坏，无法读取");
        break;
    case DictionaryFile::OpenFailure::ForeignSeal:
        what = QStringLiteral("词库文件 %1 不属于本安装（词典密码不符）");
        break;
    case DictionaryFile::OpenFailure::NotRegularFile:
        what = QStringLiteral("词库文件 %1 不是普通文件");
        break;
    // These two give an empty text, which tells the caller that there is nothing to report about
    // the file.
    case DictionaryFile::OpenFailure::None:
    case DictionaryFile::OpenFailure::NotWritable:
        return QString();
    }
    // Each text that gets here holds one %1 for the file name, and the advice to restart is common
    // to them all.
    return what.arg(QLatin1String(InstallLayout::MergedDictionary))
        + QStringLiteral("。请重新启动程序：启动时会用词库管理器中的词典文件重新建立词库。");
}

} // namespace MergeReport
