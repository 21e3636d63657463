#pragma once

#include <QList>
#include <QRect>

class QWidget;

// Where the other main windows of `window`'s program (the same window class, in this
// process or another) stand on the screen, in logical pixels, frames included: the shown
// ones, not their dialogs. Only an X11 display tells; elsewhere the list is empty.
QList<QRect> OtherWindowsOfProgram(QWidget &window);
