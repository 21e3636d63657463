/*
 * Turns the stored fields of an entry into the strings the drill types and speaks, and words its
 * notices and questions. Meanings and examples pass through one clean-up before their numbering
 * markers are looked for; parts of speech skip the display form. Nothing here keeps state, though
 * the missing-page texts look at the disk to choose their wording.
 */
#include "DrillTexts.h"

#include "commands/ReadAloudText.h"
#include "dictfile/EntryRecord.h"
#include "entry/SpeechText.h"
#include "text/LanguageMarks.h"
#include "text/StoreForm.h"

#include <QFileInfo>

namespace {

// Something under the name that is no file (a FIFO, a folder) is there, but not the page.
bool isNoFile(const QString &path)
{
    // QFileInfo follows symbolic links, so a link to a regular file counts as a file, and a
    // dangling one as missing.
    const QFileInfo file(path);
    return file.exists() && !file.isFile();
}

QString plain(QString text)
{
    return RemoveLanguageMarks(ToDisplayForm(text));
}

// Numbering markers become separators: "[" a full-width semicolon, "]", periods and digits
// go (those of the text itself as well).
QString withoutMarkers(QString text, const QString &firstMarker)
{
    // The first marker has to go while it is still whole, or its bracket would leave a separator
    // at the front. "[1]名[2]动" becomes "名[2]动", then "名；2]动", and at last "名；动".
    text.remove(firstMarker);
    text.replace(QLatin1Char('['), QChar(0xFF1B));
    text.remove(QLatin1Char(']'));
    text.remove(QLatin1Char('.'));
    text.removeIf([](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    return text;
}

} // namespace

QString WordTickerText(const EntryRecord &entry)
{
    QString text = DisplayForm(entry.jiaming);
    // Without a written form the reading stands alone, with no empty brackets after it.
    if (!entry.hanzi.isEmpty())
        text += QLatin1Char('[') + DisplayForm(entry.hanzi) + QLatin1Char(']');
    return text;
}

QString MakeDrillSpeechText(const QString &kana, const QString &written)
{
    return DisplayForm(MakeSpeechText(kana, written));
}

// The accent is shown, not read: a number after the word is no part of it.
QString WordSpeechText(const EntryRecord &entry)
{
    return MakeDrillSpeechText(entry.jiaming, entry.hanzi);
}

QString PartOfSpeechText(const EntryRecord &entry)
{
    // Parts of speech are stored as typed: no display form to undo.
    QString text = entry.cixing;
    return withoutMarkers(RemoveLanguageMarks(text), QStringLiteral("[1]"));
}

QString MeaningText(const EntryRecord &entry)
{
    return withoutMarkers(plain(entry.jieshi), QStringLiteral("[1.1]"));
}

ExampleList EntryExamples(const EntryRecord &entry)
{
    // The markers stay in, since the splitter pairs the two texts by them: an example marked
    // [1.1.2] is dropped when the translations have no [1.1.2].
    return SplitExamples(plain(entry.liju), plain(entry.lijujieshi));
}

QString ExampleSpeechText(const QString &example)
{
    return CleanSpeechText(example);
}

QString BuildingNotice()
{
    return QStringLiteral("构建词库，请稍候...");
}

QString ReadyText()
{
    // Also written just before a failure notice is typed.
    return QStringLiteral("Memora 2004");
}

QString EmptyListNotice()
{
    return QStringLiteral("当前词库词汇量为0，请重新设置筛选条件。Memora2004");
}

QString FailedListNotice(const QString &failure, bool ofNotebook)
{
    // The advice differs because a notebook can be refreshed or swapped for another source in the
    // settings, while the dictionary needs its files checked and a restart. The failure text is
    // followed by a comma, so it should carry no closing punctuation.
    if (ofNotebook)
        return QStringLiteral("%1，请在设置中刷新或换一个单词来源。").arg(failure);
    return QStringLiteral("%1，请检查词典文件后重新启动。").arg(failure);
}

QString NotOpenedNotice(const QString &path)
{
    return QStringLiteral("没有可以打开 %1 的程序。").arg(QFileInfo(path).fileName());
}

QString MissingPageNotice(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // Asked at the time of the call, so the wording follows what is on the disk now, not what was
    // found when the page failed.
    if (isNoFile(path))
        return QStringLiteral("%1 不是普通文件，请重新安装。").arg(name);
    return QStringLiteral("找不到 %1，请重新安装。").arg(name);
}

QString MissingPageText(const QString &path)
{
    if (isNoFile(path))
        return QStringLiteral("背单词程序的页面 %1 不是普通文件，请重新安装。").arg(path);
    return QStringLiteral("找不到背单词程序的页面 %1，请重新安装。").arg(path);
}

QString NotebookAddQuestion(const EntryRecord &entry)
{
    return QStringLiteral("是否确定将") + WordTickerText(entry) + QStringLiteral("加入生词本？");
}

QString NotebookRemoveQuestion(const EntryRecord &entry)
{
    return QStringLiteral("是否确定将") + WordTickerText(entry) + QStringLiteral("从生词本中删除？");
}

QString AlreadyInNotebookNotice(const EntryRecord &entry)
{
    // The stars set the notice off from the text that goes on behind it.
    return QLatin1Char('*') + WordTickerText(entry) + QStringLiteral("已存在于生词本*");
}

QString RemovedMeanwhileNotice()
{
    return QStringLiteral("词条已经从生词本中删除，重新启动或在设置时点击刷新生效。");
}

QString NotebookFailureNotice(const QString &failure)
{
    // The failure opens the sentence and must read on into the comma, as in the list notice.
    return failure + QStringLiteral("，没有改动。");
}
