#include "DictionarySearch.h"

#include "dictfile/DictionaryColumns.h"
#include "text/ListLine.h"
#include "pages/PageFrame.h"
#include "pages/PaneHost.h"
#include "pages/WindowEvents.h"
#include "Recordset.h"
#include "MirrorScan.h"
#include "QuickMatchIndex.h"
#include "SearchResultPage.h"
#include "SearchTextMirror.h"
#include "text/StoreForm.h"
#include "TextComparison.h"


#include <utility>

namespace {

constexpr int PageSize = 100;
constexpr int RowsBetweenPumps = 4096;

const QString StopNote = QStringLiteral("（由于中止了检索操作，此结果可能是不完全的。）");

// The test of the exact group: reading or written form equal to the query, character by
// character (the stored bytes equal the query's).
void copyInto(QByteArray &copy, QByteArrayView bytes)
{
    copy.resize(bytes.size()); // keeps its memory from row to row
    std::copy(bytes.begin(), bytes.end(), copy.begin());
}

bool isExactMatch(const SearchTextMirror &texts, int row, QByteArrayView queryUtf8)
{
    return texts.part(row, SearchTextMirror::Jiaming) == queryUtf8
        || texts.part(row, SearchTextMirror::Hanzi) == queryUtf8;
}

} // namespace

DictionarySearch::DictionarySearch(PaneHost &panes, PageFrame &frame, Recordset &dictRs,
                                   SettingReader settings)
    : m_panes(panes)
    , m_frame(frame)
    , m_dictRs(dictRs)
    , m_settings(std::move(settings))
{
}

DictionarySearch::~DictionarySearch() = default;

QString DictionarySearch::normalisedQuery(QString query)
{
    ToStoreForm(query);
    query.replace(QStringLiteral("＊"), QStringLiteral("*"));
    query.replace(QStringLiteral("？"), QStringLiteral("?"));
    query.replace(QStringLiteral("　"), QStringLiteral(" "));
    query.replace(QStringLiteral("  "), QStringLiteral(" "));
    return query;
}

int DictionarySearch::modeOf(const QString &normalisedQuery, const QString &jsms)
{
    bool numeric = false;
    int mode = jsms.trimmed().toInt(&numeric);
    // Only the three chosen modes come from the setting; any other value searches as standard.
    if (!numeric || mode < SearchResultPage::Standard || mode > SearchResultPage::FullText)
        mode = SearchResultPage::Standard;
    if (normalisedQuery.contains(QLatin1Char('*')) || normalisedQuery.contains(QLatin1Char('?')))
        mode = SearchResultPage::Wildcard;
    if (normalisedQuery.contains(QLatin1Char(' ')))
        mode = SearchResultPage::MultiWord;
    return mode;
}

bool DictionarySearch::paged() const
{
    if (m_remaking)
        return m_remaking->paged;
    return m_settings && m_settings(QStringLiteral("FYJS")) == QLatin1String("TRUE");
}

bool DictionarySearch::pump(int matches)
{
    if (m_remaking)
        return false; // nothing else runs meanwhile
    if (m_pump) {
        m_pump(matches);
        return true;
    }
    return WindowEvents::pumpThrottled();
}

void DictionarySearch::listExactMatches(SearchResultPage &page, const SearchTextMirror &texts,
                                        const MirrorScan &scan, const QString &query)
{
    if (!m_exactIndex) {
        m_ownIndex = std::make_unique<QuickMatchIndex>();
        m_exactIndex = m_ownIndex.get();
    }
    const DictionaryColumns columns(m_dictRs);
    const QByteArray queryUtf8 = query.toUtf8();
    QByteArrayView lastHanzi;
    QByteArrayView lastJiaming;
    bool first = true;
    for (const int pos : m_exactIndex->findAll(m_dictRs, query)) {
        // The table compares as the database does; the exact group compares exactly, and a
        // query that holds pattern characters must still meet the mode's criteria.
        if (!isExactMatch(texts, pos, queryUtf8) || !scan.rowMatches(texts, pos))
            continue;
        const RecordView row = m_dictRs.At(pos);
        const QByteArrayView hanzi = row.utf8(columns[EntryRecord::Hanzi]);
        const QByteArrayView jiaming = row.utf8(columns[EntryRecord::Jiaming]);
        // The same pair twice in a row is listed once, as in the walk.
        if (!first && TextComparison::compare(hanzi, lastHanzi) == 0
            && TextComparison::compare(jiaming, lastJiaming) == 0)
            continue;
        first = false;
        lastHanzi = hanzi;
        lastJiaming = jiaming;
        page.addRow(jiaming, hanzi, row.boolean(columns[EntryRecord::Hanri]));
    }
}

QString DictionarySearch::remakePage(const PageRecipe &recipe)
{
    // The walk of SearchDictionary, on a state of its own: a page may be made again while a
    // search of the user's waits for events.
    const WalkState users = m_walk;
    const PageRecipe *outer = m_remaking;

    m_remaking = &recipe;
    m_walk.resultStart = recipe.start;
    m_walk.resultCount = 0;
    QString query = recipe.query;
    SearchDictionary(query);
    QString page = std::exchange(m_remade, QString());

    m_remaking = outer;
    m_walk = users;
    return page;
}

void DictionarySearch::SearchDictionary(QString &query)
{
    const QString typed = query;
    query = normalisedQuery(query);
    if (!m_remaking)
        m_panes.selectSearchBox();
    m_walk.abortSearch = false;
    m_walk.superseded = false;
    const QString jsms = m_remaking ? m_remaking->jsms : m_settings ? m_settings(QStringLiteral("JSMS")) : QString();
    if (query.isEmpty())
        return;
    const int mode = modeOf(query, jsms);
    if (mode == SearchResultPage::MultiWord)
        query.replace(QLatin1Char(' '), QLatin1Char('*'));

    const QString coveredBody = m_panes.mainBody();
    if (!m_remaking) {
        m_panes.setMainBody(QString(m_listTemplate).replace(
            QLatin1String("[@L]"),
            QStringLiteral("<P>正在检索，请稍候...</p>")
                + AppendHtmlLine(QStringLiteral("[点击此处或按ESC按键中止]"), QStringLiteral("CANCEL"), false, 0)));
    }

    if (!m_remaking && (query != m_walk.lastQuery || mode != m_walk.lastMode || !paged())) {
        m_walk.resultStart = 0;
        m_walk.resultCount = 0;
    }
    const PageRecipe recipe{typed, jsms, m_walk.resultStart, false};
    m_walk.lastQuery = query;
    m_walk.lastMode = mode;
    QString stopNote;

    const DictionaryColumns columns(m_dictRs);
    const MirrorScan scan(mode, query);
    SearchResultPage page(mode, query);
    // Standard and full text: the exact matches all go on the first page, from the table.
    const bool exactFromTable = mode == SearchResultPage::Standard || mode == SearchResultPage::FullText;
    const bool continuing = m_walk.resultStart > 0;
    page.setExactGroupShown(!(exactFromTable && continuing));
    const int recordCount = m_dictRs.RecordCount();
    int progress = 0;
    int matches = 0;
    QByteArray lastHanzi; // A and B: the pair just listed (copies: events run between matches)
    QByteArray lastJiaming;
    // Equal readings have equal keys: most rows differ there, and nothing is folded then.
    quint32 lastReadingKey = SearchTextMirror::readingKey({});

    // The paging setting can change only while events run, so it is read again after they did.
    bool pagedNow = paged();
    m_walk.walking = true;
    if (columns.complete() && scan.isValid()) {
        const SearchTextMirror &texts = SearchTextMirror::of(m_dictRs);
        if (exactFromTable && !continuing)
            listExactMatches(page, texts, scan, query);
        const QByteArray queryUtf8 = query.toUtf8();
        for (int pos = std::max(m_walk.resultStart, 0); pos < recordCount; ++pos) {
            // Look a stretch of rows ahead at a time, letting events run between stretches.
            const int limit = std::min(recordCount, pos + RowsBetweenPumps);
            const int found = scan.next(texts, pos, limit);
            if (found < 0) {
                pos = limit - 1;
                if (pump(matches))
                    pagedNow = paged();
                if (m_walk.superseded || m_dictRs.RecordCount() != recordCount)
                    break;
                continue;
            }
            pos = found;
            if (exactFromTable && isExactMatch(texts, pos, queryUtf8))
                continue; // listed from the table on the first page
            // The mirror's copies, read straight ahead (the records lie all over memory).
            const QByteArrayView hanzi = texts.part(pos, SearchTextMirror::Hanzi);
            const QByteArrayView jiaming = texts.part(pos, SearchTextMirror::Jiaming);
            if (texts.readingKeyAt(pos) == lastReadingKey
                && TextComparison::compare(hanzi, lastHanzi) == 0 && TextComparison::compare(jiaming, lastJiaming) == 0)
                continue;
            if (m_walk.abortSearch || m_walk.superseded) {
                stopNote = StopNote;
                break;
            }
            if (pagedNow && ++m_walk.resultCount > PageSize) {
                m_walk.resultStart = pos;
                break;
            }
            copyInto(lastJiaming, jiaming);
            copyInto(lastHanzi, hanzi);
            lastReadingKey = texts.readingKeyAt(pos);
            page.addRow(jiaming, hanzi, texts.hanri(pos));
            ++matches;

            bool eventsRan = pump(matches);
            progress = (progress + 1) % 100;
            if (!m_remaking) {
                m_panes.setProgressVisible(true);
                m_panes.setProgressValue(progress);
            }
            eventsRan = pump(matches) || eventsRan;
            if (eventsRan)
                pagedNow = paged();
            if (m_dictRs.RecordCount() != recordCount) {
                stopNote = StopNote; // the record set changed under the walk
                break;
            }
        }
    }
    m_walk.walking = false;
    if (!m_remaking)
        m_panes.setProgressVisible(false);

    if (m_walk.superseded) {
        // Another lookup waits: it shows the next page, this walk shows none.
        m_walk.resultStart = 0;
        m_walk.resultCount = 0;
        m_panes.setMainBody(coveredBody);
        ToDisplayForm(query);
        return;
    }

    ToDisplayForm(query);
    // The page is written straight into the list template's slot (one copy of the rows).
    const qsizetype slot = m_listTemplate.indexOf(QLatin1String("[@L]"));
    const bool oneSlot = slot >= 0 && m_listTemplate.indexOf(QLatin1String("[@L]"), slot + 4) < 0;
    QString text;
    if (oneSlot)
        text = m_listTemplate.left(slot);
    const bool pagedPage = paged();
    if (pagedPage) {
        if (m_walk.resultCount > PageSize) {
            text += AppendHtmlLine(
                        QStringLiteral("由于检索结果较多，此页未能完全显示，请点击下面的连接或检索按钮继续检索。"),
                        QString(), false, 5)
                + AppendHtmlLine(QStringLiteral("[点击这里继续检索]"), QStringLiteral("JSA"), false, 0)
                + AppendHtmlLine(QStringLiteral("-"), QString(), false, 0);
        } else {
            m_walk.resultStart = 0;
        }
    }
    m_walk.resultCount = 0;
    page.appendPageText(text, query, stopNote);
    if (oneSlot)
        text += QStringView(m_listTemplate).mid(slot + 4);
    else
        text = FillListSlot(m_listTemplate, text);
    if (m_remaking) {
        m_remade = text;
        return;
    }
    // A page cut short by a stop is not made again: that would show more than it did.
    PageFrame::PageRemake remake;
    if (stopNote.isEmpty()) {
        PageRecipe made = recipe;
        made.paged = pagedPage;
        remake = [this, made] { return remakePage(made); };
    }
    m_frame.showPage(text, PageFrame::PageKindList, std::move(remake));
}
