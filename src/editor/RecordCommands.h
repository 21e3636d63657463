#pragma once

#include "CommandQueue.h"

struct EditorContext;
class RecordTransfer;

// The record commands of the open document: moving, searching, adding, deleting and the
// entry direction.
class RecordCommands
{
public:
    enum class Move { Previous, Next, First, Last };

    RecordCommands(EditorContext &context, RecordTransfer &transfer);

    void move(Move move, const CommandQueue::Done &done);
    // Looks for the search text (T10) in the records after the one shown and shows the first
    // that holds it; the page is written back first. Nothing is found: the record stays, and
    // is shown again. An empty search text does nothing.
    void SearchForward(const CommandQueue::Done &done);
    // Adds an empty record at the end and shows it; the page is written back first.
    void Tianjia(const CommandQueue::Done &done);
    // Deletes the current record (never the file's last one) and shows the one before it;
    // the page, which shows the deleted record, is not written.
    void ShanChu(const CommandQueue::Done &done);
    // Makes the current record Japanese-to-Chinese (false) or Chinese-to-Japanese (true):
    // only `hanri` is written; the page file of that direction takes over the ten texts.
    void switchDirection(bool chineseToJapanese, const CommandQueue::Done &done);

private:
    EditorContext &m_context;
    RecordTransfer &m_transfer;
};
