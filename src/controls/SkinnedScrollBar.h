#pragma once

#include "RepeatTimer.h"

#include <QVariantMap>
#include <QWidget>

class UserControl1;
struct ScrollBarSkins;

// A scroll bar drawn from skin bitmaps: an arrow button at each end, a track and a thumb
// whose length is the share LargeChange / (Max - Min) of the track. The arrows step `Value`
// by SmallChange (once at the press, again after 500 ms, then every 50 ms up to the end of
// the range), the track on either side of the thumb pages it by LargeChange (at the press,
// then every 50 ms while held), and the thumb can be dragged.
//
// All geometry inside the bar is in twips (15 to a pixel); the bar is 255 twips (17 pixels)
// thick whatever its container sets. Under the face a strip twice as long as the bar carries
// the thumb in its middle and a page area on each side of it; moving the strip moves them
// together, the bar clips it and the arrows lie over both ends.
//
// Setting a property never raises Change by itself: only a relayout whose thumb length
// differs from the last one does. The user's own steps, repeats and drags raise Change.
// VScroll and HScroll are the two orientations.
class SkinnedScrollBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int LargeChange READ largeChange WRITE setLargeChange)
    Q_PROPERTY(int SmallChange READ smallChange WRITE setSmallChange)
    Q_PROPERTY(int Max READ max WRITE setMax)
    Q_PROPERTY(int Min READ min WRITE setMin)
    Q_PROPERTY(int Value READ value WRITE setValue)
public:
    // Thickness of the bar and length of each arrow button, in twips.
    static constexpr int Thickness = 255;

    SkinnedScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr,
                     RepeatTimerFactory timers = {});

    Qt::Orientation orientation() const { return m_orientation; }

    int largeChange() const { return m_largeChange; }
    void setLargeChange(int largeChange);
    int smallChange() const { return m_smallChange; }
    void setSmallChange(int smallChange);
    // Min and Max are stored unchecked; Value is not brought into a new range.
    int max() const { return m_max; }
    void setMax(int max);
    int min() const { return m_min; }
    void setMin(int min);
    int value() const { return m_value; }
    // Clamps to Min..Max (to Max when Min lies above Max and the value beyond both).
    void setValue(int value);

    // Nominal thumb length of the last relayout, in twips, before the 240-twip minimum.
    int thumbLength() const { return m_thumbLength; }

    // Saved state: "Enabled", "LargeChange", "SmallChange", "Max", "Min"; each is written
    // only when it differs from its default (true, 1, 1, 100, 0). Value is never saved.
    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // Mouse arguments are those of the piece that got the event (twips relative to it)
    // and may be changed by a directly connected handler.
    void MouseUp(int &button, int &shift, float &x, float &y);
    void MouseDown(int &button, int &shift, float &x, float &y);
    void Change();
    void Scroll();
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum End { MinEnd, MaxEnd };

    static constexpr double BothArrows = 2.0 * Thickness;
    static constexpr int ArrowDelay = 500;     // ms before an arrow repeats
    static constexpr int RepeatInterval = 50;  // ms between repeated steps

    // Whether a computed number can be stored as a 32-bit value; one that cannot is not stored.
    static bool fitsInt(double value);

    void buildPieces();
    void relayout();
    void reposition();
    bool stripPositionFor(double value, double &position) const;
    double valueAtStripPosition(double stripPosition) const;
    void paintThumb(const QImage &skin);
    void applyEnabledLook();
    bool enabledItself() const;

    void pressArrow(End end);
    void arrowTick(End end);
    void releaseArrow(End end);
    void arrowStep(End end);
    void pressPage(End end);
    void pageTick(End end);
    void releasePage(End end);
    void pageStep(End end);
    void pressThumb();
    void releaseThumb();
    void moveOverThumb(int buttons, float along);
    void dragThumb(float along);

    // Geometry along the bar's axis and across it, in twips, read back from the pieces.
    double barLength() const;
    double positionOf(const QWidget *piece) const;
    double lengthOf(const QWidget *piece) const;
    void setPositionOf(QWidget *piece, double twips);
    void setLengthOf(QWidget *piece, double twips);
    void setThicknessOf(QWidget *piece);
    float alongAxis(float x, float y) const;

    RepeatTimer *arrowTimer(End end) const;
    RepeatTimer *pageTimer(End end) const;
    UserControl1 *arrow(End end) const;
    UserControl1 *page(End end) const;

    const Qt::Orientation m_orientation;
    const ScrollBarSkins &m_skins;

    int m_largeChange = 0;
    int m_smallChange = 0;
    int m_max = 0;
    int m_min = 0;
    int m_value = 0;
    int m_thumbLength = 0;
    int m_lastThumbLength = 0;
    int m_grabOffset = 0;
    double m_paintedThumbLength = -1; // twips; the length the thumb's painting was made for

    UserControl1 *m_strip = nullptr;
    UserControl1 *m_minPage = nullptr;
    UserControl1 *m_maxPage = nullptr;
    UserControl1 *m_thumb = nullptr;
    UserControl1 *m_minArrow = nullptr;
    UserControl1 *m_maxArrow = nullptr;
    RepeatTimer *m_minPageTimer = nullptr;
    RepeatTimer *m_maxPageTimer = nullptr;
    RepeatTimer *m_minArrowTimer = nullptr;
    RepeatTimer *m_maxArrowTimer = nullptr;
};
