#pragma once

#include "ButtonStyle.h"

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <vector>

class CommandBar;

// The editor's command set: every button of the menu bar ("MENU:...") and of the tool bar
// ("TOOLBAR:..."), in the order they are made, and the commands that need an open file.
namespace EditorButtons {

struct Row {
    const char *key;
    int icon; // index into EditorIcons(); -1 none
    const char *caption;
    ButtonStyle style;
    QKeySequence shortcut;
};

const std::vector<Row> &rows();

// Adds every button to `bar`, in order.
void addTo(CommandBar &bar);

// The 31 commands that need an open dictionary file, in the order they are switched.
const QStringList &fileDependent();

} // namespace EditorButtons
