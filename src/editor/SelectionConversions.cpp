/*
 * Reads the page's selection, converts a copy of it with the character tables from the system
 * folder and has the page paste the result. Both commands share `convert` and differ only in the
 * direction. The work runs in the callback of fetchSelectedText, and `done` is called on each way
 * out.
 */
#include "SelectionConversions.h"

#include "EditorContext.h"
#include "EditorWindow.h"
#include "EntryPage.h"
#include "ErrorReasons.h"
#include "outside/ClipboardAccess.h"
#include "text/CharacterForms.h"

SelectionConversions::SelectionConversions(EditorContext &context)
    : m_context(context)
{
}

void SelectionConversions::ConvertSelectionToJapanese(const CommandQueue::Done &done)
{
    convert(true, done);
}

void SelectionConversions::ConvertSelectionToChinese(const CommandQueue::Done &done)
{
    convert(false, done);
}

void SelectionConversions::convert(bool toJapanese, const CommandQueue::Done &done)
{
    m_context.page.fetchSelectedText([this, toJapanese, done](const QString &selected) {
        if (selected.isEmpty()) {
            done();
            return;
        }
        QString error;
        const std::optional<CharacterTables> tables = CharacterTables::readStrict(m_context.sysFolder(), &error);
        if (!tables) {
            m_context.window.showError(ErrorReasons::characterTableUnreadable(error));
            done();
            return;
        }
        // The conversions change their argument in place, and `selected` is const.
        QString converted = selected;
        if (toJapanese)
            CtoJ(converted, *tables);
        else
            JtoC(converted, *tables);
        // Must come before the paste command, which takes its text from the clipboard.
        m_context.clipboard.setText(converted);
        // The page pastes once it has handled everything before; the selection is replaced.
        m_context.page.runEditCommand(HtmlPane::Paste);
        done();
    });
}
