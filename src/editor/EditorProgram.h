#pragma once

#include "outside/FileDialogs.h"

#include <QString>
#include <QStringList>
#include <memory>

class Editor;
class EditorWindow;
class HtmlEntryPage;

// The editor program: its window with the entry page, the commands, and the start-up in
// order (skin, bars, entry page, closed-document state, key hook, then the file named on the
// command line once the window shows).
class EditorProgram
{
public:
    // `programFolder` ends in "/"; without `dialogs` the program uses the Qt file dialogs.
    explicit EditorProgram(const QString &programFolder, std::unique_ptr<FileDialogs> dialogs = {});
    ~EditorProgram();

    // Shows the window; `arguments` are the program's command line, program first.
    void start(const QStringList &arguments);

    EditorWindow *window() const { return m_window.get(); }
    Editor *editor() const { return m_editor.get(); }
    HtmlEntryPage *page() const { return m_page.get(); }

private:
    QString m_programFolder;
    std::unique_ptr<EditorWindow> m_window;
    std::unique_ptr<FileDialogs> m_dialogs;
    std::unique_ptr<HtmlEntryPage> m_page;
    std::unique_ptr<Editor> m_editor;
};
