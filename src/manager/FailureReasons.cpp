/*
 * Turns kinds of failure and system error numbers into finished Chinese sentences for the user.
 * The functions share no state; fromErrno and notADictionary choose among fixed sentences, while
 * other and wouldBeLeftOut put the caller's text into one.
 */
#include "FailureReasons.h"

#include <cerrno>
#include <cstring>

namespace FailureReasons {

QString noPermission()
{
    return QStringLiteral("没有权限：这个文件或它所在的文件夹不允许您改动。");
}

QString diskFull()
{
    return QStringLiteral("磁盘已满，请先腾出一些空间。");
}

QString fileGone()
{
    return QStringLiteral("这个文件已经不在了，可能已被移走或删除。");
}

QString folderGone()
{
    return QStringLiteral("目标文件夹已经不在了。");
}

// Takes the number as an argument, so the caller must read errno before another call can change
// it.
QString fromErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return noPermission();
    case ENOSPC:
    case EDQUOT:
        return diskFull();
    // The number does not say which part of a path is missing, so the file is named.
    // DictionarySource::copyTo tests for a missing folder itself before it calls here.
    case ENOENT:
        return fileGone();
    case ENAMETOOLONG:
        return nameTooLong();
    default:
        // strerror answers in the locale's encoding, hence the local 8-bit conversion.
        return other(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString other(const QString &description)
{
    return QStringLiteral("系统报告的原因：%1").arg(description);
}

QString openInEditor()
{
    return QStringLiteral("这个词库正在词库编辑器中打开。请先在编辑器中关闭它，再试一次。");
}

QString cannotTellIfOpen()
{
    return QStringLiteral("无法确认这个词库是否正在词库编辑器中打开，所以没有改动它。");
}

QString notADictionary(DictionaryFile::OpenFailure kind)
{
    switch (kind) {
    case DictionaryFile::OpenFailure::ForeignSeal:
        return QStringLiteral("这个词库文件不属于本安装。只能导入用本安装的词库编辑器建立的词库文件。");
    // Also chosen by DictionarySource::open for a damaged database, so the sentence allows for
    // both cases.
    case DictionaryFile::OpenFailure::NotADictionary:
        return QStringLiteral("这个文件不是词库文件，或者已经损坏。");
    // NotADatabase ends here, as does any kind without a case above.
    default:
        return QStringLiteral("这个文件不是词库文件。");
    }
}

QString writeCutOff()
{
    return QStringLiteral("这个词库文件上次写入时被中断了，要先恢复才能导入：请先用词库编辑器打开它一次，然后再导入。");
}

QString notADictionaryName()
{
    return QStringLiteral("只能导入文件名以 .yomira 结尾的词库文件。");
}

QString chosenIsAFolder()
{
    return QStringLiteral("您选择的是一个文件夹，不是词库文件。请打开这个文件夹，选择其中的词库文件。");
}

QString chosenIsNoFile()
{
    return QStringLiteral("您选择的是一个设备、管道或其他特殊文件，不是词库文件。");
}

QString wouldBeLeftOut(const QString &reason)
{
    // The reason lands inside parentheses in mid-sentence, so it reads best as a short phrase
    // without a closing full stop.
    return QStringLiteral("这个词库文件不能合并到词典中（%1），所以没有导入。").arg(reason);
}

QString noPassword()
{
    return QStringLiteral("本安装的设置文件 yomira.ini 无法读取，所以无法检查词库文件。请重新安装本程序。");
}

QString alreadyInDictFolder()
{
    return QStringLiteral("这个文件就是词库文件夹中的那个词库，不需要再导入。");
}

QString exportOntoItself()
{
    return QStringLiteral("不能把词库导出到它自己身上，请换一个文件名。");
}

QString targetIsAFolder()
{
    return QStringLiteral("这个名字已经是一个文件夹，不能用作词库文件。");
}

QString targetIsNoFile()
{
    return QStringLiteral("这个名字已经是一个设备、管道或其他特殊文件，不能用作词库文件。");
}

QString nameTooLong()
{
    return QStringLiteral("文件名太长，请换一个短一些的名字。");
}

QString editorMissing()
{
    return QStringLiteral("找不到词库编辑器（yomiraedit 文件夹中的 yomiraedit），请重新安装本程序。");
}

QString editorNotStarted()
{
    return QStringLiteral("词库编辑器无法启动。");
}

} // namespace FailureReasons
