/*
 * Builds a scroll bar from two arrows and a strip that carries the thumb between two page areas.
 * The thumb keeps its place on the strip; a new value slides the whole strip under the arrows.
 * Property setters and resizing all go through relayout, which sizes the thumb and then places the
 * strip by stripPositionFor; valueAtStripPosition is the inverse. Mouse signals of the pieces and
 * ticks of four timers lead to the press, release and tick methods. Lengths are in twips along the
 * bar's axis, while widgets hold whole pixels.
 */
#include "SkinnedScrollBar.h"

#include "QtRepeatTimer.h"
#include "ScrollBarSkins.h"
#include "Twips.h"
#include "UserControl1.h"

#include <QEvent>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

constexpr double ArrowLength = SkinnedScrollBar::Thickness;
constexpr double MinimumThumb = 240;
constexpr double ThumbCap = 60;
// Twice ThumbCap: paintThumb relies on this to leave the grip out of the stretched bodies.
constexpr double ThumbGrip = 120;

constexpr int PageDesignInterval = 10;

} // namespace

// Converting a double outside the int range is undefined, so results of divisions are checked here
// first; infinities and NaN fail too.
bool SkinnedScrollBar::fitsInt(double value)
{
    return std::isfinite(value) && value >= std::numeric_limits<int>::min()
           && value <= std::numeric_limits<int>::max();
}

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

    // The bar is not shown yet, so Qt holds the resize event back and relayout cannot run before
    // buildPieces has made its pieces.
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
    // Children of the strip move with it and are clipped to it. The thumb is made after the page
    // areas and so lies above them.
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
    // Tracking delivers moves without a button held, which the hover handling below needs.
    m_thumb->setMouseTracking(true);
    m_maxPage->setMouseTracking(true);

    using Handler = void (SkinnedScrollBar::*)(End);
    // The bar acts on the press first and then emits MouseDown. Button, shift and position go on
    // by reference, so a listener's changes reach the sender.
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
                // The offset is the pointer's place in strip coordinates less the thumb's nominal
                // length: with m_minPage at 0, a pointer at 200 and a length of 174 give 26.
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

// Clamps to Min..Max; should Max be below Min, the later test wins and Max is taken. The
// notification and the relayout follow even when the value stays the same.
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

// Only values that differ from the defaults are stored, so these defaults must match those in
// readProperties. A newly constructed bar stores just LargeChange 10 and SmallChange 10. The
// current value is not part of the bag.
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

// WA_ForceDisabled marks a widget disabled by its own setEnabled(false). isEnabled() would also be
// false under a disabled parent, and the parent's state would then end up in the saved property
// and the look.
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

// Reads back whole pixels, so the result can differ from the length last set; relayout measures
// the thumb again for this reason.
double SkinnedScrollBar::lengthOf(const QWidget *piece) const
{
    return Twips::fromPixels(m_orientation == Qt::Vertical ? piece->height() : piece->width());
}

void SkinnedScrollBar::setPositionOf(QWidget *piece, double twips)
{
    // An infinite or NaN position leaves the piece where it is.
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
    // On a visible bar this resize runs relayout again from inside; the nested call finds the
    // thickness right and goes no deeper.
    if (m_orientation == Qt::Vertical && width() != thickness)
        resize(thickness, height());
    else if (m_orientation == Qt::Horizontal && height() != thickness)
        resize(width(), thickness);
    // At twice the bar's length, with the thumb in its middle, the strip still covers the track
    // when the thumb is at either end.
    setLengthOf(m_strip, 2 * bar);

    const double range = double(m_max) - double(m_min);
    if (range != 0) {
        // The thumb takes the share of the room between the arrows that LargeChange has of the
        // range: 10 of 100 in 1740 twips gives 174. Without a range, or with a result no int can
        // hold, the former length stays.
        const double length = std::floor(m_largeChange / range * (bar - BothArrows));
        if (fitsInt(length))
            m_thumbLength = int(length);
    }
    const double nominal = m_thumbLength;

    setLengthOf(m_thumb, nominal);
    if (lengthOf(m_thumb) < MinimumThumb)
        setLengthOf(m_thumb, MinimumThumb);
    // Rounded down to a multiple of 30 twips, an even number of pixels at 15 twips each, so that
    // half the thumb is whole pixels too: 435 becomes 420.
    const int thumb = int(std::lround(lengthOf(m_thumb)));
    if (thumb % 30 != 0)
        setLengthOf(m_thumb, thumb / 30 * 30);

    // Centred by the nominal length, not the drawn one, because stripPositionFor counts on the
    // thumb starting at (strip - nominal) / 2.
    if (range != 0)
        setPositionOf(m_thumb, lengthOf(m_strip) / 2 - nominal / 2);
    reposition();

    // A new value only moves the strip. Painting, the page areas and the Change signal are due
    // only when the nominal thumb length is new.
    if (m_thumbLength == m_lastThumbLength)
        return;
    // A disabled bar skips the painting, and applyEnabledLook makes up for it by comparing
    // m_paintedThumbLength.
    if (enabledItself())
        paintThumb(m_skins.thumb);
    setPositionOf(m_minPage, 0);
    setLengthOf(m_minPage, positionOf(m_thumb));
    setPositionOf(m_maxPage, positionOf(m_thumb) + lengthOf(m_thumb));
    // Longer than the rest of the strip, which clips it.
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
    // The last term takes off what the drawn thumb has beyond its nominal length, so that with Min
    // 0 it ends at the Max arrow when the value is Max. Example: bar 2250, room between arrows
    // 1740, nominal 174, drawn 240, strip 4500, value 50 of 0..100. This gives 783 + 255 - 2163 -
    // 33 = -1158; the thumb starts at 2163 - 1158 = 1005 and its middle is at 1125, half the bar.
    position = (bar - BothArrows - nominal) * (value - m_min) / range + ArrowLength
               - (strip - nominal) / 2 - (thumb - nominal) / range * value;
    return std::isfinite(position);
}

// Solves the formula of stripPositionFor for the value. With the same numbers, -1158 gives
// (-115800 + 190800) / 1500 = 50. If the drawn thumb fills the space between the arrows, the
// divisor is zero and the result is not finite, so it needs fitsInt before a conversion.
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
        // The source bodies stop one ThumbCap short of the skin's middle on both sides, which
        // leaves out the grip. A skin 4170 twips long has bodies 60 to 2025 and 2145 to 4110, with
        // the grip between them.
        m_thumb->paintPicture(skin, 0, cap, w, half - cap, 0.0f, cap, sw, sh / 2 - 2 * cap);
        m_thumb->paintPicture(skin, 0, half, w, half - cap, 0.0f, sh / 2 + cap, sw, sh / 2 - 2 * cap);
        m_thumb->paintPicture(skin, 0, length - cap, w, cap, 0.0f, sh - cap, sw, cap);
        // The grip goes on last, unstretched, over the seam of the bodies; a thumb of minimum
        // length has none.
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
        // The look changes before the signal, so listeners find the bar already redrawn for its
        // new state.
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
    // Both lengths come from whole pixels by the same conversion, so comparing them exactly is
    // enough.
    if (enabled && lengthOf(m_thumb) != m_paintedThumbLength)
        paintThumb(m_skins.thumb);
    m_thumb->setVisible(enabled);
}

// The face under the strip shows the track too, so a bar whose strip cannot be placed (no
// range yet) still looks like an empty track rather than a blank box.
void SkinnedScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The picture is a single row or column of the track, stretched here over the whole bar.
    painter.drawImage(QRectF(rect()), m_skins.track);
}
