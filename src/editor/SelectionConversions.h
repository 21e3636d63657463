#pragma once

#include "CommandQueue.h"

struct EditorContext;

// The two conversions of the text selected on the entry page, between Chinese and Japanese
// character forms: the converted text goes onto the clipboard and is pasted over the
// selection, so it stays on the clipboard afterwards. Both character tables are read before
// anything is touched: when one cannot be read, the error panel names it and the clipboard
// and the selection stay as they were. Nothing selected: nothing happens.
class SelectionConversions
{
public:
    explicit SelectionConversions(EditorContext &context);

    void ConvertSelectionToJapanese(const CommandQueue::Done &done);
    void ConvertSelectionToChinese(const CommandQueue::Done &done);

private:
    void convert(bool toJapanese, const CommandQueue::Done &done);

    EditorContext &m_context;
};
