#include "ErrorReasons.h"

#include "Database.h"

#include <QRegularExpression>
#include <QStringList>

namespace ErrorReasons {

namespace {

// The name of the `sys` file ("401.sys") that a reader's message names, else the message.
QString sysFileIn(const QString &readError)
{
    static const QRegularExpression name(QStringLiteral("([0-9]{3}\\.sys)(?!.*[0-9]{3}\\.sys)"));
    const QRegularExpressionMatch match = name.match(readError);
    return match.hasMatch() ? match.captured(1) : readError;
}

// Why the document's last change failed; a file that has gone is named as such, whatever
// the database made of it.
QString causeIn(const EditorDocument &document)
{
    return document.isGone() ? fileGone() : writeCause(document.lastErrorCode(), document.lastError());
}

} // namespace

QString writeCause(int errorCode, const QString &error)
{
    using F = Database::Failure;
    if (Database::isFolderReadOnly(errorCode))
        return QStringLiteral("词库文件所在的文件夹现在不允许写入。");
    switch (Database::failureOf(errorCode)) {
    case F::InUse:
        return QStringLiteral("词库文件正被另一个程序使用，请稍后再试。");
    case F::Unreadable: // its journal cannot be made, or no permission
    case F::ReadOnly:   // the file became read-only while it was open
        return QStringLiteral("词库文件现在不允许写入。");
    case F::DiskFull:
        return QStringLiteral("磁盘已满。");
    case F::WriteFailed:
        return QStringLiteral("写入磁盘时出错。");
    case F::NotADatabase:
    case F::Damaged:
        return QStringLiteral("词库文件已经损坏。");
    case F::None:
    case F::NotRegularFile: // the failure's own text names the file, in Chinese
    case F::Other:
        break;
    }
    return QStringLiteral("词库文件无法写入（%1）。").arg(error);
}

QString openFailed(EditorDocument::Failure failure, const QString &error)
{
    using F = EditorDocument::Failure;
    switch (failure) {
    case F::Missing:
        return QStringLiteral("找不到这个文件。");
    case F::Unreadable:
        return QStringLiteral("这个文件无法读取。");
    case F::ForeignSeal:
        return QStringLiteral("这是另一个安装的词库文件，本程序不能打开它。");
    case F::NotWritable:
        return QStringLiteral("这个文件或它所在的文件夹不允许写入，无法在这里编辑词库。");
    case F::OpenElsewhere:
        return QStringLiteral("这个词库文件已经在另一个编辑器窗口中打开。");
    case F::NotRegularFile: // the error names the file, in Chinese
        return error + QStringLiteral("。");
    case F::None:
    case F::NotADictionary: // also a dictionary file too damaged to read: neither can be told
        break;
    }
    return QStringLiteral("这个文件不是词库文件，或者已经损坏。");
}

QString noPassword()
{
    return QStringLiteral("本安装的设置文件 yomira.ini 无法读取，所以不能打开词库文件。请重新安装本程序。");
}

QString templateMissing()
{
    return QStringLiteral("找不到空词库模板 data.yms，请重新安装本程序。");
}

QString templateUnusable()
{
    return QStringLiteral("空词库模板 data.yms 已损坏或不属于本安装，请重新安装本程序。");
}

QString copyFailed(int errorCode)
{
    if (Database::isDiskFull(errorCode))
        return QStringLiteral("无法在选定的位置保存词库文件：磁盘已满。");
    return QStringLiteral("无法在选定的位置保存词库文件：这个位置不允许写入，或者那里的文件正在使用。");
}

QString fileGone()
{
    return QStringLiteral("词库文件已经不在原来的位置了（它被删除或移走了，或者它所在的文件夹被删除了）。"
                          "请用“另存为”把词库保存到别的位置。");
}

QString tooLong(const QList<FieldLimit> &fields)
{
    QStringList parts;
    for (const FieldLimit &field : fields) {
        parts << (field.stored ? QStringLiteral("“%1”里原来保存的文字比这一栏允许的长（最多 %2 个字）")
                               : QStringLiteral("“%1”最多 %2 个字"))
                     .arg(field.label)
                     .arg(field.limit);
    }
    return QStringLiteral("这条记录没有写入词库文件：") + parts.join(QStringLiteral("，"))
        + QStringLiteral("，请缩短后再保存。您输入的内容仍然保留在页面上。");
}

QString pageUnreadable(const QString &fileName)
{
    return QStringLiteral("录入页面文件 %1 无法读取，请重新安装本程序。").arg(fileName);
}

QString pageUnanswered()
{
    return QStringLiteral("录入页面没有打开，无法读取您输入的内容。");
}

QString writeBackFailed(const EditorDocument &document)
{
    return QStringLiteral("这条记录没有写入词库文件：") + causeIn(document)
        + QStringLiteral("您输入的内容仍然保留在页面上。");
}

QString closeAgainToLeave()
{
    return QStringLiteral("如果现在再关闭一次窗口，程序将退出，这条记录的修改不会保存。");
}

QString changeFailed(const EditorDocument &document)
{
    return QStringLiteral("词库文件没有改变：") + causeIn(document);
}

QString templateUnreadable(const QString &readError)
{
    return QStringLiteral("词典的模板文件 %1 无法读取，预览无法显示。请重新安装本程序。").arg(sysFileIn(readError));
}

QString characterTableUnreadable(const QString &readError)
{
    return QStringLiteral("字形对照表 %1 无法读取，所选文字没有转换。请重新安装本程序。").arg(sysFileIn(readError));
}

} // namespace ErrorReasons
