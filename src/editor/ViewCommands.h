#pragma once

#include "CommandQueue.h"

struct EditorContext;
class RecordPreview;
class RecordTransfer;

// The edit view (the entry page) and the preview view (the current record as the dictionary
// program shows it, over the entry page, with the commands that edit switched off).
class ViewCommands
{
public:
    ViewCommands(EditorContext &context, RecordTransfer &transfer, RecordPreview &preview);

    // Uncovers the entry page as it was: nothing is written or reloaded.
    void EditView();
    // Writes the page into its record first, then shows that record's preview. When the
    // write fails the edit view stays, with the error panel saying why.
    void PreviewView(const CommandQueue::Done &done);

private:
    EditorContext &m_context;
    RecordTransfer &m_transfer;
    RecordPreview &m_preview;
};
