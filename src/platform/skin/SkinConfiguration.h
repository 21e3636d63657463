#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// The values of a window skin: caption and menu colours, fonts, the caption and border
// bitmaps and the caption button metrics.
struct SkinConfiguration {
    QString Name;
    QColor ActiveCaptionColor;
    QColor InActiveCaptionColor;
    QColor ActiveMenuColor;
    QColor ActiveMenuColorOver;
    QColor InActiveMenuColor;
    QColor MenuBackgroundColor;
    QFont CaptionFont;
    QFont MenuFont;
    QImage Caption; // may be null when its bitmap is missing
    QImage Borders;
    int ButtonWidth = 0;
    int ButtonHeight = 0;
    int ActiveLeftEnd = 0;
    int ActiveRightStart = 0;
    int ActiveRightEnd = 0;
    int InactiveOffset = 0;

    // The "Dark Metal" skin the suite's main windows share.
    static SkinConfiguration darkMetal(const QFont &windowFont, const QImage &caption,
                                       const QImage &borders);
};
