#pragma once

#include "ManagerCommands.h"
#include "ManagerFolders.h"

#include <QString>
#include <memory>

class ManagerWindow;

// The manager program: its window wired to its commands, and the start-up in order (skin,
// the list of the dictionary folder, the window shown). The outside effects are the real
// ones, or the ones given (tests).
class ManagerProgram
{
public:
    // `programFolder` is the manager's own folder (Shelvar/).
    explicit ManagerProgram(const QString &programFolder);
    ManagerProgram(const QString &programFolder, const ManagerCommands::Outside &outside);
    ~ManagerProgram();

    void start();

    ManagerWindow &window() const { return *m_window; }
    const ManagerFolders &folders() const { return m_folders; }

private:
    struct RealOutside;

    void connectWindow();

    ManagerFolders m_folders;
    std::unique_ptr<ManagerWindow> m_window;
    std::unique_ptr<RealOutside> m_real;
    std::unique_ptr<ManagerCommands> m_commands;
};
