#pragma once

// How a keyed menu button behaves; the numbers are the ones of the menu tables.
enum class ButtonStyle : int {
    Item = 0,      // a plain command
    Separator = 1, // a rule between groups
    Check = 4,     // a mark that flips at each click
    Option = 5,    // one of a group of which exactly one is marked
};
