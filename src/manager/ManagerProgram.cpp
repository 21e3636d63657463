/*
 * Builds the folders, the window and the commands, and ties them together with signals. A click or
 * a panel's answer leaves the window as a signal, is turned into one command call here, and the
 * command changes the window through ManagerView. The constructors only build and connect; start()
 * then fills and shows the window.
 */
#include "ManagerProgram.h"

#include "DesktopUrlOpener.h"
#include "DetachedProgramStarter.h"
#include "ManagerWindow.h"
#include "QtFileDialogs.h"
#include "QtMessageBoxes.h"
#include "WindowToFront.h"

#include <QDir>

// The message boxes and file dialogs take the window as their parent, so it must exist before this
// is built.
struct ManagerProgram::RealOutside
{
    explicit RealOutside(QWidget *window) : boxes(window), dialogs(window) {}

    QtMessageBoxes boxes;
    QtFileDialogs dialogs;
    DetachedProgramStarter starter;
    DesktopUrlOpener urls;
};

// The commands keep references into m_real, so they are made after it. The members' order also
// matters at the end: the commands are destroyed first, then the outside objects, then the window.
ManagerProgram::ManagerProgram(const QString &programFolder)
    : m_folders(ManagerFolders::fromProgramFolder(programFolder))
    , m_window(std::make_unique<ManagerWindow>(m_folders))
    , m_real(std::make_unique<RealOutside>(m_window.get()))
{
    m_commands = std::make_unique<ManagerCommands>(
        *m_window, ManagerCommands::Outside{m_real->boxes, m_real->dialogs, m_real->starter, m_real->urls},
        m_folders);
    connectWindow();
}

// m_real stays null here; the caller owns the objects behind `outside` and must keep them alive as
// long as this program.
ManagerProgram::ManagerProgram(const QString &programFolder, const ManagerCommands::Outside &outside)
    : m_folders(ManagerFolders::fromProgramFolder(programFolder))
    , m_window(std::make_unique<ManagerWindow>(m_folders))
    , m_commands(std::make_unique<ManagerCommands>(*m_window, outside, m_folders))
{
    connectWindow();
}

// Defined here because the header only declares the window and RealOutside, and unique_ptr needs
// the whole types to delete them.
ManagerProgram::~ManagerProgram() = default;

// Call it after m_commands is set: the lambdas capture the bare pointer, which is not looked up
// again.
void ManagerProgram::connectWindow()
{
    ManagerCommands *commands = m_commands.get();
    QObject::connect(m_window.get(), &ManagerWindow::buttonClicked, m_window.get(),
                     [commands](ManagerWindow::Button button) {
                         switch (button) {
                         case ManagerWindow::Button::Import: return commands->importFile();
                         case ManagerWindow::Button::Export: return commands->exportFile();
                         case ManagerWindow::Button::Delete: return commands->askDelete();
                         case ManagerWindow::Button::Edit: return commands->edit();
                         case ManagerWindow::Button::Help: return commands->help();
                         case ManagerWindow::Button::Exit: return; // the window closes itself
                         }
                     });
    QObject::connect(m_window.get(), &ManagerWindow::panelAnswered, m_window.get(),
                     [commands](ManagerView::Panel panel, bool yes) {
                         switch (panel) {
                         case ManagerView::Panel::ImportOverwrite: return commands->answerImport(yes);
                         case ManagerView::Panel::ExportOverwrite: return commands->answerExport(yes);
                         case ManagerView::Panel::Delete: return commands->answerDelete(yes);
                         }
                     });
    // A double-click takes the same way as the edit button, which reads the selected name itself.
    QObject::connect(m_window.get(), &ManagerWindow::nameActivated, m_window.get(),
                     [commands] { commands->edit(); });
}

void ManagerProgram::start()
{
    // Selecting comes first, because attachSkin applies the skin stored by this call.
    m_window->SelectNewSkin();
    m_window->attachSkin();
    // A missing dictionary folder is made, so the first import has a place to go.
    QDir().mkpath(m_folders.dict);
    m_commands->refreshList();
    // Shown with the keyboard, also where no window manager would give it.
    BringWindowToFront(*m_window);
}
