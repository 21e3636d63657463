#pragma once

#include "CommandQueue.h"

#include <functional>

struct EditorContext;

// Moving the open document's records on and off the entry page.
class RecordTransfer
{
public:
    explicit RecordTransfer(EditorContext &context);

    // Reads the page and writes it into the record it was filled from. `then(true)` once
    // written (or when there was nothing to write); `then(false)` after the error panel has
    // said why: the record is as it was and the typing stays on the page.
    void SaveRecord(std::function<void(bool written)> then);
    // Shows the current record on the page file of its direction. False after the error
    // panel: the page is then tied to no record, so it is never written anywhere.
    bool LoadRecord();
    // The navigator moved to `value` (the user's move, or a command's): the page is written
    // into the record it came from, then the record `value` is shown. When the write fails
    // the navigator goes back to the record still shown.
    void NavigatorChanged(int value, const CommandQueue::Done &done);
    // Makes the record at `position` current and shows it, with the navigator and counter.
    void showRecordAt(int position);

private:
    EditorContext &m_context;
};
