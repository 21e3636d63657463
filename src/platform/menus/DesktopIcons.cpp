#include "DesktopIcons.h"

#include "CjkFont.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

// A character or two drawn on a clear square, for pictures that no theme or style has
// (such as a writing direction): dark, edged in white, so it reads on a light tool bar, on
// the skin's dark menus and on the green of a chosen item alike. Two sizes, for ordinary and
// doubled screens.
QIcon drawnGlyph(const QString &glyph)
{
    QIcon icon;
    for (const int side : {16, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font;
        CjkFont::putFirst(font);
        font.setPixelSize(glyph.size() > 1 ? side / 2 : side * 13 / 16);
        painter.setFont(font);
        const int edge = side / 16;
        painter.setPen(QColor(0xff, 0xff, 0xff));
        for (int dx = -edge; dx <= edge; dx += edge)
            for (int dy = -edge; dy <= edge; dy += edge)
                if (dx || dy)
                    painter.drawText(pixmap.rect().translated(dx, dy), Qt::AlignCenter, glyph);
        painter.setPen(QColor(0x20, 0x30, 0x40));
        painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon standIn(const IconChoice &choice)
{
    if (!choice.glyph.isEmpty())
        return drawnGlyph(choice.glyph);
    const QStyle *style = QApplication::style();
    if (!style || choice.stylePicture == QStyle::SP_CustomBase)
        return QIcon();
    return style->standardIcon(choice.stylePicture);
}

} // namespace

QList<QIcon> DesktopIcons(const QList<IconChoice> &choices)
{
    QList<QIcon> icons;
    for (const IconChoice &choice : choices)
        icons.append(QIcon::fromTheme(choice.themeName, standIn(choice)));
    return icons;
}
