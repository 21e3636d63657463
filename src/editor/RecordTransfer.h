#pragma once

#include "CommandQueue.h"
#include "EntryFields.h"

#include <functional>

struct EditorContext;
class RecordPreview;

// Moving the open document's records on and off the entry page (and onto the preview page
// while it shows).
class RecordTransfer
{
public:
    RecordTransfer(EditorContext &context, RecordPreview &preview);

    // Reads the page and writes it into the record it was filled from when the user changed
    // it. `then(true)` once written (or when there was nothing to write); `then(false)` after
    // the error panel has said why: the record is as it was and the typing stays on the page.
    void SaveRecord(std::function<void(bool written)> then);
    // Shows the current record on the page file of its direction. False after the error
    // panel: the page is then tied to no record, so it is never written anywhere.
    bool LoadRecord();
    // The navigator moved to `value` (the user's move, or a command's): the page is written
    // into the record it came from, then the record `value` is shown. When the write fails
    // the navigator goes back to the record still shown.
    void NavigatorChanged(int value, const CommandQueue::Done &done);
    // Makes the record at `position` current and shows it, with the navigator and counter,
    // and on the preview page while that shows.
    void showRecordAt(int position);
    // The page (and the preview) already show the record at `position` as it is: it becomes
    // current and the page is tied to it, without filling the page again; `untouched` is
    // what the page gave back for the record before the user changed anything.
    void keepPageOn(int position, const EntryFields &untouched);

private:
    EditorContext &m_context;
    RecordPreview &m_preview;
};
