#pragma once

#include "pages/ConfirmationTokens.h"

#include <QString>

class FileDialogs;
class PageFrame;
class PaneHost;

// Saves the text of the main pane's page into a text file the user chooses. A file that
// exists is overwritten only after the user confirms; the confirmation's OK link carries a
// one-time token for the chosen path, never the path itself, so no link written into a
// page can make the program overwrite a file.
class PageSaver
{
public:
    PageSaver(PaneHost &panes, PageFrame &frame, FileDialogs &dialogs);

    // Asks for the file name ("BAOCUN").
    void save();
    // The confirmation's OK command ("BAOCUN-" and the token).
    void saveConfirmed(const QString &token);

    static QString overwriteCommandPrefix() { return QStringLiteral("BAOCUN-"); }
    static QString failureText() { return QStringLiteral("保存任务已经被您取消，或者遇到了错误。"); }

private:
    void writePageTo(const QString &path);
    void showFailure();

    PaneHost &m_panes;
    PageFrame &m_frame;
    FileDialogs &m_dialogs;
    ConfirmationTokens m_tokens;
};
