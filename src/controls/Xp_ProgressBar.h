#pragma once

#include <QImage>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <functional>

// A progress bar drawn from small chunk pictures (8 x 10 pixels) in one of eight colour
// sets. With `Style` 0 it fills from the left up to the value; with any other `Style` each
// new value moves a block of three half-width chunks 5 pixels to the right, starting again
// at the left after the right end (a busy indicator), and the value `Max` clears it.
// Drawing happens only in the setters and on resize; the drawing stays on the control.
// It raises no events.
class Xp_ProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Value READ value WRITE setValue)
    Q_PROPERTY(int Min READ min WRITE setMin)
    Q_PROPERTY(int Max READ max WRITE setMax)
    Q_PROPERTY(int Style READ progressStyle WRITE setProgressStyle)
    Q_PROPERTY(int ProgressLook READ progressLook WRITE setProgressLook)
public:
    // Shows one of the setters' error messages (title, text). By default a critical
    // message box.
    using MessageSink = std::function<void(const QString &title, const QString &text)>;

    explicit Xp_ProgressBar(QWidget *parent = nullptr);

    int value() const { return m_value; }
    // A value outside Min..Max is ignored; any other draws one step.
    void setValue(int value);
    int min() const { return m_min; }
    // Refused with a message when below 0 or above Max.
    void setMin(int min);
    int max() const { return m_max; }
    // Refused with a message when below Min.
    void setMax(int max);
    int progressStyle() const { return m_style; }
    void setProgressStyle(int style);
    int progressLook() const { return m_look; }
    // 0 master, 1 blue, 2 bluemet, 3 goldmet, 4 grmet, 5 greymet, 6 orangemet, 7 redmet;
    // another number keeps the chunks in use.
    void setProgressLook(int look);

    void setMessageSink(MessageSink sink);

    // The drawing surface, one image pixel per screen pixel (the frame is drawn over it).
    const QImage &surface() const { return m_surface; }

    // Saved state: "Min", "Max", "Value", "Style" and "ProgressLook", each written only when
    // it differs from its default (0, 100, 0, 0, 0). Reading takes the first four unchecked.
    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reset();
    void blockStep();
    void fillStep();
    void paintChunk(const QImage &chunk, double x, double width);
    void showMessage(const QString &text);

    int m_value = 0;
    int m_min = 0;
    int m_max = 100;
    int m_style = 0;
    int m_look = 0;
    std::array<QImage, 3> m_chunks; // the colour set in use: P0, P1, P2
    QImage m_blank;
    MessageSink m_messageSink;

    QImage m_surface;
    int m_width = 0;        // W
    int m_chunkHeight = 0;  // H: the height less 3 pixels above and below
    int m_block = 4;        // k: where the moving block stands
    int m_fillX = 4;        // X: where the next filling chunk goes
    double m_drawn = 0;     // B: the value drawn so far, counted from Min
    double m_last = 0;      // L: the last value taken, counted from Min
    bool m_full = false;
};
