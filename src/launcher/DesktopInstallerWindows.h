#pragma once

#include "InstallerWindows.h"

#include <memory>

// The installer windows of this desktop: on X11 the display's windows; elsewhere (Wayland,
// no display) none are ever found, so nothing is moved.
std::unique_ptr<InstallerWindows> DesktopInstallerWindows();
