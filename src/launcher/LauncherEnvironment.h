#pragma once

#include "RepeatTimer.h"

#include <QLocale>
#include <QString>
#include <functional>

class ClickSound;
class FontCache;
class InstallerWindows;
class MachineRestart;
class MessageBoxes;
class ProgramStarter;
class UrlOpener;

// Everything the launcher's window reaches outside itself; the program gives the real
// things, tests give fakes and temporary folders.
struct LauncherEnvironment {
    QString appFolder;    // the installation (the disc), ending in "/"
    QString fontsFolder;  // where the symbol font goes
    QLocale locale;       // chooses the setup information file and the title
    QString programTitle; // the title of the launcher's own boxes

    MessageBoxes *boxes = nullptr;
    ProgramStarter *programs = nullptr;
    UrlOpener *urls = nullptr;
    MachineRestart *restart = nullptr;
    ClickSound *click = nullptr;
    FontCache *fontCache = nullptr;
    InstallerWindows *installerWindows = nullptr;

    // The installer watch's timer and clock; empty: real ones.
    RepeatTimerFactory timers;
    std::function<qint64()> clock;
};
