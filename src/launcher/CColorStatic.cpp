#include "CColorStatic.h"

#include <QPainter>

CColorStatic::CColorStatic(QWidget *parent)
    : QLabel(parent)
    , m_colour(palette().color(QPalette::WindowText))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void CColorStatic::SetLabelColour(const QColor &colour)
{
    m_colour = colour;
}

void CColorStatic::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_colour);
    const QFontMetrics metrics(font());
    // One line per text line, one pixel of leading between them, not the font's wide
    // spacing: two lines of 12-pixel characters fit the 27-pixel status line with a pixel or
    // two to spare above its bottom edge.
    const int em = font().pixelSize() > 0 ? font().pixelSize() : metrics.height();
    const int step = em + 1;
    const int baseline = em * 7 / 8 + 1;
    const QStringList lines = text().split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPoint(0, baseline + i * step), lines.at(i));
}
