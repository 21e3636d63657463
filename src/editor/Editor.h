#pragma once

#include "CommandQueue.h"
#include "EditorContext.h"
#include "EditorWindow.h"
#include "FileCommands.h"
#include "RecordCommands.h"
#include "RecordTransfer.h"

#include <QObject>

class EntryPage;
class FileDialogs;

// The editor's commands on its window: every menu and tool-bar key, the start panel, the
// panels' answers, the entry page's links, the record navigator and the closing of the
// window arrive here and run one at a time, in the order they came.
class Editor : public QObject
{
    Q_OBJECT
public:
    Editor(EditorWindow &window, EntryPage &page, FileDialogs &dialogs, const QString &programFolder,
           QObject *parent = nullptr);

    // The start-up's last steps: the closed-document state, the edit view's marks, the key hook.
    void start();
    // Opens the file named on the command line (after the window is shown).
    void openCommandLine(const QString &path);
    // A link of the entry page, its href as written ("|TIANJIA").
    void followLink(const QString &href);

    CommandQueue &queue() { return m_queue; }
    const EditorContext &context() const { return m_context; }
    EditorDocument *document() const { return m_context.document.get(); }
    FileCommands &files() { return m_files; }

private:
    void dispatch(const QString &key);
    void run(const QString &key, const CommandQueue::Done &done);
    void showDeletePanel();
    void answerPanel(EditorWindow::Panel panel, int button, const CommandQueue::Done &done);
    void closeWindow(const CommandQueue::Done &done);
    void recordLeft();

    EditorContext m_context;
    CommandQueue m_queue;
    RecordTransfer m_transfer;
    RecordCommands m_records;
    FileCommands m_files;
    // The record the delete panel asks about.
    int m_deleteDocument = 0;
    qint64 m_deleteRecord = -1;
    // The window's closing stopped because the page could not be written; closing again
    // while the error panel says so leaves without it.
    bool m_closeRefused = false;
};
