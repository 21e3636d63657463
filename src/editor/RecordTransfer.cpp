/*
 * Carries records between the document and the entry page. A change of record runs from
 * NavigatorChanged through SaveRecord to showRecordAt and LoadRecord, so the page is written
 * before it is filled again. The document tracks the record the page was filled from separately
 * from its current position, and the two can differ. The search text belongs to no record: it is
 * kept in the context and put back with each filling.
 */
#include "RecordTransfer.h"

#include "EditorContext.h"
#include "EditorWindow.h"
#include "EntryPage.h"
#include "ErrorReasons.h"
#include "RecordPreview.h"
#include "text/TextFiles.h"

#include <QFileInfo>

namespace {

// The fields too long for the file, named as the page the record was filled in shows them.
QString tooLongReason(const EditorDocument &document)
{
    // The labels follow the direction of the record on the page, not of the current one. With no
    // such record they are those of Japanese-to-Chinese.
    const int shown = document.pagePosition();
    const bool chineseToJapanese = shown >= 0 && document.recordAt(shown).hanri;
    QList<ErrorReasons::FieldLimit> fields;
    for (const EditorDocument::TooLong &field : document.tooLong())
        fields.append({EntryFields::label(field.field, chineseToJapanese), field.limit, field.stored});
    return ErrorReasons::tooLong(fields);
}

} // namespace

RecordTransfer::RecordTransfer(EditorContext &context, RecordPreview &preview)
    : m_context(context)
    , m_preview(preview)
{
}

void RecordTransfer::SaveRecord(std::function<void(bool)> then)
{
    if (!m_context.document) {
        then(true);
        return;
    }
    m_context.page.fetchFields([this, then](const std::optional<EntryFields> &fields) {
        EditorDocument *document = m_context.document.get();
        if (!document) {
            then(true);
            return;
        }
        if (!fields) {
            // Silence from the page matters only when it is tied to a record, because only then
            // could typing be lost.
            if (!document->pageHasRecord()) {
                then(true);
                return;
            }
            m_context.window.showError(ErrorReasons::pageUnanswered());
            then(false);
            return;
        }
        // Taken before the write, so the search text is kept even when the write fails.
        m_context.searchText = fields->search();
        if (!document->writePage(*fields)) {
            // An empty list of too long fields means that the write failed for another reason.
            m_context.window.showError(document->tooLong().isEmpty() ? ErrorReasons::writeBackFailed(*document)
                                                                     : tooLongReason(*document));
            then(false);
            return;
        }
        then(true);
    });
}

bool RecordTransfer::LoadRecord()
{
    EditorDocument &document = *m_context.document;
    // Read before the page is tied anew, as the comparison at the end needs the record it showed
    // until now.
    const qint64 before = document.pageRowId();
    const EntryRecord record = document.current();
    m_context.window.setDirectionMarks(record.hanri);
    const QString file = m_context.pageFile(record.hanri);
    const std::optional<QString> form = ReadTextFile(file, TextEncoding::Gbk);
    if (!form) {
        document.pageShowsNothing();
        if (m_context.recordLeft)
            m_context.recordLeft();
        m_context.window.showError(ErrorReasons::pageUnreadable(QFileInfo(file).fileName()));
        return false;
    }
    m_context.page.setForm(*form);
    const EntryFields shown = EntryFields::shown(record, m_context.searchText);
    const int filling = document.pageShowsCurrent(shown);
    m_context.page.showRecordFields(shown, [this, serial = document.serial(), filling](
                                                const std::optional<EntryFields> &untouched) {
        // The answer can arrive after another document has been opened; the serial number then
        // differs and the answer is dropped. `filling` tells the document which filling of the
        // page the answer belongs to.
        if (untouched && m_context.document && m_context.document->serial() == serial)
            m_context.document->pageGivesBack(filling, *untouched);
    });
    // Showing the same record again, as Next does on the last one, leaves the row id unchanged and
    // reports nothing.
    if (document.pageRowId() != before && m_context.recordLeft)
        m_context.recordLeft();
    return true;
}

void RecordTransfer::showRecordAt(int position)
{
    EditorDocument &document = *m_context.document;
    document.moveTo(position);
    // Taken from the document after the move, so navigator and counter show the record that really
    // became current.
    const int value = document.position() + 1;
    m_context.window.setNavigator(1, document.count(), value);
    m_context.window.showCounter(value, document.count());
    if (m_context.window.isPreviewShown())
        m_preview.YULAN(document.position());
    LoadRecord();
}

void RecordTransfer::keepPageOn(int position, const EntryFields &untouched)
{
    EditorDocument &document = *m_context.document;
    document.moveTo(position);
    // The given texts are recorded as the untouched state, since no new filling takes place that
    // could report them.
    document.pageShowsCurrent(untouched);
    const int value = document.position() + 1;
    m_context.window.setNavigator(1, document.count(), value);
    m_context.window.showCounter(value, document.count());
}

void RecordTransfer::NavigatorChanged(int value, const CommandQueue::Done &done)
{
    if (!m_context.document) {
        done();
        return;
    }
    // Values below 1 become 1; ShanChu passes 0 after deleting the first record.
    const int target = value < 2 ? 1 : value;
    m_context.window.setNavigatorValue(target);
    // Navigator and counter show the target before the save has finished; the failure branch below
    // sets them back.
    m_context.window.showCounter(target, m_context.document->count());
    SaveRecord([this, target, done](bool written) {
        if (!m_context.document) {
            done();
            return;
        }
        EditorDocument &document = *m_context.document;
        if (!written) {
            // Stay on the record the page still shows.
            const int shown = document.pagePosition();
            // A page tied to no record gives no value to go back to, so the navigator then stays
            // on the target.
            if (shown >= 0) {
                m_context.window.setNavigatorValue(shown + 1);
                m_context.window.showCounter(shown + 1, document.count());
            }
            done();
            return;
        }
        // The value 7 shows position 6.
        showRecordAt(target - 1);
        done();
    });
}
