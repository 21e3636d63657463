#pragma once

#include <QString>

// Which family of window systems the program runs on: "B" where the mini window can follow
// the pointer and screen capture is offered (an X11 session), "A" elsewhere.
QString windowsFamilyFor(const QString &platformName);

// The family of the running session (the GUI platform plug-in's name).
QString GetWindowsFamily();
