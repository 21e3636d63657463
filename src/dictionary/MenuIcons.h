#pragma once

#include <QIcon>
#include <QList>

// The 11 pictures of the popup menus, 16 by 16, by the index the menu table gives:
// 0 drill, 1 main window, 2 editor, 3 manager, 4 read aloud, 5 cut, 6 copy, 7 paste,
// 8 save, 9 print, 10 help. Taken from the desktop's icon theme, else the widget style or a
// drawn character: none is left without a picture.
QList<QIcon> MenuIcons();
