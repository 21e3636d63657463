/*
 * Keeps a lasting image, the face, that drawing goes into, and copies it to the screen on paint
 * events. A new picture or a resize runs through paintStretched() to paintPicture(), which draws
 * into the face and asks for a repaint. Input events become signals whose arguments are passed by
 * reference, and for keys the value a handler leaves behind decides whether the event goes
 * further.
 */
#include "UserControl1.h"

#include "KeyCodes.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

#include <cmath>

UserControl1::UserControl1(QWidget *parent)
    : QWidget(parent)
{
    // Qt then skips erasing the background, so paintEvent() has to cover every pixel it is asked
    // for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitFace();
}

QImage UserControl1::face() const
{
    fitFace();
    return m_face.size() == size() ? m_face : m_face.copy(rect());
}

// Grows the face but never shrinks it: a 100x20 face in a 60x40 widget becomes 100x40. Old pixels
// keep their place and the added area starts white, so what a smaller widget cuts off is still
// there when it grows again.
void UserControl1::fitFace() const
{
    const QSize needed = m_face.size().expandedTo(size());
    if (m_face.size() == needed && !m_face.isNull())
        return;
    QImage fitted(needed, QImage::Format_ARGB32_Premultiplied);
    fitted.fill(Qt::white);
    if (!m_face.isNull() && !fitted.isNull()) {
        QPainter painter(&fitted);
        painter.drawImage(0, 0, m_face);
    }
    m_face = fitted;
}

// A null picture is stored and announced as well, but paintPicture() returns before drawing it, so
// the face keeps its pixels.
void UserControl1::setPicture(const QImage &picture)
{
    m_picture = picture;
    paintStretched();
    Q_EMIT propertyChanged(QStringLiteral("Picture"));
}

void UserControl1::paintStretched()
{
    paintPicture(m_picture, 0, 0, float(Twips::fromPixels(width())),
                 float(Twips::fromPixels(height())), 0.0f, 0.0f);
}

void UserControl1::paintPicture(const QImage &picture, float x1, float y1,
                                std::optional<float> width1, std::optional<float> height1,
                                std::optional<float> x2, std::optional<float> y2,
                                std::optional<float> width2, std::optional<float> height2,
                                std::optional<QPainter::CompositionMode> opcode)
{
    fitFace();
    if (picture.isNull() || m_face.isNull())
        return;
    const double pictureWidth = Twips::fromPixels(picture.width());
    const double pictureHeight = Twips::fromPixels(picture.height());
    const double sx = x2.value_or(0.0f);
    const double sy = y2.value_or(0.0f);
    // An omitted source size is what remains past the offset, while an omitted target size is the
    // full picture. With a 10-pixel picture and x2 = 30, 120 twips of source are stretched over
    // 150.
    const double sw = width2 ? double(*width2) : pictureWidth - sx;
    const double sh = height2 ? double(*height2) : pictureHeight - sy;
    const double dw = width1 ? double(*width1) : pictureWidth;
    const double dh = height1 ? double(*height1) : pictureHeight;
    const double values[] = {double(x1), double(y1), dw, dh, sx, sy, sw, sh};
    for (double v : values)
        if (!std::isfinite(v))
            return;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;

    const double p = Twips::PerPixel;
    const QRectF target(x1 / p, y1 / p, dw / p, dh / p);
    const QRectF source(sx / p, sy / p, sw / p, sh / p);
    QPainter painter(&m_face);
    // By default the picture replaces the pixels below it, alpha included, rather than blending
    // with them.
    painter.setCompositionMode(opcode.value_or(QPainter::CompositionMode_Source));
    painter.drawImage(target, picture, source);
    painter.end();
    // Rounded outwards, so pixels that a fractional edge only partly covers are repainted too.
    update(target.toAlignedRect());
}

void UserControl1::readProperties(const QVariantMap &bag)
{
    setPicture(bag.value(QStringLiteral("Picture")).value<QImage>());
}

QVariantMap UserControl1::writeProperties() const
{
    QVariantMap bag;
    // Left out when null; readProperties() turns the absent key back into a null image.
    if (!m_picture.isNull())
        bag.insert(QStringLiteral("Picture"), m_picture);
    return bag;
}

void UserControl1::paintEvent(QPaintEvent *event)
{
    fitFace();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_face, event->rect());
}

void UserControl1::resizeEvent(QResizeEvent *)
{
    fitFace();
    // The stored picture is stretched anew over the whole widget, covering anything else drawn
    // there.
    paintStretched();
}

void UserControl1::keyPressEvent(QKeyEvent *event)
{
    const int pressed = KeyCodes::fromQtKey(event->key());
    int keyCode = pressed;
    int shift = Twips::shiftMask(event->modifiers());
    Q_EMIT KeyDown(keyCode, shift);
    // Swallowed means a handler set a non-zero code to 0; a key whose code was 0 from the start
    // doesn't count. A swallowed KeyDown also holds back KeyPress.
    bool swallowed = pressed != 0 && keyCode == 0;
    const QString text = event->text();
    if (!swallowed && !text.isEmpty()) {
        const int typed = text.at(0).unicode();
        int keyAscii = typed;
        Q_EMIT KeyPress(keyAscii);
        swallowed = typed != 0 && keyAscii == 0;
    }
    // Unless swallowed, the event is left ignored and Qt offers it to the parent widget.
    event->setAccepted(swallowed);
}

void UserControl1::keyReleaseEvent(QKeyEvent *event)
{
    const int released = KeyCodes::fromQtKey(event->key());
    int keyCode = released;
    int shift = Twips::shiftMask(event->modifiers());
    Q_EMIT KeyUp(keyCode, shift);
    event->setAccepted(released != 0 && keyCode == 0);
}

namespace {

struct MouseArguments {
    int button;
    int shift;
    float x;
    float y;
};

// Press and release pass the one button that changed, since a release no longer lists it among
// those held; a move passes all held buttons, so left and right together give 3.
MouseArguments argumentsOf(const QMouseEvent *event, Qt::MouseButtons buttons)
{
    const QPointF at = event->position();
    return {Twips::buttonMask(buttons), Twips::shiftMask(event->modifiers()),
            float(Twips::fromPixels(1) * at.x()), float(Twips::fromPixels(1) * at.y())};
}

} // namespace

void UserControl1::mousePressEvent(QMouseEvent *event)
{
    MouseArguments a = argumentsOf(event, event->button());
    Q_EMIT mouseDown(a.button, a.shift, a.x, a.y);
    event->accept();
}

void UserControl1::mouseMoveEvent(QMouseEvent *event)
{
    MouseArguments a = argumentsOf(event, event->buttons());
    Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
    event->accept();
}

void UserControl1::mouseReleaseEvent(QMouseEvent *event)
{
    MouseArguments a = argumentsOf(event, event->button());
    Q_EMIT MouseUp(a.button, a.shift, a.x, a.y);
    event->accept();
}
