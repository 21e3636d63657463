/*
 * Builds one fixed skin from constants, taking only the font and the two bitmaps from the caller
 * and storing them unchecked.
 */
#include "SkinConfiguration.h"

SkinConfiguration SkinConfiguration::darkMetal(const QFont &windowFont, const QImage &caption,
                                               const QImage &borders)
{
    SkinConfiguration skin;
    skin.Name = QStringLiteral("Dark Metal");
    skin.ActiveCaptionColor = QColor(255, 255, 255);
    skin.InActiveCaptionColor = QColor(153, 153, 153);
    skin.ActiveMenuColor = QColor(57, 183, 103);
    skin.ActiveMenuColorOver = QColor(138, 219, 167);
    skin.InActiveMenuColor = QColor(153, 153, 153);
    skin.MenuBackgroundColor = QColor(0, 0, 0);
    skin.CaptionFont = windowFont;
    skin.MenuFont = windowFont;
    skin.Caption = caption;
    skin.Borders = borders;
    // The metrics are set even when the bitmaps are null, so they are no sign that there is
    // something to draw.
    skin.ButtonWidth = 21;
    skin.ButtonHeight = 21;
    skin.ActiveLeftEnd = 180;
    skin.ActiveRightStart = 200;
    skin.ActiveRightEnd = 350;
    skin.InactiveOffset = 518;
    return skin;
}
