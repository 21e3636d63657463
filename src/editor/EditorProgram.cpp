#include "EditorProgram.h"

#include "CommandLinePath.h"
#include "DesktopUrlOpener.h"
#include "Editor.h"
#include "EditorWindow.h"
#include "ErrorReasons.h"
#include "HtmlEntryPage.h"
#include "HtmlPane.h"
#include "HtmlPreviewPage.h"
#include "QtClipboardAccess.h"
#include "QtFileDialogs.h"
#include "WindowToFront.h"
#include "dictfile/DictionaryFileLock.h"
#include "install/InstallLayout.h"

#include <QTimer>

using namespace InstallLayout;

EditorProgram::EditorProgram(const QString &programFolder, std::unique_ptr<FileDialogs> dialogs,
                             std::unique_ptr<UrlOpener> urls)
    : m_programFolder(programFolder)
{
    // Pages load from the installation folder, the one above the editor's own.
    HtmlPane::setInstallationFolder(installRootFrom(programFolder));
    m_window = std::make_unique<EditorWindow>(programFolder);
    m_dialogs = dialogs ? std::move(dialogs) : std::make_unique<QtFileDialogs>(m_window.get());
    m_urls = urls ? std::move(urls) : std::make_unique<DesktopUrlOpener>();
    m_clipboard = std::make_unique<QtClipboardAccess>();
    m_page = std::make_unique<HtmlEntryPage>(m_window->entryPane());
    m_preview = std::make_unique<HtmlPreviewPage>(m_window->previewPane());
    m_editor = std::make_unique<Editor>(*m_window, *m_page, *m_preview,
                                        EditorOutside{*m_dialogs, *m_urls, *m_clipboard}, programFolder);
    QObject::connect(m_window->entryPane(), &HtmlPane::linkClicked, m_editor.get(), &Editor::followLink);
    QObject::connect(m_window->previewPane(), &HtmlPane::linkClicked, m_editor.get(), &Editor::followPreviewLink);
}

EditorProgram::~EditorProgram()
{
    // The editor's commands refer to the window and the pages: they go first.
    m_window->setCloseHandler({});
    m_editor.reset();
}

void EditorProgram::start(const QStringList &arguments)
{
    m_window->SelectNewSkin();
    m_window->attachSkin();
    // Both pages load while the start-up goes on; what is written into them waits for them.
    // Every record is shown on this page: without it (missing, or no regular file) the editor
    // shows nothing, and says why.
    if (!m_page->navigate(m_programFolder + QLatin1String(JapaneseEntryForm)))
        m_window->showError(ErrorReasons::pageUnreadable(QLatin1String(JapaneseEntryForm)));
    m_preview->navigate(subFolder(installRootFrom(m_programFolder), UiFolder) + QLatin1String(InstallLayout::EntryPage));
    m_editor->start();
    const QString path = CommandLinePath(arguments);
    // Another editor has the file open: this one will say so, beside that one rather than
    // over it.
    m_window->setOpensBesideAnother(!path.isEmpty()
                                    && DictionaryFileLock::probe(path) == DictionaryFileLock::Usage::InUse);
    // Shown with the keyboard, also where no window manager would give it.
    BringWindowToFront(*m_window);
    QTimer::singleShot(1, m_editor.get(), [this, path] { m_editor->openCommandLine(path); });
}
