#pragma once

#include "pages/ConfirmationTokens.h"

#include <QString>

class Database;
class FileDialogs;
class Notebook;
class NotebookConnection;
class PageFrame;

// Export of the notebook to a `*.NWB` file (a whole copy of the notebook database) and import
// of such a file, key by key, into the notebook.
//
// The path chosen in the save dialog never travels in a link: when the file exists, the
// confirmation page's OK link carries a one-time token, and the path stays here. The notebook
// is copied with SQLite's backup API into a temporary file renamed into place, and never onto
// its own file. An imported file is opened read-only with the defensive settings of every
// outside file.
class NotebookTransfer
{
public:
    // `connection` is the one `notebook` works on.
    NotebookTransfer(PageFrame &frame, FileDialogs &dialogs, Notebook &notebook, NotebookConnection &connection);

    // "DAOCHUSHENGCIBEN": asks for a file and exports, or asks before overwriting.
    void exportNotebook();
    // "DAOCHUSHENGCIBEN-" followed by the token of the confirmation page.
    void exportConfirmed(const QString &token);
    // "DAORUSHENGCIBEN": asks for a file and imports its keys.
    void importNotebook();

    // The OK command of the overwrite confirmation, for a token.
    static QString confirmCommand(const QString &token);
    // The texts of a cancelled or failed export and import.
    static QString exportFailureText();
    // An export that failed because the disk is full says so.
    static QString diskFullText();
    static QString importFailureText();

private:
    // False for a failure still to be reported; a refusal or full disk has said so itself.
    bool exportTo(const QString &path);
    void showExportFailure();
    void showImportFailure();

    PageFrame &m_frame;
    FileDialogs &m_dialogs;
    Notebook &m_notebook;
    NotebookConnection &m_connection;
    ConfirmationTokens m_tokens;
};
