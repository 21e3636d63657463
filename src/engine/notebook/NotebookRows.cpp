/*
 * Turns notebook keys into the HTML of the list page and takes single rows out of that HTML again.
 * row() splits the key for the visible text and the entry link but puts the whole key into the
 * delete link; removeRow() calls row() again and searches for the identical text. A change to what
 * row() produces therefore also changes what removeRow() can find.
 */
#include "NotebookRows.h"

#include "pages/LinkSeal.h"
#include "text/ListLine.h"
#include "NotebookKey.h"
#include "text/StoreForm.h"

namespace NotebookRows {

QString row(const QString &key)
{
    const NotebookKey parts = NotebookKey::split(key);
    QString text = UnescapeLinkText(DisplayForm(parts.reading));
    if (!parts.written.isEmpty())
        text += QLatin1Char('[') + UnescapeLinkText(DisplayForm(parts.written)) + QLatin1Char(']');
    // The direction is left out here: "a%b|RH" links to "RIHAN-a%b".
    const QString entryLink = QLatin1String("RIHAN-") + parts.reading + QLatin1Char('%') + parts.written;
    // The delete link is the program's own: sealed, so the deletion it asks for may go ahead.
    return LinkSeal::sealLinks(AppendHtmlLine(QStringLiteral("[删除]"),
                                              QLatin1String("SHANCHUSHENGCIBEN-") + key.toHtmlEscaped(), false, 1))
           + AppendHtmlLine(QStringLiteral("&nbsp;&nbsp;"), QString(), false, 6)
           + AppendHtmlLine(text, entryLink.toHtmlEscaped(), parts.isJapanese(), 2);
}

QString page(const QString &abortNote, const QString &rows)
{
    return QStringLiteral("<p align=\"center\"><b>生词本</b>") + abortNote
           + AppendHtmlLine(QStringLiteral("-"), QString(), false, 0) + rows;
}

QString loadingText()
{
    return QStringLiteral("<P>正在加载生词本内容，请稍候...</p>")
           + AppendHtmlLine(QStringLiteral("[点击此处或按ESC按键中止]"), QStringLiteral("CANCEL"), false, 0);
}

QString abortNote()
{
    return QStringLiteral("（由于中止了加载操作，此结果可能是不完全的。）");
}

// The match is exact, so `key` must be spelled as it was when the row was made; in another letter
// case row() gives different text and the row stays.
int removeRow(QString &html, const QString &key)
{
    const QString text = row(key);
    const int before = html.count(text);
    if (before > 0)
        html.remove(text);
    return before;
}

} // namespace NotebookRows
