#pragma once

#include <QString>

// One entry of the launcher's menu, as the setup information file gives it.
struct SetupItem {
    QString name; // the caption of the entry's button
    QString file; // what the button runs: a file below the program folder, or a command word
    QString tip;  // the status line's text while the mouse is over the button, lines ending in LF
};
