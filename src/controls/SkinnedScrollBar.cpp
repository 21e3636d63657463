#include "SkinnedScrollBar.h"

#include "QtRepeatTimer.h"
#include "ScrollBarSkins.h"
#include "Twips.h"
#include "UserControl1.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

constexpr double ArrowLength = SkinnedScrollBar::Thickness;
constexpr double BothArrows = 2 * ArrowLength;
constexpr double MinimumThumb = 240;
constexpr double ThumbCap = 60;
constexpr double ThumbGrip = 120;

constexpr int ArrowDelay = 500;
constexpr int RepeatInterval = 50;
constexpr int PageDesignInterval = 10;

bool fitsInt(double v)
{
    return std::isfinite(v) && v >= std::numeric_limits<int>::min()
           && v <= std::numeric_limits<int>::max();
}

} // namespace

SkinnedScrollBar::SkinnedScrollBar(Qt::Orientation orientation, QWidget *parent,
                                   RepeatTimerFactory timers)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_skins(ScrollBarSkins::forOrientation(orientation))
{
    if (!timers)
        timers = [](QObject *owner) -> RepeatTimer * { return new QtRepeatTimer(owner); };
    m_maxPageTimer = timers(this);
    m_maxPageTimer->setObjectName(QStringLiteral("TimerB"));
    m_minPageTimer = timers(this);
    m_minPageTimer->setObjectName(QStringLiteral("TimerA"));
    m_maxArrowTimer = timers(this);
    m_maxArrowTimer->setObjectName(QStringLiteral("Timer垂直滚动条下"));
    m_minArrowTimer = timers(this);
    m_minArrowTimer->setObjectName(QStringLiteral("Timer垂直滚动条上"));
    m_maxPageTimer->setInterval(PageDesignInterval);
    m_minPageTimer->setInterval(PageDesignInterval);
    m_maxArrowTimer->setInterval(ArrowDelay);
    m_minArrowTimer->setInterval(ArrowDelay);

    resize(sizeHint());
    buildPieces();

    setMax(100);
    setMin(0);
    setLargeChange(10);
    setSmallChange(10);
    m_value = 0;
    relayout();
}

QSize SkinnedScrollBar::sizeHint() const
{
    const int thickness = Twips::toPixels(Thickness);
    return m_orientation == Qt::Vertical ? QSize(thickness, 150) : QSize(150, thickness);
}

void SkinnedScrollBar::buildPieces()
{
    auto piece = [this](QWidget *parent, const QString &name) {
        auto *panel = new UserControl1(parent);
        panel->setObjectName(name);
        setThicknessOf(panel);
        return panel;
    };
    // The strip first, so the arrows lie over its ends.
    m_strip = piece(this, QStringLiteral("image5"));
    m_minPage = piece(m_strip, QStringLiteral("Imagea"));
    m_maxPage = piece(m_strip, QStringLiteral("imageb"));
    m_thumb = piece(m_strip, QStringLiteral("Picture垂直滚动条滑块"));
    m_maxArrow = piece(this, QStringLiteral("Picture垂直滚动条下"));
    m_minArrow = piece(this, QStringLiteral("Picture垂直滚动条上"));
    setLengthOf(m_maxArrow, ArrowLength);
    setLengthOf(m_minArrow, ArrowLength);
    setPositionOf(m_minArrow, 0);

    m_strip->setPicture(m_skins.track);
    m_minPage->setPicture(m_skins.track);
    m_maxPage->setPicture(m_skins.track);
    m_minArrow->setPicture(m_skins.minArrow);
    m_maxArrow->setPicture(m_skins.maxArrow);
    m_thumb->setMouseTracking(true);
    m_maxPage->setMouseTracking(true);

    using Handler = void (SkinnedScrollBar::*)(End);
    auto onPress = [this](UserControl1 *source, Handler step, End end) {
        connect(source, &UserControl1::mouseDown, this,
                [this, step, end](int &button, int &shift, float &x, float &y) {
                    (this->*step)(end);
                    Q_EMIT MouseDown(button, shift, x, y);
                });
    };
    onPress(m_minArrow, &SkinnedScrollBar::pressArrow, MinEnd);
    onPress(m_maxArrow, &SkinnedScrollBar::pressArrow, MaxEnd);
    onPress(m_minPage, &SkinnedScrollBar::pressPage, MinEnd);
    onPress(m_maxPage, &SkinnedScrollBar::pressPage, MaxEnd);
    connect(m_thumb, &UserControl1::mouseDown, this,
            [this](int &button, int &shift, float &x, float &y) {
                pressThumb();
                Q_EMIT MouseDown(button, shift, x, y);
            });

    for (End end : {MinEnd, MaxEnd}) {
        connect(arrow(end), &UserControl1::MouseUp, this,
                [this, end](int &button, int &shift, float &x, float &y) {
                    releaseArrow(end);
                    Q_EMIT MouseUp(button, shift, x, y);
                });
        connect(page(end), &UserControl1::MouseUp, this, [this, end] { releasePage(end); });
        connect(arrowTimer(end), &RepeatTimer::timeout, this, [this, end] { arrowTick(end); });
        connect(pageTimer(end), &RepeatTimer::timeout, this, [this, end] { pageTick(end); });
    }
    connect(m_thumb, &UserControl1::MouseUp, this, [this] { releaseThumb(); });
    connect(m_thumb, &UserControl1::MouseMove, this,
            [this](int &button, int &, float &x, float &y) {
                moveOverThumb(button, alongAxis(x, y));
            });
    // Hovering the page area after the thumb also records where the thumb would be held.
    connect(m_maxPage, &UserControl1::MouseMove, this,
            [this](int &button, int &, float &x, float &y) {
                if (button != 0)
                    return;
                const double offset = positionOf(m_minPage) + alongAxis(x, y) - m_thumbLength;
                if (fitsInt(offset))
                    m_grabOffset = int(std::nearbyint(offset));
            });
}

// ---- properties ----

void SkinnedScrollBar::setLargeChange(int largeChange)
{
    m_largeChange = largeChange;
    Q_EMIT propertyChanged(QStringLiteral("LargeChange"));
    relayout();
}

void SkinnedScrollBar::setSmallChange(int smallChange)
{
    m_smallChange = smallChange;
    Q_EMIT propertyChanged(QStringLiteral("SmallChange"));
    relayout();
}

void SkinnedScrollBar::setMax(int max)
{
    m_max = max;
    Q_EMIT propertyChanged(QStringLiteral("Max"));
    relayout();
}

void SkinnedScrollBar::setMin(int min)
{
    m_min = min;
    Q_EMIT propertyChanged(QStringLiteral("Min"));
    relayout();
}

void SkinnedScrollBar::setValue(int value)
{
    if (value > m_max || value < m_min) {
        if (value < m_min)
            m_value = m_min;
        if (value > m_max)
            m_value = m_max;
    } else {
        m_value = value;
    }
    Q_EMIT propertyChanged(QStringLiteral("Value"));
    relayout();
}

void SkinnedScrollBar::readProperties(const QVariantMap &bag)
{
    setEnabled(bag.value(QStringLiteral("Enabled"), true).toBool());
    setLargeChange(bag.value(QStringLiteral("LargeChange"), 1).toInt());
    setSmallChange(bag.value(QStringLiteral("SmallChange"), 1).toInt());
    setMax(bag.value(QStringLiteral("Max"), 100).toInt());
    setMin(bag.value(QStringLiteral("Min"), 0).toInt());
}

QVariantMap SkinnedScrollBar::writeProperties() const
{
    QVariantMap bag;
    auto write = [&bag](const char *name, const QVariant &value, const QVariant &byDefault) {
        if (value != byDefault)
            bag.insert(QLatin1String(name), value);
    };
    write("LargeChange", m_largeChange, 1);
    write("SmallChange", m_smallChange, 1);
    write("Enabled", enabledItself(), true);
    write("Max", m_max, 100);
    write("Min", m_min, 0);
    return bag;
}

bool SkinnedScrollBar::enabledItself() const
{
    return !testAttribute(Qt::WA_ForceDisabled);
}

// ---- geometry ----

double SkinnedScrollBar::barLength() const
{
    return Twips::fromPixels(m_orientation == Qt::Vertical ? height() : width());
}

double SkinnedScrollBar::positionOf(const QWidget *piece) const
{
    return Twips::fromPixels(m_orientation == Qt::Vertical ? piece->y() : piece->x());
}

double SkinnedScrollBar::lengthOf(const QWidget *piece) const
{
    return Twips::fromPixels(m_orientation == Qt::Vertical ? piece->height() : piece->width());
}

void SkinnedScrollBar::setPositionOf(QWidget *piece, double twips)
{
    if (!std::isfinite(twips))
        return;
    const int pixels = Twips::toPixels(float(twips));
    if (m_orientation == Qt::Vertical)
        piece->move(piece->x(), pixels);
    else
        piece->move(pixels, piece->y());
}

void SkinnedScrollBar::setLengthOf(QWidget *piece, double twips)
{
    // A negative size is refused and the piece keeps its length.
    if (!std::isfinite(twips) || twips < 0)
        return;
    const int pixels = Twips::toPixels(float(twips));
    if (m_orientation == Qt::Vertical)
        piece->resize(piece->width(), pixels);
    else
        piece->resize(pixels, piece->height());
}

void SkinnedScrollBar::setThicknessOf(QWidget *piece)
{
    const int thickness = Twips::toPixels(Thickness);
    if (m_orientation == Qt::Vertical)
        piece->resize(thickness, piece->height());
    else
        piece->resize(piece->width(), thickness);
}

float SkinnedScrollBar::alongAxis(float x, float y) const
{
    return m_orientation == Qt::Vertical ? y : x;
}

// ---- layout ----

void SkinnedScrollBar::resizeEvent(QResizeEvent *)
{
    relayout();
}

void SkinnedScrollBar::relayout()
{
    const double bar = barLength();
    setPositionOf(m_maxArrow, bar - ArrowLength);
    const int thickness = Twips::toPixels(Thickness);
    if (m_orientation == Qt::Vertical && width() != thickness)
        resize(thickness, height());
    else if (m_orientation == Qt::Horizontal && height() != thickness)
        resize(width(), thickness);
    setLengthOf(m_strip, 2 * bar);

    const double range = double(m_max) - double(m_min);
    if (range != 0) {
        const double length = std::floor(m_largeChange / range * (bar - BothArrows));
        if (fitsInt(length))
            m_thumbLength = int(length);
    }
    const double nominal = m_thumbLength;

    setLengthOf(m_thumb, nominal);
    if (lengthOf(m_thumb) < MinimumThumb)
        setLengthOf(m_thumb, MinimumThumb);
    const int thumb = int(std::lround(lengthOf(m_thumb)));
    if (thumb % 30 != 0)
        setLengthOf(m_thumb, thumb / 30 * 30);

    if (range != 0)
        setPositionOf(m_thumb, lengthOf(m_strip) / 2 - nominal / 2);
    reposition();

    if (m_thumbLength == m_lastThumbLength)
        return;
    if (enabledItself())
        paintThumb(m_skins.thumb);
    setPositionOf(m_minPage, 0);
    setLengthOf(m_minPage, positionOf(m_thumb));
    setPositionOf(m_maxPage, positionOf(m_thumb) + lengthOf(m_thumb));
    setLengthOf(m_maxPage, bar);
    m_lastThumbLength = m_thumbLength;
    Q_EMIT Change();
}

// Where the strip stands for `value`: the thumb then lies between the arrows in proportion.
// Without a range (Max equal to Min) there is no such place.
bool SkinnedScrollBar::stripPositionFor(double value, double &position) const
{
    const double range = double(m_max) - double(m_min);
    if (range == 0)
        return false;
    const double bar = barLength();
    const double nominal = m_thumbLength;
    const double strip = lengthOf(m_strip);
    const double thumb = lengthOf(m_thumb);
    position = (bar - BothArrows - nominal) * (value - m_min) / range + ArrowLength
               - (strip - nominal) / 2 - (thumb - nominal) / range * value;
    return std::isfinite(position);
}

double SkinnedScrollBar::valueAtStripPosition(double stripPosition) const
{
    const double range = double(m_max) - double(m_min);
    const double bar = barLength();
    const double nominal = m_thumbLength;
    const double strip = lengthOf(m_strip);
    const double room = bar - BothArrows - lengthOf(m_thumb);
    return (stripPosition * range + (bar - BothArrows - nominal) * m_min
            + ((strip - nominal) / 2 - ArrowLength) * range)
           / room;
}

void SkinnedScrollBar::reposition()
{
    double position = 0;
    if (stripPositionFor(m_value, position))
        setPositionOf(m_strip, position);
}

// The caps and the grip keep their size; the two bodies between them stretch.
void SkinnedScrollBar::paintThumb(const QImage &skin)
{
    m_paintedThumbLength = lengthOf(m_thumb);
    const float sw = float(Twips::fromPixels(skin.width()));
    const float sh = float(Twips::fromPixels(skin.height()));
    const float length = float(lengthOf(m_thumb));
    const float half = length / 2;
    const float cap = float(ThumbCap);
    const float grip = float(ThumbGrip);
    if (m_orientation == Qt::Vertical) {
        const float w = float(Twips::fromPixels(m_thumb->width()));
        m_thumb->paintPicture(skin, 0, 0, w, cap, 0.0f, 0.0f, sw, cap);
        m_thumb->paintPicture(skin, 0, cap, w, half - cap, 0.0f, cap, sw, sh / 2 - 2 * cap);
        m_thumb->paintPicture(skin, 0, half, w, half - cap, 0.0f, sh / 2 + cap, sw, sh / 2 - 2 * cap);
        m_thumb->paintPicture(skin, 0, length - cap, w, cap, 0.0f, sh - cap, sw, cap);
        if (length > MinimumThumb)
            m_thumb->paintPicture(skin, 0, half - grip / 2, w, grip, 0.0f, sh / 2 - grip / 2, sw, grip);
    } else {
        const float h = float(Twips::fromPixels(m_thumb->height()));
        m_thumb->paintPicture(skin, 0, 0, cap, h, 0.0f, 0.0f, cap, sh);
        m_thumb->paintPicture(skin, cap, 0, half - cap, h, cap, 0.0f, sw / 2 - 2 * cap, sh);
        m_thumb->paintPicture(skin, half, 0, half - cap, h, sw / 2 + cap, 0.0f, sw / 2 - 2 * cap, sh);
        m_thumb->paintPicture(skin, length - cap, 0, cap, h, sw - cap, 0.0f, cap, sh);
        if (length > MinimumThumb)
            m_thumb->paintPicture(skin, half - grip / 2, 0, grip, h, sw / 2 - grip / 2, 0.0f, grip, sh);
    }
}

// ---- enabled look ----

void SkinnedScrollBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        applyEnabledLook();
        Q_EMIT propertyChanged(QStringLiteral("Enabled"));
    }
    QWidget::changeEvent(event);
}

// Once enabled the thumb shows what it showed last, unless its length changed while the
// bar was disabled (the relayout does not paint it then): a stale or blank thumb would show,
// so it is painted at rest for its new length.
void SkinnedScrollBar::applyEnabledLook()
{
    const bool enabled = enabledItself();
    m_minArrow->setPicture(enabled ? m_skins.minArrow : m_skins.minArrowDisabled);
    m_maxArrow->setPicture(enabled ? m_skins.maxArrow : m_skins.maxArrowDisabled);
    if (enabled && lengthOf(m_thumb) != m_paintedThumbLength)
        paintThumb(m_skins.thumb);
    m_thumb->setVisible(enabled);
}

// ---- the bar's own face ----

// The face under the strip shows the track too, so a bar whose strip cannot be placed (no
// range yet) still looks like an empty track rather than a blank box.
void SkinnedScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QRectF(rect()), m_skins.track);
}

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
