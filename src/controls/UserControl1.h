#pragma once

#include <QImage>
#include <QPainter>
#include <QVariantMap>
#include <QWidget>

#include <optional>

// The picture panel: a face that keeps whatever is painted on it (white underneath), shows
// its `Picture` stretched over the whole face, paints any picture or part of one on request,
// and hands its key and mouse events to the container. Geometry is in twips.
//
// The events pass their arguments by reference: a handler connected directly may change
// them. A key whose code a handler sets to 0 is swallowed; other keys go on to the parent.
class UserControl1 : public QWidget
{
    Q_OBJECT
public:
    explicit UserControl1(QWidget *parent = nullptr);

    // A null image is "no picture".
    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture);

    // Draws the source rectangle (x2, y2, width2, height2) of `picture`, scaled, into the
    // destination rectangle (x1, y1, width1, height1) of the face, all in twips. A missing
    // destination size is the picture's own size, a missing source origin (0, 0), a missing
    // source size the rest of the picture, a missing opcode a plain copy. Anything that cannot
    // be painted (no picture, an empty rectangle) leaves the face as it was.
    void paintPicture(const QImage &picture, float x1, float y1,
                      std::optional<float> width1 = {}, std::optional<float> height1 = {},
                      std::optional<float> x2 = {}, std::optional<float> y2 = {},
                      std::optional<float> width2 = {}, std::optional<float> height2 = {},
                      std::optional<QPainter::CompositionMode> opcode = {});

    // The visible face as it stands, one image pixel per screen pixel.
    QImage face() const;

    // Saved state: "Picture", written only when there is one.
    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

Q_SIGNALS:
    void KeyDown(int &keyCode, int &shift);
    void KeyPress(int &keyAscii);
    void KeyUp(int &keyCode, int &shift);
    void mouseDown(int &button, int &shift, float &x, float &y);
    void MouseMove(int &button, int &shift, float &x, float &y);
    void MouseUp(int &button, int &shift, float &x, float &y);
    // A property changed that the host should save.
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintStretched();
    // Grows the face to cover the widget, keeping what is painted (new area white). The face
    // never shrinks, so a painting survives the control being made smaller and larger again.
    // Qt delivers resize events of hidden widgets late, so every use of the face checks this.
    void fitFace() const;

    QImage m_picture;
    mutable QImage m_face;
};
