#pragma once

#include <QString>

class CommandBar;
class CommandHost;
class MenuTargets;

// What the command window does at start-up once its menus are built: the check marks from
// the settings, the header's search mode, the quick-match timer, the mini window, the
// capture exchange file and the capture program as the settings ask, and the four bars'
// own buttons disabled. `windowsFamily` is "A" or "B" (screen capture only on "B").
void LoadCommandSettings(CommandHost &host, CommandBar &bar, MenuTargets &targets,
                         const QString &windowsFamily);
