#pragma once

#include <QString>

class MachineRestart;
class MessageBoxes;
class ProgramStarter;
class UrlOpener;

// Carries out a menu entry: starts its program or opens its file, or runs its command word
// (restart the computer after a question; register or unregister the edition's key).
class EntryRunner
{
public:
    EntryRunner(const QString &appFolder, const QString &programTitle, MessageBoxes &boxes,
                ProgramStarter &programs, UrlOpener &urls, MachineRestart &restart);

    // `editionCode` decides the key of "Reg" and "UnReg".
    void RunEntry(const QString &file, const QString &editionCode);

    // Asks first; true when the system accepted the restart.
    bool RestartComputer();

private:
    QString m_appFolder;
    QString m_title;
    MessageBoxes &m_boxes;
    ProgramStarter &m_programs;
    UrlOpener &m_urls;
    MachineRestart &m_restart;
};
