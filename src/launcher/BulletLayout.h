#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a bullet button puts its bullet and its caption inside its content rectangle.
//   mode 0: caption left, bullet right of it      mode 1: bullet left, caption after it
//   mode 2: bullet top centre, caption bottom     mode 3: caption top centre, bullet below it
// Any other mode: caption at the top left, bullet at the content's corner.
struct BulletLayout {
    QRect bullet;   // the part of the content the bullet is drawn in, at most its own size
    QPoint source;  // the bullet's pixel drawn at the rectangle's top-left corner
    QRect caption;
    int textFlags = 0;

    static BulletLayout compute(int mode, const QRect &content, const QSize &bulletSize, const QSize &captionSize);
};
