/*
 * Shows a single best match for a text without running the full search. The index yields a record
 * position, entryText renders that record under a link to the full search, and match() puts the
 * page in the frame. The entry view and the record set are moved to the same position, so that
 * previous and next go on from the record shown.
 */
#include "QuickMatch.h"

#include "EntryRendering.h"

#include "dictfile/DictionaryColumns.h"
#include "EntryTemplates.h"
#include "EntryView.h"
#include "text/LanguageMarks.h"
#include "pages/PageFrame.h"
#include "Recordset.h"
#include "SenseFormatter.h"
#include "SpeechText.h"
#include "text/StoreForm.h"

QuickMatch::QuickMatch(PageFrame &frame, EntryView &entryView, Recordset &dictRs, const QString &sysFolder)
    : m_frame(frame)
    , m_entryView(entryView)
    , m_dictRs(dictRs)
    , m_sysFolder(sysFolder)
{
}

// Unlike the entry view's page, this one holds only the record at `position`, even if others share
// its reading and written form. Incomplete columns or an invalid row give an empty text.
QString QuickMatch::entryText(int position) const
{
    const DictionaryColumns columns(m_dictRs);
    const RecordView row = m_dictRs.At(position);
    if (!columns.complete() || !row.isValid())
        return QString();
    auto text = [&](EntryRecord::Field f) { return row.text(columns[f]); };
    const bool hanri = row.boolean(columns[EntryRecord::Hanri]);
    const QString jiaming = text(EntryRecord::Jiaming);
    const QString hanzi = text(EntryRecord::Hanzi);
    const EntryTemplates templates = EntryTemplates::load(m_sysFolder);

    QString page = QStringLiteral("<a  href=\"|JSA\"><b>注意：</b>此为快速自动匹配结果，"
                                  "要检索更详细的内容请点击这里或检索按钮或按回车键。</a>");
    page += RenderEntryHead(templates, hanri, jiaming, hanzi, text(EntryRecord::Yindiao));
    page += RenderEntryDetails(templates, hanri, text);
    return page;
}

bool QuickMatch::match(const QString &text)
{
    // Nothing runs between the lookup and the page (no event pump here: one lookup takes
    // well under a millisecond), so the page always shows the record that was found.
    const int position = m_index.find(m_dictRs, StoreForm(text));
    // With no match nothing has been touched yet: page, positions and notebook key stay as they
    // were.
    if (position < 0)
        return false;

    const QString page = entryText(position);
    const DictionaryColumns columns(m_dictRs);
    const RecordView row = m_dictRs.At(position);
    const bool hanri = row.boolean(columns[EntryRecord::Hanri]);
    // The key has the same form as the one EntryView sets, reading%written with |HR or |RH behind
    // it. The parts are escaped separately, so the separators added here stay outside the
    // escaping.
    const QString key = EscapeLinkText(row.text(columns[EntryRecord::Jiaming])) + QLatin1Char('%')
                        + EscapeLinkText(row.text(columns[EntryRecord::Hanzi]))
                        + (hanri ? QLatin1String("|HR") : QLatin1String("|RH"));

    m_entryView.setEntryRecordPos(position);
    m_dictRs.SetAbsolutePosition(position);
    m_frame.showPage(QString(m_entryTemplate).replace(QLatin1String("[@TXT]"), page), PageFrame::PageKindEntry);
    m_frame.setNotebookKey(m_frame.historyPos(), key);
    return true;
}
