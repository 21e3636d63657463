/*
 * Switches between the two views by setting the marks, the preview's visibility and the edit
 * commands together.
 */
#include "ViewCommands.h"

#include "EditorContext.h"
#include "EditorWindow.h"
#include "RecordPreview.h"
#include "RecordTransfer.h"

ViewCommands::ViewCommands(EditorContext &context, RecordTransfer &transfer, RecordPreview &preview)
    : m_context(context)
    , m_transfer(transfer)
    , m_preview(preview)
{
}

void ViewCommands::EditView()
{
    m_context.window.setViewMarks(false);
    m_context.window.setPreviewShown(false);
    // Without a document the edit commands stay as they are.
    if (m_context.document)
        m_context.window.setEditCommandsEnabled(true);
}

void ViewCommands::PreviewView(const CommandQueue::Done &done)
{
    // The save may finish later, so the lambda keeps its own copy of `done` and looks the document
    // up only then; both ways out call `done`.
    m_transfer.SaveRecord([this, done](bool written) {
        EditorDocument *document = m_context.document.get();
        if (!written || !document) {
            // The click flipped a mark: the marks show the view that stays.
            m_context.window.setViewMarks(m_context.window.isPreviewShown());
            done();
            return;
        }
        m_context.window.setViewMarks(true);
        // A negative page position falls back to the document's position.
        const int shown = document->pagePosition();
        m_preview.YULAN(shown >= 0 ? shown : document->position());
        m_context.window.setPreviewShown(true);
        m_context.window.setEditCommandsEnabled(false);
        done();
    });
}
