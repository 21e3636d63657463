/*
 * Turns mouse, focus and key events into a frame, a pressed flag and a highlighted flag, and
 * paints the button from them. The mouse and focus handlers change this state and repaint at once;
 * paintEvent then asks look() for the appearance and BulletLayout for the places. Sending clicks
 * is left to QAbstractButton, so the handlers have to go on calling the base class, except where a
 * click is made or held back by hand.
 */
#include "CBulletButton.h"

#include "BulletLayout.h"
#include "ClickSound.h"
#include "SongtiFont.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int CaptionPixels = 12;
constexpr int CaptionWeight = 800;
const QColor PressedCaption(255, 0, 0);

} // namespace

CBulletButton::CBulletButton(ClickSound &click, QWidget *parent)
    : QAbstractButton(parent)
    , m_click(click)
{
    setFocusPolicy(Qt::StrongFocus);
}

// Puts the layout in mode 1, so a SetAlignMode call counts only when it comes after this one. The
// old bitmaps are dropped first: after a failure the button holds just those loaded before it,
// never a mix of old and new.
bool CBulletButton::SetBitmaps(const QString &normal, const QString &focus, const QString &disabled)
{
    m_alignMode = 1;
    m_normalBitmap = m_focusBitmap = m_disabledBitmap = QPixmap();
    if (!m_normalBitmap.load(normal))
        return false;
    if (!focus.isEmpty() && !m_focusBitmap.load(focus))
        return false;
    if (!disabled.isEmpty() && !m_disabledBitmap.load(disabled))
        return false;
    update();
    return true;
}

void CBulletButton::setCaptionColour(const QColor &colour)
{
    m_captionColour = colour;
    update();
}

// Later tests override earlier ones: a disabled button shows neither the focus bullet nor the
// pressed colour. A missing focus bitmap falls back to the normal bullet, but a missing disabled
// one gives no bullet at all.
CBulletButton::Look CBulletButton::look() const
{
    Look look{m_frame, Bullet::Normal, m_captionColour, false};
    if ((hasFocus() || m_isHighlighted) && !m_focusBitmap.isNull())
        look.bullet = Bullet::Focus;
    if (!isEnabled()) {
        look.bullet = Bullet::Disabled;
        look.embossed = true;
    } else if (m_isPressed) {
        look.caption = PressedCaption;
    }
    if (bulletPixmap(look.bullet).isNull())
        look.bullet = Bullet::None;
    return look;
}

QPixmap CBulletButton::bulletPixmap(Bullet bullet) const
{
    switch (bullet) {
    case Bullet::Normal: return m_normalBitmap;
    case Bullet::Focus: return m_focusBitmap;
    case Bullet::Disabled: return m_disabledBitmap;
    case Bullet::None: break;
    }
    return QPixmap();
}

void CBulletButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Look now = look();
    DrawFrame(painter, rect(), now.frame);

    // On a button of 350 by 23 this leaves 340 by 19 from (5, 2). Without a bullet its size is 0
    // by 0, and in mode 1 the caption then starts at x = 10.
    const QRect content = rect().adjusted(5, 2, -5, -2);
    const QPixmap bullet = bulletPixmap(now.bullet);
    // Modes that place the bullet by the caption measure it in the button's own font.
    const QSize captionSize = fontMetrics().size(Qt::TextSingleLine, text());
    const BulletLayout layout = BulletLayout::compute(m_alignMode, content, bullet.size(), captionSize);
    if (!bullet.isNull())
        painter.drawPixmap(layout.bullet, bullet, QRect(layout.source, layout.bullet.size()));

    painter.setFont(SongtiFont(CaptionPixels, CaptionWeight));
    if (now.embossed) {
        painter.setPen(palette().color(QPalette::Active, QPalette::Light));
        painter.drawText(layout.caption.translated(2, 2), layout.textFlags, text());
        painter.setPen(palette().color(QPalette::Active, QPalette::Dark));
    } else {
        painter.setPen(now.caption);
    }
    painter.drawText(layout.caption, layout.textFlags, text());
}

void CBulletButton::DrawFrame(QPainter &painter, const QRect &rect, Frame frame) const
{
    const QPalette &colours = palette();
    const QColor face = colours.color(QPalette::Active, QPalette::Button);
    const QColor shadow = colours.color(QPalette::Active, QPalette::Dark);
    const QColor highlight = colours.color(QPalette::Active, QPalette::Light);
    QColor topLeft = face;
    QColor bottomRight = face;
    if (frame == Frame::Sunken) {
        topLeft = shadow;
        bottomRight = highlight;
    } else if (frame == Frame::Raised) {
        topLeft = highlight;
        bottomRight = shadow;
    }
    // QRect::right() and bottom() are the last pixels inside. The top and left lines stop one
    // short of them, so the two shared corners take the bottom-right colour.
    const int right = rect.right();
    const int bottom = rect.bottom();
    painter.setPen(topLeft);
    painter.drawLine(rect.left(), rect.top(), right - 1, rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.left(), bottom - 1);
    painter.setPen(bottomRight);
    painter.drawLine(rect.left(), bottom, right, bottom);
    painter.drawLine(right, rect.top(), right, bottom);
}

void CBulletButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    EnterHover(QGuiApplication::mouseButtons() & Qt::LeftButton);
}

void CBulletButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    LeaveHover();
}

// A button entered with the left mouse button already down looks pressed at once. The repaint
// comes before the signal, so the new look is painted before any slot runs.
void CBulletButton::EnterHover(bool leftButtonDown)
{
    m_click.play();
    m_isPressed = leftButtonDown;
    m_isHighlighted = true;
    m_frame = m_isPressed ? Frame::Sunken : Frame::Raised;
    repaint();
    Q_EMIT hoverEntered(m_tipText);
}

// The frame goes flat even with the focus, while the focus bullet stays, since look() asks
// hasFocus() as well.
void CBulletButton::LeaveHover()
{
    m_frame = Frame::Flat;
    m_isPressed = false;
    m_isHighlighted = false;
    repaint();
    Q_EMIT hoverLeft();
}

void CBulletButton::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no default button: the button with the focus is the one Enter presses.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out; Enter with
    // Shift, Ctrl or Alt goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void CBulletButton::focusInEvent(QFocusEvent *event)
{
    m_isHighlighted = true;
    m_frame = m_isPressed ? Frame::Sunken : Frame::Raised;
    QAbstractButton::focusInEvent(event);
    repaint();
}

void CBulletButton::focusOutEvent(QFocusEvent *event)
{
    m_frame = Frame::Flat;
    m_isHighlighted = false;
    QAbstractButton::focusOutEvent(event);
    repaint();
}

void CBulletButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_isPressed = true;
        m_isHighlighted = false;
        m_frame = Frame::Sunken;
    }
    QAbstractButton::mousePressEvent(event); // takes the focus and arms the click
    repaint();
}

// The state is set back before the base class runs, because that call can emit clicked, and its
// slots then find the button released.
void CBulletButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_isPressed = false;
        m_isHighlighted = true;
        m_frame = Frame::Raised;
    }
    QAbstractButton::mouseReleaseEvent(event);
    repaint();
}

void CBulletButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mouseDoubleClickEvent(event);
        return;
    }
    // The first click of the pair has sent its command. The second press only looks pressed:
    // handled as a press (the default) it would arm a second command for its release.
    m_isPressed = true;
    // The release that follows goes through mouseReleaseEvent and raises the frame again; the base
    // class, not armed, emits no clicked for it.
    m_frame = Frame::Sunken;
    event->accept();
    repaint();
}
