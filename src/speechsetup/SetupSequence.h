#pragma once

#include <QString>

class MessageBoxes;
class StepRunner;

// The speech setup's whole run: reads `lang.ini` from the program folder and runs the steps
// its section "SETUP" names (SPCH, SOUND, OTHER, LANG), strictly one after another, each
// only once the one before has ended.
//
// A step runs only when its value names an executable regular file inside the program
// folder; the others are refused. Steps that were refused or could not be started are
// named together in one box at the end. So is a voice check that found another one open and
// brought it forward: it has looked for no voice, and the user is told to look there.
class SetupSequence
{
public:
    // `programFolder` ends in the separator; `title` is the title of the boxes.
    SetupSequence(const QString &programFolder, StepRunner &runner, MessageBoxes &boxes,
                  const QString &title);

    // 0 when `lang.ini` was read and every step that was asked for ran and ended with 0 (for
    // the voice check: found a Japanese voice); 1 otherwise.
    int run();

private:
    QString m_folder;
    StepRunner &m_runner;
    MessageBoxes &m_boxes;
    QString m_title;
};
