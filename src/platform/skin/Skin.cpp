#include "Skin.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace Skin {

namespace {

// The grey of the skinned window's bars: a menu opened beside them is of the same grey, edged
// with the skin's black menu colour, not a black hole in the window.
const QColor MenuPanel(0x2b, 0x30, 0x35);

} // namespace

QString menuStyleSheet(const SkinConfiguration &skin)
{
    return QStringLiteral(
               "QMenu { background: %1; color: %2; border: 1px solid %6; padding: 2px 0; }"
               "QMenu::item { padding: 4px 22px 4px 22px; }"
               "QMenu::item:selected { background: %3; color: %4; }"
               "QMenu::item:disabled { color: %5; }"
               "QMenu::separator { height: 1px; background: %5; margin: 3px 6px; }")
        .arg(MenuPanel.name(), skin.ActiveMenuColorOver.name(), skin.ActiveMenuColor.name(),
             skin.ActiveCaptionColor.name(), skin.InActiveMenuColor.name(), skin.MenuBackgroundColor.name());
}

void attach(QWidget *window, const SkinConfiguration &skin)
{
    if (!window)
        return;
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, skin.MenuBackgroundColor.lighter(180));
    palette.setColor(QPalette::Highlight, skin.ActiveMenuColor);
    palette.setColor(QPalette::HighlightedText, skin.ActiveCaptionColor);
    window->setPalette(palette);
    // Popup menus are windows of their own, opened from anywhere in the program.
    if (qApp)
        qApp->setStyleSheet(menuStyleSheet(skin));
}

} // namespace Skin
