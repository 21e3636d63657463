#include "LanguageMarks.h"

namespace {

// What each mark becomes; the marks hold no "[" but their first character, so no two of them
// overlap and none of the replacements makes a new one: one pass does what replacing mark
// after mark would.
const QLatin1String JapaneseFont("<font face=\"MS Gothic\"lang=\"JA\">");
const QLatin1String FontEnd("</font>");

// The replacement of the mark that starts at `at`, and its length; none when no mark starts there.
bool markAt(QStringView text, qsizetype at, QString *replacement, qsizetype *length)
{
    const bool closing = at + 1 < text.size() && text[at + 1] == u'/';
    const qsizetype letterAt = at + (closing ? 2 : 1);
    if (letterAt + 1 >= text.size() || text[letterAt + 1] != u']')
        return false;
    const char16_t letter = text[letterAt].unicode();
    const bool japanese = letter == u'J' || letter == u'j';
    const bool chinese = letter == u'C' || letter == u'c';
    if (!japanese && !chinese)
        return false;
    if (closing)
        *replacement = FontEnd;
    else if (japanese)
        *replacement = JapaneseFont;
    else
        *replacement = QStringLiteral("<font face=\"宋体\">");
    *length = letterAt + 2 - at;
    return true;
}

} // namespace

QString &ConvertLanguageMarks(QString &text)
{
    qsizetype at = text.indexOf(QLatin1Char('['));
    if (at < 0)
        return text;
    QString out;
    qsizetype copied = 0;
    QString replacement;
    qsizetype length = 0;
    for (; at >= 0; at = text.indexOf(QLatin1Char('['), at + 1)) {
        if (!markAt(text, at, &replacement, &length))
            continue;
        if (out.isNull())
            out.reserve(text.size() + text.size() / 8);
        out += QStringView(text).mid(copied, at - copied);
        out += replacement;
        copied = at + length;
        at = copied - 1;
    }
    if (out.isNull())
        return text;
    out += QStringView(text).mid(copied);
    text = out;
    return text;
}

QString &RemoveLanguageMarks(QString &text)
{
    if (!text.contains(QLatin1Char('[')))
        return text;
    for (const char *mark : {"[J]", "[/J]", "[C]", "[/C]"})
        text.remove(QLatin1String(mark), Qt::CaseInsensitive);
    return text;
}
