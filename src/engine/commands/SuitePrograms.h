#pragma once

#include <QString>

class PageFrame;
class ProgramStarter;

// Starts the other programs of the suite from their folders below the dictionary program's
// folder, with no arguments; nothing waits for them. A program that cannot be started (not
// installed yet, for one) is named on a message page.
class SuitePrograms
{
public:
    enum Program { Editor, Manager, Drill };

    SuitePrograms(PageFrame &frame, ProgramStarter &starter, const QString &appFolder);

    // True when the program was started.
    bool start(Program program);

    // The program's executable below `appFolder` (which ends in "/").
    static QString programPath(const QString &appFolder, Program program);
    static QString failureText(Program program);

private:
    PageFrame &m_frame;
    ProgramStarter &m_starter;
    QString m_appFolder;
};
