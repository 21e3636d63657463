/*
 * Builds the html of the source list by passing the fixed sources, then the categories in the
 * order given, through line(), with a rule between the two groups.
 */
#include "SourceList.h"

#include "DrillSettings.h"
#include "text/ListLine.h"

namespace SourceList {

QStringList FixedSources()
{
    return {DrillSettings::AllWords,     DrillSettings::NotebookWords, QStringLiteral("大学日语"),
            QStringLiteral("标准日本语"), QStringLiteral("考研大纲"),  QStringLiteral("惯用句型")};
}

namespace {

QString line(const QString &source)
{
    const QString escaped = source.toHtmlEscaped();
    // A category "-" is a word, not the rule.
    const QString text = escaped == QLatin1String("-") ? QStringLiteral("&#45;") : escaped;
    // The link keeps the plain escaped form even for "-", so only the shown text differs.
    return AppendHtmlLine(text, escaped, false, 0);
}

} // namespace

QString Html(const QStringList &categories)
{
    QString html;
    for (const QString &source : FixedSources())
        html += line(source);
    html += AppendHtmlLine(QStringLiteral("-"), QString(), false, 0);
    for (const QString &category : categories)
        html += line(category);
    return html;
}

} // namespace SourceList
