#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

class ClickSound;

// A menu button with no face of its own: its parent's picture shows through. It draws a thin
// edge that follows the mouse and the focus (flat at rest, raised under the mouse or with the
// focus, sunken while pressed), a small bullet and its caption in a bold "宋体". The mouse
// coming onto it plays a click and offers its tip for the status line. A click is the
// ordinary `clicked` signal; a double click counts as one click. With the focus, Space,
// Return or Enter click it.
class CBulletButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Frame { Flat, Sunken, Raised };
    enum class Bullet { None, Normal, Focus, Disabled };

    // How the button looks in its present state.
    struct Look {
        Frame frame;
        Bullet bullet;
        QColor caption;
        bool embossed; // disabled: a light copy of the caption under the dark one
    };

    explicit CBulletButton(ClickSound &click, QWidget *parent = nullptr);

    // Loads the bullets of the normal, focus and disabled state (the last two may be empty)
    // and puts the bullet left of the caption. False as soon as one named bullet fails to load.
    bool SetBitmaps(const QString &normal, const QString &focus = QString(), const QString &disabled = QString());
    void SetAlignMode(int mode) { m_alignMode = mode; }

    void setTipText(const QString &tip) { m_tipText = tip; }
    QString tipText() const { return m_tipText; }
    // The caption's colour while not pressed.
    void setCaptionColour(const QColor &colour);

    Look look() const;

Q_SIGNALS:
    // The mouse came onto the button: the status line shows `tip`.
    void hoverEntered(const QString &tip);
    // The mouse left it: the status line shows its prompt again.
    void hoverLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void EnterHover(bool leftButtonDown);
    void LeaveHover();
    void DrawFrame(QPainter &painter, const QRect &rect, Frame frame) const;
    QPixmap bulletPixmap(Bullet bullet) const;

    ClickSound &m_click;
    QString m_tipText;
    QColor m_captionColour{255, 255, 255};
    QPixmap m_normalBitmap;
    QPixmap m_focusBitmap;
    QPixmap m_disabledBitmap;
    int m_alignMode = 0;
    bool m_isHighlighted = false;
    bool m_isPressed = false;
    Frame m_frame = Frame::Flat;
};
