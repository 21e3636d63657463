#include "SearchResultPage.h"

#include "ExactPattern.h"
#include "text/EntryLinkKey.h"
#include "text/ListLine.h"
#include "text/StoreForm.h"

namespace {

QString title(const QString &text)
{
    return AppendHtmlLine(text, QString(), false, 5);
}

const QString &rule()
{
    static const QString line = AppendHtmlLine(QStringLiteral("-"), QString(), false, 0);
    return line;
}

QString groupText(const QString &rows)
{
    return rows.isEmpty() ? QStringLiteral("[空]") : rows;
}

} // namespace

SearchResultPage::SearchResultPage(int mode, const QString &query)
    : m_mode(mode)
    , m_query(query)
{
}

int SearchResultPage::groupOf(const QString &jiaming, const QString &hanzi) const
{
    switch (m_mode) {
    case Standard:
    case FullText:
        if (jiaming == m_query || hanzi == m_query)
            return 0;
        if (jiaming.contains(m_query) || hanzi.contains(m_query))
            return 1;
        return 2;
    case Wildcard:
        return MatchesExactly(jiaming, m_query) ? 0 : 1;
    default:
        return 0;
    }
}

QString SearchResultPage::rowLine(const QString &jiaming, const QString &hanzi, bool hanri,
                                  const QString &highlight)
{
    QString text = hanri ? QStringLiteral("[中日]") : QStringLiteral("[日中]");
    text += DisplayForm(jiaming);
    if (!hanzi.isEmpty())
        text += QLatin1Char('[') + DisplayForm(hanzi) + QLatin1Char(']');
    QString link = QStringLiteral("RIHAN-") + EntryLinkKey::make(jiaming, hanzi);
    if (!highlight.isEmpty())
        link += QStringLiteral("|KEY-") + highlight;
    return AppendHtmlLine(text, link.toHtmlEscaped(), !hanri, 0);
}

void SearchResultPage::addRow(const QString &jiaming, const QString &hanzi, bool hanri)
{
    const bool marksQuery = m_mode == FullText || m_mode == MultiWord;
    m_groups[groupOf(jiaming, hanzi)] += rowLine(jiaming, hanzi, hanri, marksQuery ? m_query : QString());
    ++m_rows;
}

QString SearchResultPage::pageText(const QString &displayQuery, const QString &stopNote) const
{
    const QString q = displayQuery.toHtmlEscaped();
    const QString result = QStringLiteral("<B>检索结果：</B>");
    auto heading = [](const QString &text) { return title(text); };
    switch (m_mode) {
    case Standard:
    case FullText: {
        const bool standard = m_mode == Standard;
        QString text = title(result + (standard ? QStringLiteral("[标准检索]") : QStringLiteral("[全文检索]"))
                             + stopNote);
        if (m_exactGroupShown)
            text += rule() + heading(QStringLiteral("·与“") + q + QStringLiteral("”精确匹配的项目："))
                + groupText(m_groups[0]);
        return text + rule()
            + heading(QStringLiteral("·与“") + q + QStringLiteral("”包含匹配的项目："))
            + groupText(m_groups[1]) + rule()
            + heading((standard ? QStringLiteral("·解释中包含“") : QStringLiteral("·解释/其他内容中包含“"))
                      + q + QStringLiteral("”的项目："))
            + groupText(m_groups[2]);
    }
    case Quick:
        return title(result + QStringLiteral("[快速检索]") + stopNote) + rule() + groupText(m_groups[0]);
    case Wildcard:
        return title(result + QStringLiteral("[含有通配符的模式匹配检索]") + stopNote) + rule()
            + heading(QStringLiteral("·假名/拼音与“") + q + QStringLiteral("”模式匹配的项目："))
            + groupText(m_groups[0]) + rule()
            + heading(QStringLiteral("·汉字与“") + q + QStringLiteral("”模式匹配的项目："))
            + groupText(m_groups[1]);
    case MultiWord:
        return title(result + QStringLiteral("[多词组检索]") + stopNote) + rule() + groupText(m_groups[0]);
    default:
        return QString();
    }
}
