/*
 * Moves between records, searches, adds, deletes and flips the entry direction, mostly by setting
 * the navigator and letting RecordTransfer save the page and show the target. Navigator values
 * count from 1 and document positions from 0, hence the +1 and -1 throughout. Page reads and saves
 * answer through callbacks, which take the document from the context again because it may have
 * been closed meanwhile. Each path ends in `done`, called here or handed on to the transfer.
 */
#include "RecordCommands.h"

#include "EditorContext.h"
#include "EditorWindow.h"
#include "EntryPage.h"
#include "ErrorReasons.h"
#include "HScroll.h"
#include "RecordTransfer.h"
#include "text/StoreForm.h"
#include "text/TextFiles.h"

#include <QFileInfo>

RecordCommands::RecordCommands(EditorContext &context, RecordTransfer &transfer)
    : m_context(context)
    , m_transfer(transfer)
{
}

void RecordCommands::move(Move move, const CommandQueue::Done &done)
{
    if (!m_context.document) {
        done();
        return;
    }
    const HScroll *navigator = m_context.window.navigator();
    int target = navigator->value();
    switch (move) {
    case Move::Previous: target = navigator->value() - 1; break;
    case Move::Next: target = navigator->value() + 1; break;
    case Move::First: target = navigator->min(); break;
    case Move::Last: target = navigator->max(); break;
    }
    // The navigator keeps its value within its range: at either end the record stays, and
    // is written back and shown again.
    m_context.window.setNavigatorValue(target);
    // The value is read back instead of passing `target`: on the last of 8 records Next asks for
    // 9, and the navigator stays at 8.
    m_transfer.NavigatorChanged(navigator->value(), done);
}

void RecordCommands::SearchForward(const CommandQueue::Done &done)
{
    if (!m_context.document) {
        done();
        return;
    }
    m_context.page.fetchFields([this, done](const std::optional<EntryFields> &fields) {
        EditorDocument *document = m_context.document.get();
        // An unanswered page and an empty search field both end the search without a message.
        if (!document || !fields || fields->search().isEmpty()) {
            done();
            return;
        }
        // Kept in the context because LoadRecord fills the search field of the next record from
        // it.
        m_context.searchText = fields->search();
        m_context.window.setBusy(true);
        // The search starts from the record on the page, which can differ from the current one
        // after the preview has moved the document. The current position serves only when the page
        // is tied to no record.
        const int shown = document->pagePosition();
        const int start = shown >= 0 ? shown : document->position();
        const int found = document->searchForward(start, StoreForm(m_context.searchText));
        // Shown through the navigator, which writes the page into the record it came from.
        const int target = (found >= 0 ? found : start) + 1;
        // With the start at position 4, a match at 9 gives the value 10. No match gives 5, so the
        // starting record is saved and shown again.
        m_context.window.setNavigatorValue(target);
        m_transfer.NavigatorChanged(target, [this, done] {
            m_context.window.setBusy(false);
            done();
        });
    });
}

void RecordCommands::Tianjia(const CommandQueue::Done &done)
{
    if (!m_context.document) {
        done();
        return;
    }
    // Written back before the record is added, so a failed write adds nothing.
    m_transfer.SaveRecord([this, done](bool written) {
        EditorDocument *document = m_context.document.get();
        if (!written || !document) {
            done();
            return;
        }
        if (!document->addRecord()) {
            m_context.window.showError(ErrorReasons::changeFailed(*document));
            done();
            return;
        }
        // The new record is the last one, so with 6 records after the adding it is shown from
        // position 5.
        m_transfer.showRecordAt(document->count() - 1);
        // ShanChu turns the navigator off when one record is left; adding a record makes it usable
        // again.
        m_context.window.setNavigatorEnabled(true);
        done();
    });
}

void RecordCommands::ShanChu(const CommandQueue::Done &done)
{
    EditorDocument *document = m_context.document.get();
    if (!document || document->count() <= 1) {
        done();
        return;
    }
    // Taken before the deletion, while the position still belongs to the record being deleted.
    const int value = document->position() + 1;
    if (!document->deleteCurrent()) {
        m_context.window.showError(ErrorReasons::changeFailed(*document));
        done();
        return;
    }
    // The range shrinks with the file. Deleting position 2 of 5 gives the range 1 to 4 and the
    // value 2, which is position 1. Deleting the first record gives 0, which NavigatorChanged
    // raises to 1, so the new first record is shown.
    m_context.window.setNavigator(1, document->count(), value - 1);
    m_transfer.NavigatorChanged(value - 1, [this, done] {
        if (m_context.document && m_context.document->count() == 1)
            m_context.window.setNavigatorEnabled(false);
        done();
    });
}

void RecordCommands::switchDirection(bool chineseToJapanese, const CommandQueue::Done &done)
{
    if (!m_context.document) {
        done();
        return;
    }
    m_context.page.fetchFields([this, chineseToJapanese, done](const std::optional<EntryFields> &fields) {
        EditorDocument *document = m_context.document.get();
        if (!document) {
            done();
            return;
        }
        // The marks flipped with the click: on failure they show the record's direction again.
        auto fail = [this, document, done](const QString &reason) {
            // The record still holds its old direction here, since `fail` runs only before or
            // instead of a successful setDirection.
            m_context.window.setDirectionMarks(document->current().hanri);
            m_context.window.showError(reason);
            done();
        };
        if (!fields) {
            fail(ErrorReasons::pageUnanswered());
            return;
        }
        m_context.searchText = fields->search();
        // Only the direction is written; the texts reach the record at the next write-back.
        if (document->pagePosition() >= 0 && document->position() != document->pagePosition())
            document->moveTo(document->pagePosition());
        // This changes the current record, so the move above must come first: YULAN can have made
        // another record current than the one on the page.
        if (!document->setDirection(chineseToJapanese)) {
            fail(ErrorReasons::changeFailed(*document));
            return;
        }
        m_context.window.setDirectionMarks(chineseToJapanese);
        const QString file = m_context.pageFile(chineseToJapanese);
        const std::optional<QString> form = ReadTextFile(file, TextEncoding::Gbk);
        if (!form) {
            m_context.window.showError(ErrorReasons::pageUnreadable(QFileInfo(file).fileName()));
            done();
            return;
        }
        m_context.page.setForm(*form);
        // The texts read before the switch go into the new form, so typing not yet written back
        // survives. It has to follow setForm, which replaces the page's body. Unlike
        // showRecordFields, setFields does not report the texts back as untouched, which they may
        // not be.
        m_context.page.setFields(*fields);
        done();
    });
}
