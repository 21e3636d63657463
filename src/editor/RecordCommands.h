#pragma once

#include "CommandQueue.h"

struct EditorContext;
class RecordTransfer;

// The record commands of the open document: moving, adding, deleting, the entry direction
// and the edit commands of the entry page.
class RecordCommands
{
public:
    enum class Move { Previous, Next, First, Last };

    RecordCommands(EditorContext &context, RecordTransfer &transfer);

    void move(Move move, const CommandQueue::Done &done);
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
