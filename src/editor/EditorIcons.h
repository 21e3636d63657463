#pragma once

#include <QIcon>
#include <QList>

// The editor's 14 button pictures, addressed by the buttons' icon index: 0 help, 1 new
// dictionary, 2 open dictionary, 3 cut, 4 copy, 5 paste, 6 undo, 7 redo, 8 add record,
// 9 delete record, 10 edit view, 11 preview view, 12 Japanese-to-Chinese entry,
// 13 Chinese-to-Japanese entry. Needs the application object.
QList<QIcon> EditorIcons();
