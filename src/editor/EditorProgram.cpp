#include "EditorProgram.h"

#include "CommandLinePath.h"
#include "Editor.h"
#include "EditorWindow.h"
#include "HtmlEntryPage.h"
#include "HtmlPane.h"
#include "QtFileDialogs.h"
#include "install/InstallLayout.h"

#include <QTimer>

EditorProgram::EditorProgram(const QString &programFolder, std::unique_ptr<FileDialogs> dialogs)
    : m_programFolder(programFolder)
{
    // Pages load from the installation folder, the one above the editor's own.
    HtmlPane::setInstallationFolder(InstallLayout::installRootFrom(programFolder));
    m_window = std::make_unique<EditorWindow>(programFolder);
    m_dialogs = dialogs ? std::move(dialogs) : std::make_unique<QtFileDialogs>(m_window.get());
    m_page = std::make_unique<HtmlEntryPage>(m_window->entryPane());
    m_editor = std::make_unique<Editor>(*m_window, *m_page, *m_dialogs, programFolder);
    QObject::connect(m_window->entryPane(), &HtmlPane::linkClicked, m_editor.get(), &Editor::followLink);
}

EditorProgram::~EditorProgram()
{
    // The editor's commands refer to the window and the page: they go first.
    m_window->setCloseHandler({});
    m_editor.reset();
}

void EditorProgram::start(const QStringList &arguments)
{
    m_window->SelectNewSkin();
    m_window->attachSkin();
    // The entry page loads while the start-up goes on; what is written into it waits for it.
    m_page->navigate(m_programFolder + QLatin1String(InstallLayout::JapaneseEntryForm));
    m_editor->start();
    m_window->show();
    const QString path = CommandLinePath(arguments);
    QTimer::singleShot(1, m_editor.get(), [this, path] { m_editor->openCommandLine(path); });
}
