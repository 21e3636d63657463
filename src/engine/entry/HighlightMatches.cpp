#include "HighlightMatches.h"

#include <QStringList>

namespace {

const QLatin1String MarkOpen("<font color=\"#FFFFFF\"><span style=\"background-color: #000099\">");
const QLatin1String MarkClose("</span></font>");

bool isReferenceChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'#';
}

// Does [at, at + length) of `text` touch a character reference such as "&amp;" or "&#12354;"?
bool overlapsReference(QStringView text, qsizetype at, qsizetype length)
{
    // A reference that starts before the occurrence and reaches into it.
    qsizetype amp = text.lastIndexOf(u'&', at + length - 1);
    while (amp >= 0) {
        qsizetype end = amp + 1;
        while (end < text.size() && isReferenceChar(text[end]))
            ++end;
        const bool reference = end > amp + 1 && end < text.size() && text[end] == u';';
        if (reference && end >= at)
            return true;
        if (end < at)
            break;
        amp = amp > 0 ? text.lastIndexOf(u'&', amp - 1) : -1;
    }
    return false;
}

} // namespace

QString HighlightMatches(const QString &html, const QString &pattern)
{
    const QStringList parts = pattern.split(QLatin1Char('*'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return html;
    QString output;
    QString rest = html;
    for (const QString &part : parts) {
        qsizetype searchFrom = 0;
        qsizetype at;
        while ((at = rest.indexOf(part, searchFrom)) >= 0) {
            const QStringView after = QStringView(rest).mid(at + part.size());
            const qsizetype lt = after.indexOf(u'<');
            const qsizetype gt = after.indexOf(u'>');
            const bool inText = lt >= 0 && gt >= 0 && lt < gt && !overlapsReference(rest, at, part.size());
            output += QStringView(rest).left(at);
            if (inText)
                output += MarkOpen + part + MarkClose;
            else
                output += part;
            rest = after.toString();
            searchFrom = 0;
        }
    }
    return output + rest;
}
