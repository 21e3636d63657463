#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

// The start-up picture inside a program's main window (see StartupWindow::cover): a child
// that lies over everything else in the window, a plain dark area with the picture where it
// stands on the screen. It is part of the window's own picture, so however the window
// system stacks and shows the window, nothing of the window is seen without it; the
// window's other children draw beneath it all the same.
class StartupWindowCover : public QWidget
{
    Q_OBJECT
public:
    explicit StartupWindowCover(QWidget *window);

    // The picture, and where on the screen it stands (it is drawn there when that lies inside
    // the window, else in the window's middle).
    void setPicture(const QPixmap &picture, const QRect &onScreen);
    QRect pictureArea() const;
    // True once the window has been drawn on the screen with the cover in it.
    bool isOnScreen() const { return m_shown; }

    static QColor curtainColour();

Q_SIGNALS:
    // The window has been drawn on the screen with the cover in it (once, after the paint).
    void shownOnScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    QRect m_pictureOnScreen;
    bool m_shown = false;
};
