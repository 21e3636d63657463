#include "SkinnedScrollBar.h"

#include "RepeatTimer.h"
#include "ScrollBarSkins.h"
#include "Twips.h"
#include "UserControl1.h"

#include <QMouseEvent>

#include <cmath>

// The user's side of the scroll bar: arrows and page areas with their auto-repeat, the
// thumb drag, and presses on the bar's own face.

// ---- the bar's own face ----

void SkinnedScrollBar::mousePressEvent(QMouseEvent *event)
{
    int button = Twips::buttonMask(event->button());
    int shift = Twips::shiftMask(event->modifiers());
    float x = float(Twips::PerPixel * event->position().x());
    float y = float(Twips::PerPixel * event->position().y());
    Q_EMIT MouseDown(button, shift, x, y);
}

void SkinnedScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    int button = Twips::buttonMask(event->button());
    int shift = Twips::shiftMask(event->modifiers());
    float x = float(Twips::PerPixel * event->position().x());
    float y = float(Twips::PerPixel * event->position().y());
    Q_EMIT MouseUp(button, shift, x, y);
}

// ---- arrows ----

RepeatTimer *SkinnedScrollBar::arrowTimer(End end) const
{
    return end == MinEnd ? m_minArrowTimer : m_maxArrowTimer;
}

RepeatTimer *SkinnedScrollBar::pageTimer(End end) const
{
    return end == MinEnd ? m_minPageTimer : m_maxPageTimer;
}

UserControl1 *SkinnedScrollBar::arrow(End end) const
{
    return end == MinEnd ? m_minArrow : m_maxArrow;
}

UserControl1 *SkinnedScrollBar::page(End end) const
{
    return end == MinEnd ? m_minPage : m_maxPage;
}

void SkinnedScrollBar::pressArrow(End end)
{
    arrow(end)->setPicture(end == MinEnd ? m_skins.minArrowPressed : m_skins.maxArrowPressed);
    arrowTimer(end)->start();
    arrowStep(end);
    reposition();
    Q_EMIT Change();
}

void SkinnedScrollBar::arrowTick(End end)
{
    arrowTimer(end)->setInterval(RepeatInterval);
    arrowStep(end);
    reposition();
    Q_EMIT Change();
}

// One SmallChange towards `end`; reaching the end of the range stops the repeat there.
void SkinnedScrollBar::arrowStep(End end)
{
    const double next = double(m_value) + (end == MinEnd ? -1.0 : 1.0) * m_smallChange;
    if (fitsInt(next))
        m_value = int(next);
    const bool atEnd = end == MinEnd ? m_value <= m_min : m_value >= m_max;
    if (atEnd) {
        arrowTimer(end)->stop();
        arrowTimer(end)->setInterval(ArrowDelay);
        m_value = end == MinEnd ? m_min : m_max;
    }
}

void SkinnedScrollBar::releaseArrow(End end)
{
    const QImage &rest = end == MinEnd ? m_skins.minArrow : m_skins.maxArrow;
    if (arrow(end)->picture().cacheKey() != rest.cacheKey())
        arrow(end)->setPicture(rest);
    arrowTimer(end)->stop();
    arrowTimer(end)->setInterval(ArrowDelay);
}

// ---- page areas ----

void SkinnedScrollBar::pressPage(End end)
{
    if (page(end)->picture().cacheKey() != m_skins.trackPressed.cacheKey())
        page(end)->setPicture(m_skins.trackPressed);
    pageTimer(end)->start();
    pageTimer(end)->setInterval(RepeatInterval);
    pageStep(end);
    reposition();
    Q_EMIT Change();
}

// The page timer goes on at the end of the range, raising Change on every tick.
void SkinnedScrollBar::pageTick(End end)
{
    pageTimer(end)->setInterval(RepeatInterval);
    pageStep(end);
    reposition();
    Q_EMIT Change();
}

void SkinnedScrollBar::pageStep(End end)
{
    const double next = double(m_value) + (end == MinEnd ? -1.0 : 1.0) * m_largeChange;
    if (end == MinEnd && next <= m_min)
        m_value = m_min;
    else if (end == MaxEnd && next >= m_max)
        m_value = m_max;
    else if (fitsInt(next))
        m_value = int(next);
}

void SkinnedScrollBar::releasePage(End end)
{
    if (page(end)->picture().cacheKey() != m_skins.track.cacheKey())
        page(end)->setPicture(m_skins.track);
    pageTimer(end)->stop();
    pageTimer(end)->setInterval(ArrowDelay);
}

// ---- thumb ----

void SkinnedScrollBar::pressThumb()
{
    paintThumb(m_skins.thumbPressed);
    m_minPage->hide();
    m_maxPage->hide();
}

void SkinnedScrollBar::releaseThumb()
{
    paintThumb(m_skins.thumb);
    m_minPage->show();
    m_maxPage->show();
}

// Hovering records where the pointer holds the thumb; moving with a button held drags it.
void SkinnedScrollBar::moveOverThumb(int buttons, float along)
{
    if (buttons == 0) {
        if (fitsInt(along))
            m_grabOffset = int(std::nearbyint(along));
        return;
    }
    dragThumb(along);
}

// The strip follows the pointer by the distance it moved from the grab point, and Value is
// the value that the strip's new place stands for; beyond the ends the value is held at
// Min or Max. A track with no room for the thumb to move (or no range) moves nothing.
void SkinnedScrollBar::dragThumb(float along)
{
    const double distance = double(along) - m_grabOffset;
    const double range = double(m_max) - double(m_min);
    const double room = barLength() - BothArrows - lengthOf(m_thumb);
    if (range != 0 && room > 0) {
        const double stripPosition = positionOf(m_strip);
        const double wanted = valueAtStripPosition(stripPosition + distance);
        if (wanted > m_max) {
            m_value = m_max;
            reposition();
        } else if (wanted < m_min) {
            m_value = m_min;
            reposition();
        } else {
            setPositionOf(m_strip, stripPosition + distance);
            const double reached = std::nearbyint(valueAtStripPosition(positionOf(m_strip)));
            if (fitsInt(reached))
                m_value = int(reached);
        }
    }
    Q_EMIT Scroll();
    Q_EMIT Change();
}
