#pragma once

#include "SkinConfiguration.h"

class QWidget;

// Applies a skin to a window and to the program's menus. The caption and border stay the window
// manager's own, so moving, resizing and closing always work; what a program may colour
// (the menus, the window's palette) takes the skin's values.
namespace Skin {

void attach(QWidget *window, const SkinConfiguration &skin);

// The style sheet the skin gives menus.
QString menuStyleSheet(const SkinConfiguration &skin);

} // namespace Skin
