#pragma once

#include "ButtonStyle.h"

#include <QString>
#include <vector>

class CommandBar;

// The dictionary program's popup menus: the buttons of the bars EDIT, JIANSUO, MAIN and
// SERVER in the order they are created, and which EDIT items fit where the user clicked.
namespace MenuTable {

struct Row {
    const char *key;
    int icon; // index into the menu pictures, -1 for none
    const char *caption;
    ButtonStyle style;
};

const std::vector<Row> &buttons();

// The four bars, in the order they are built.
const std::vector<QString> &barKeys();

// Adds every button of the table to `bar` and builds the four bars.
void build(CommandBar &bar);

// Where the EDIT bar pops up.
enum class EditPlace { InputBox, EntryPage, HelpPage };

// Whether the EDIT item `key` is shown at `place`.
bool editItemShown(const QString &key, EditPlace place);

// Sets the visibility of every EDIT item for `place`.
void showEditItemsFor(CommandBar &bar, EditPlace place);

// Search-mode option items with the value of the setting "JSMS" and the header caption.
struct SearchMode {
    const char *key;
    const char *jsms;
    const char *caption;
};
const std::vector<SearchMode> &searchModes();

} // namespace MenuTable
