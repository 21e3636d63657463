/*
 * Collects the found records of one search as ready HTML rows and later joins them into a result
 * page. Each added row is sorted into one of three groups by the search mode and by how its
 * reading or written form relates to the query, then written straight into that group's string.
 * The page is put together from the groups between headings and rules, without changing them, so
 * it can be asked for more than once while rows are still being added.
 */
#include "SearchResultPage.h"

#include "ExactPattern.h"
#include "text/EntryLinkKey.h"
#include "text/ListLine.h"
#include "text/StoreForm.h"

#include <QStringDecoder>

namespace {

// Built on the first call and shared by all pages, since the separator is the same everywhere.
const QString &ruleLine()
{
    static const QString line = AppendHtmlLine(QStringLiteral("-"), QString(), false, 0);
    return line;
}

} // namespace

SearchResultPage::SearchResultPage(int mode, const QString &query)
    : m_mode(mode)
    , m_query(query)
    , m_queryUtf8(query.toUtf8())
{
}

namespace {

// `utf8` decoded into `out`, whose memory is kept from row to row.
void decodeInto(QString &out, QByteArrayView utf8)
{
    out.resize(utf8.size()); // never more UTF-16 units than UTF-8 bytes
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar *end = decoder.appendToBuffer(out.data(), utf8);
    // Cuts the buffer to what was written: 日本 takes six bytes, so six units are reserved and two
    // are kept.
    out.truncate(end - out.constData());
}

} // namespace

// Equality is tested before containment, because an equal text also contains the query. For the
// query あい, the reading あい goes to group 0, あいて to group 1, and a row found only through its other
// texts to group 2.
int SearchResultPage::groupOf(QByteArrayView jiaming, QByteArrayView hanzi)
{
    // Compared exactly, character by character: equal or containing UTF-8 bytes.
    switch (m_mode) {
    case Standard:
    case FullText:
        if (jiaming == m_queryUtf8 || hanzi == m_queryUtf8)
            return 0;
        if (jiaming.contains(m_queryUtf8) || hanzi.contains(m_queryUtf8))
            return 1;
        return 2;
    // A row whose reading fits the pattern goes to group 0 even if its written form fits too, so
    // it is listed once; the remaining rows go under the written-form heading.
    case Wildcard:
        decodeInto(m_jiaming, jiaming);
        return MatchesExactly(m_jiaming, m_query) ? 0 : 1;
    default:
        return 0;
    }
}

void SearchResultPage::addRow(QByteArrayView jiaming, QByteArrayView hanzi, bool hanri)
{
    // The row "[日中]reading[written]" linked to the entry; full-text and multi-word rows
    // also carry the query, which the entry page marks.
    QString &group = m_groups[groupOf(jiaming, hanzi)];
    // Both texts are decoded here for every mode, as groupOf() fills m_jiaming only for wildcard
    // searches. The buffers hold this row's texts only until the next call.
    decodeInto(m_jiaming, jiaming);
    decodeInto(m_hanzi, hanzi);
    ListRowWriter row(group, !hanri);
    row.link(u"RIHAN-");
    row.linkKey(m_jiaming, m_hanzi);
    if (m_mode == FullText || m_mode == MultiWord) {
        row.link(u"|KEY-");
        row.link(m_query);
    }
    row.text(hanri ? u"[中日]" : u"[日中]");
    row.textInDisplayForm(m_jiaming);
    if (!m_hanzi.isEmpty()) {
        row.text(u"[");
        row.textInDisplayForm(m_hanzi);
        row.text(u"]");
    }
    ++m_rows;
}

QString SearchResultPage::pageText(const QString &displayQuery, const QString &stopNote) const
{
    QString page;
    appendPageText(page, displayQuery, stopNote);
    return page;
}

void SearchResultPage::appendPageText(QString &page, const QString &displayQuery, const QString &stopNote) const
{
    // The headings are HTML, so a query holding "<" or "&" must be escaped before it is set into
    // them.
    const QString q = displayQuery.toHtmlEscaped();
    const QString result = QStringLiteral("<B>检索结果：</B>");
    // Titles and headings are Chinese lines of style 5; a group without rows says "[空]".
    const auto heading = [&](const QString &text) { AppendHtmlLineTo(page, text, {}, false, 5); };
    const auto rule = [&] { page += ruleLine(); };
    const auto group = [&](int g) { page += m_groups[g].isEmpty() ? QStringLiteral("[空]") : m_groups[g]; };
    // Room for all rows plus an allowance for headings and rules, so appending the groups seldom
    // has to move a long page.
    page.reserve(page.size() + rowsSize() + 2048);
    switch (m_mode) {
    case Standard:
    case FullText: {
        const bool standard = m_mode == Standard;
        heading(result + (standard ? QStringLiteral("[标准检索]") : QStringLiteral("[全文检索]")) + stopNote);
        if (m_exactGroupShown) {
            rule();
            heading(QStringLiteral("·与“") + q + QStringLiteral("”精确匹配的项目："));
            group(0);
        }
        rule();
        heading(QStringLiteral("·与“") + q + QStringLiteral("”包含匹配的项目："));
        group(1);
        rule();
        heading((standard ? QStringLiteral("·解释中包含“") : QStringLiteral("·解释/其他内容中包含“")) + q
                + QStringLiteral("”的项目："));
        group(2);
        break;
    }
    case Quick:
        heading(result + QStringLiteral("[快速检索]") + stopNote);
        rule();
        group(0);
        break;
    case Wildcard:
        heading(result + QStringLiteral("[含有通配符的模式匹配检索]") + stopNote);
        rule();
        heading(QStringLiteral("·假名/拼音与“") + q + QStringLiteral("”模式匹配的项目："));
        group(0);
        rule();
        heading(QStringLiteral("·汉字与“") + q + QStringLiteral("”模式匹配的项目："));
        group(1);
        break;
    case MultiWord:
        heading(result + QStringLiteral("[多词组检索]") + stopNote);
        rule();
        group(0);
        break;
    default:
        break;
    }
}
