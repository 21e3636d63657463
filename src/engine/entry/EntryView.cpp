/*
 * Builds and shows the page of one dictionary entry, which may gather several records with the
 * same reading and written form. ShowEntry gets that pair from a link key or from the neighbouring
 * records, has renderEntry collect the matching rows, and hands the finished page to the frame.
 * The position of the last row shown is kept here and in the record set, and it is where the next
 * step forward or back begins.
 */
#include "EntryView.h"

#include "EntryRendering.h"

#include "dictfile/DictionaryColumns.h"
#include "EntryTemplates.h"
#include "search/FoldedNeedle.h"
#include "HighlightMatches.h"
#include "text/LanguageMarks.h"
#include "pages/PageFrame.h"
#include "pages/PaneHost.h"
#include "Recordset.h"
#include "search/SearchTextMirror.h"
#include "SenseFormatter.h"
#include "SpeechText.h"
#include "text/EntryLinkKey.h"
#include "text/StoreForm.h"

EntryView::EntryView(PaneHost &panes, PageFrame &frame, Recordset &dictRs, const QString &sysFolder)
    : m_panes(panes)
    , m_frame(frame)
    , m_dictRs(dictRs)
    , m_sysFolder(sysFolder)
{
}

bool EntryView::neighbourPair(int direction, QString &r, QString &w) const
{
    const DictionaryColumns columns(m_dictRs);
    const int count = m_dictRs.RecordCount();
    int pos = m_entryRecordPos;
    // The kept position may lie outside the record set, for instance after the set has shrunk; the
    // walk then begins at the first record.
    if (pos < 0 || pos >= count)
        pos = 0;
    const RecordView current = m_dictRs.At(pos);
    if (!current.isValid())
        return false;
    const QByteArrayView currentJiaming = current.utf8(columns[EntryRecord::Jiaming]);
    const QByteArrayView currentHanzi = current.utf8(columns[EntryRecord::Hanzi]);
    const int step = direction == Next ? 1 : -1;
    // Records that repeat the current pair are stepped over, since they are already on the page.
    // With pairs A, A, B and position 0, Next passes row 1 and returns B from row 2. Running off
    // either end finds no neighbour.
    for (pos += step; pos >= 0 && pos < count; pos += step) {
        const RecordView row = m_dictRs.At(pos);
        if (row.utf8(columns[EntryRecord::Jiaming]) != currentJiaming
            || row.utf8(columns[EntryRecord::Hanzi]) != currentHanzi) {
            r = row.text(columns[EntryRecord::Jiaming]);
            w = row.text(columns[EntryRecord::Hanzi]);
            return true;
        }
    }
    return false;
}

QString EntryView::renderEntry(const QString &r, const QString &w, bool *lastHanri, int *lastPosition) const
{
    const DictionaryColumns columns(m_dictRs);
    if (!columns.complete())
        return QString();
    const FoldedNeedle reading(r);
    const FoldedNeedle written(w);
    // An empty written form acts as a wildcard: every record with the reading goes on the page.
    const bool anyWritten = w.isEmpty();
    const SearchTextMirror &texts = SearchTextMirror::of(m_dictRs);
    const int count = texts.rowCount();
    const quint32 readingKey = SearchTextMirror::readingKey(QStringView(r).toUtf8());

    EntryTemplates templates;
    bool templatesRead = false;
    QString page;
    for (int pos = 0; pos < count; ++pos) {
        // The key is a cheap first test that spares the text comparison on rows that cannot match.
        // Equal keys do not settle it, so the folded reading is still compared.
        if (texts.readingKeyAt(pos) != readingKey || !reading.equals(texts.part(pos, SearchTextMirror::Jiaming)))
            continue;
        if (!anyWritten && !written.equals(texts.part(pos, SearchTextMirror::Hanzi)))
            continue;
        const RecordView row = m_dictRs.At(pos);
        // Templates are read from disk at the first match only, so a search without a match reads
        // none and several matches share one set.
        if (!templatesRead) {
            templates = EntryTemplates::load(m_sysFolder);
            templatesRead = true;
        }
        auto text = [&](EntryRecord::Field f) { return row.text(columns[f]); };
        const bool hanri = row.boolean(columns[EntryRecord::Hanri]);
        if (page.isEmpty())
            page = RenderEntryHead(templates, hanri, r, w, text(EntryRecord::Yindiao));
        page += RenderEntryDetails(templates, hanri, text);
        // Both outputs are overwritten at each match and end up describing the last one; without a
        // match they keep the caller's values.
        if (lastHanri)
            *lastHanri = hanri;
        if (lastPosition)
            *lastPosition = pos;
        if (page.isEmpty())
            page = QStringLiteral(" "); // a record whose templates are all empty still counts
    }
    return page;
}

void EntryView::ShowEntry(QString key, const QString &highlight, int direction)
{
    QString r;
    QString w;
    if (direction == ByKey) {
        const EntryLinkKey::Parts parts = EntryLinkKey::split(key);
        r = parts.reading;
        w = parts.written;
    } else if (!neighbourPair(direction, r, w)) {
        // At the first or last entry the page on display simply stays.
        return;
    }
    // Links carry store form; a key typed elsewhere may hold voiced katakana in either part.
    ToStoreForm(r);
    ToStoreForm(w);

    bool hanri = false;
    int position = m_entryRecordPos;
    const QString page = renderEntry(r, w, &hanri, &position);
    // An empty body means no record matched. The kept position is left alone, so previous and next
    // still work from the entry shown before.
    if (page.isEmpty()) {
        m_frame.ShowMessagePage(QStringLiteral("错误"),
                                QStringLiteral("词库中没有此项目，可能是因为更改了词库设置导致。"));
        return;
    }
    m_entryRecordPos = position;
    m_dictRs.SetAbsolutePosition(position);
    m_frame.showPage(QString(m_entryTemplate).replace(QLatin1String("[@TXT]"), page), PageFrame::PageKindEntry);
    // The suffix of the key records the direction of the last record: |HR when `hanri` is set, |RH
    // otherwise.
    m_frame.setNotebookKey(m_frame.historyPos(), EscapeLinkText(r) + QLatin1Char('%') + EscapeLinkText(w)
                                                     + (hanri ? QLatin1String("|HR") : QLatin1String("|RH")));
    // Marking works on the body the pane now holds, so it has to follow showPage. The page is in
    // display form, and the word is converted to match it.
    if (!highlight.isEmpty())
        m_panes.setMainBody(HighlightMatches(m_panes.mainBody(), DisplayForm(highlight)));
}
