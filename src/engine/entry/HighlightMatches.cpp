/*
 * Wraps each occurrence of the searched words in highlighting markup, copying the rest of the page
 * unchanged. HtmlTextRuns decides which occurrences are real text.
 */
#include "HighlightMatches.h"

#include "HtmlTextRuns.h"

#include <QStringList>

namespace {

const QString MarkOpen = QStringLiteral("<font color=\"#FFFFFF\"><span style=\"background-color: #000099\">");
const QString MarkClose = QStringLiteral("</span></font>");

} // namespace

QString HighlightMatches(const QString &html, const QString &pattern)
{
    const QStringList parts = pattern.split(QLatin1Char('*'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return html;
    HtmlTextRuns text(html);
    QString output;
    qsizetype copied = 0; // html before this is in the output
    qsizetype from = 0;   // each part is looked for behind the last occurrence of the one before
    for (const QString &part : parts) {
        qsizetype at;
        while ((at = html.indexOf(part, from)) >= 0) {
            const qsizetype end = at + part.size();
            if (text.holds(at, end)) {
                if (output.isEmpty())
                    output.reserve(html.size() + html.size() / 4);
                output += QStringView(html).mid(copied, at - copied);
                output += MarkOpen + part + MarkClose;
                copied = end;
            }
            // The search moves on even when the occurrence was not marked, and `from` is not reset
            // between parts. This gives holds() the ascending positions it needs. For "a*b" in
            // "<p>b a b</p>" only the second b is marked.
            from = end;
        }
    }
    // Parts are never empty, so any marked occurrence makes `copied` greater than 0.
    if (copied == 0)
        return html;
    output += QStringView(html).mid(copied);
    return output;
}
