/*
 * Makes the asked record current and renders it from the document, not from the entry page, so
 * typing not yet written back does not appear in the preview.
 */
#include "RecordPreview.h"

#include "EditorContext.h"
#include "PreviewPage.h"
#include "PreviewRendering.h"

RecordPreview::RecordPreview(EditorContext &context)
    : m_context(context)
{
}

void RecordPreview::YULAN(int position)
{
    EditorDocument *document = m_context.document.get();
    if (!document)
        return;
    if (!document->moveTo(position)) {
        m_context.preview.showEntry(PreviewEditLink()); // no such record: nothing to show
        return;
    }
    m_context.preview.showEntry(RenderPreview(document->current(), m_context.sysFolder()));
}
