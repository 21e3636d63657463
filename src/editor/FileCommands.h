#pragma once

#include "CommandQueue.h"
#include "EditorDocument.h"
#include "outside/FileDialogs.h"

#include <memory>

struct EditorContext;
class RecordTransfer;

// The dictionary file commands: New, Open, Save As, opening the file named on the command
// line, and Close. A command switches to another file only once that file is open and holds
// a record; until then, and after any failure, the document open before stays usable.
class FileCommands
{
public:
    FileCommands(EditorContext &context, RecordTransfer &transfer);

    // The commands as the menus, the tool bar and the start panel give them.
    void New(const CommandQueue::Done &done);
    void OpenDictDialog(const CommandQueue::Done &done);
    void SaveAs(const CommandQueue::Done &done);
    void Close(const CommandQueue::Done &done);
    // The file named on the command line; a name that is no file does nothing.
    void OpenDictFile(const QString &path, const CommandQueue::Done &done);

    // A fresh copy of the empty template at `path`, opened.
    void NewDict(const QString &path, const CommandQueue::Done &done);
    // A copy of the open file at `path`, opened at the same record.
    void SaveDictAs(const QString &path, const CommandQueue::Done &done);

    // The overwrite panel's answer: "是" runs the command it was shown for, "否" nothing.
    void answerOverwrite(bool yes, const CommandQueue::Done &done);
    // A change of record or document: a Save As that waits for the overwrite panel is
    // dropped, with the panel.
    void dropWaitingSaveAs();

    // Writes the page back and closes the document, for the window's closing. `then(false)`
    // when the write failed and the document stays open.
    void closeDocument(std::function<void(bool closed)> then);

    QString overwritePath() const { return m_overwritePath; }

private:
    enum class Waiting { Nothing, New, SaveAs };

    bool busyFailure(const QString &reason);
    // The user dictionary folder (made when missing), with the dialog's title.
    FileDialogs::Place dictFolderPlace(const QString &title) const;
    void askOverwrite(Waiting command, const QString &path);
    void openPath(const QString &path, const CommandQueue::Done &done);
    // How a file that holds no record gets its first: one with no value (a file opened),
    // or the seed of a new file ("123" as its reading).
    enum class Seed { EmptyRecord, NewFileRecord };
    // Opens `path`, seeds it and makes it the open document, at the record with `rowid`
    // (the first when there is none such). `copyOf` is the open document when `path` is the
    // copy Save As has just made of it: its records may go over, the command states stay,
    // and the record its page shows is shown on, not filled in again. False after the
    // error panel.
    bool openAndSwitch(const QString &path, Seed seed, qint64 rowid, EditorDocument *copyOf = nullptr);
    // Copies the open document to `path` and opens the copy at the record the page shows
    // (openAndSwitch). False after the error panel.
    bool copyAndSwitch(const QString &path);
    // Copies the empty template to `path`; the reason it failed, or nothing.
    QString copyTemplate(const QString &path);
    std::unique_ptr<EditorDocument> openForEditing(const QString &path, EditorDocument *copyOf = nullptr);
    // Makes `document` the open document, showing the record at `position`.
    void switchTo(std::unique_ptr<EditorDocument> document, int position, EditorDocument *copyOf);
    void showClosed();

    EditorContext &m_context;
    RecordTransfer &m_transfer;
    Waiting m_waiting = Waiting::Nothing;
    QString m_overwritePath;
    int m_waitingDocument = 0;
};
