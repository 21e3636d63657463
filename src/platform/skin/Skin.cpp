#include "Skin.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace Skin {

QString menuStyleSheet(const SkinConfiguration &skin)
{
    return QStringLiteral(
               "QMenu { background: %1; color: %2; border: 1px solid %3; }"
               "QMenu::item { padding: 4px 22px 4px 22px; }"
               "QMenu::item:selected { background: %3; color: %4; }"
               "QMenu::item:disabled { color: %5; }"
               "QMenu::separator { height: 1px; background: %5; margin: 3px 6px; }")
        .arg(skin.MenuBackgroundColor.name(), skin.ActiveMenuColorOver.name(),
             skin.ActiveMenuColor.name(), skin.ActiveCaptionColor.name(),
             skin.InActiveMenuColor.name());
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
