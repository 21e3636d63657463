#include "Xp_ProgressBar.h"

#include "ProgressChunks.h"

#include <QMessageBox>
#include <QPainter>
#include <QPaintEvent>

namespace {

constexpr int Margin = 3;      // rows above and below the chunks
constexpr int BlockStart = 4;  // first block and first filling chunk
constexpr int BlockRestart = 2;
constexpr int BlockStep = 5;
constexpr int FillStep = 8;    // filling chunks touch

const QColor background(Qt::white);

} // namespace

Xp_ProgressBar::Xp_ProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_chunks(ProgressChunks::shared().sets.at(0))
    , m_blank(ProgressChunks::shared().blank)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_messageSink = [this](const QString &title, const QString &text) {
        QMessageBox::critical(this, title, text);
    };
    resize(sizeHint());
    reset();
}

QSize Xp_ProgressBar::sizeHint() const
{
    return {160, 16};
}

void Xp_ProgressBar::setMessageSink(MessageSink sink)
{
    m_messageSink = std::move(sink);
}

void Xp_ProgressBar::showMessage(const QString &text)
{
    if (m_messageSink)
        m_messageSink(QStringLiteral("Error"), text);
}

void Xp_ProgressBar::setValue(int value)
{
    if (value > m_max || value < m_min)
        return;
    m_value = value;
    Q_EMIT propertyChanged(QStringLiteral("Value"));
    // A resize of a hidden control reaches us late; draw on the size it has now.
    if (m_surface.size() != size())
        reset();
    if (m_style != 0) {
        if (value == m_max)
            reset();
        else
            blockStep();
    } else {
        fillStep();
    }
}

void Xp_ProgressBar::setMin(int min)
{
    if (min > m_max) {
        showMessage(QStringLiteral("Minimum can NOT be biger than maximum !"));
    } else if (min >= 0) {
        m_min = min;
        Q_EMIT propertyChanged(QStringLiteral("Min"));
    } else {
        showMessage(QStringLiteral("Minimum can NOT be smaller then 0 !"));
    }
}

void Xp_ProgressBar::setMax(int max)
{
    if (max < m_min) {
        showMessage(QStringLiteral("Maximum can NOT be smaller than minimum !"));
        return;
    }
    m_max = max;
    Q_EMIT propertyChanged(QStringLiteral("Max"));
}

void Xp_ProgressBar::setProgressStyle(int style)
{
    m_style = style;
    Q_EMIT propertyChanged(QStringLiteral("Style"));
}

void Xp_ProgressBar::setProgressLook(int look)
{
    m_look = look;
    Q_EMIT propertyChanged(QStringLiteral("ProgressLook"));
    const auto &sets = ProgressChunks::shared().sets;
    if (look >= 0 && look < sets.size())
        m_chunks = sets.at(look);
}

void Xp_ProgressBar::readProperties(const QVariantMap &bag)
{
    m_min = bag.value(QStringLiteral("Min"), 0).toInt();
    m_max = bag.value(QStringLiteral("Max"), 100).toInt();
    m_value = bag.value(QStringLiteral("Value"), 0).toInt();
    m_style = bag.value(QStringLiteral("Style"), 0).toInt();
    setProgressLook(bag.value(QStringLiteral("ProgressLook"), 0).toInt());
}

QVariantMap Xp_ProgressBar::writeProperties() const
{
    QVariantMap bag;
    auto write = [&bag](const char *name, int value, int byDefault) {
        if (value != byDefault)
            bag.insert(QLatin1String(name), value);
    };
    write("Min", m_min, 0);
    write("Max", m_max, 100);
    write("Value", m_value, 0);
    write("Style", m_style, 0);
    write("ProgressLook", m_look, 0);
    return bag;
}

void Xp_ProgressBar::resizeEvent(QResizeEvent *)
{
    reset();
}

// Clears the surface and starts both styles again from the left; paints nothing else.
void Xp_ProgressBar::reset()
{
    m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(background);
    m_block = BlockStart;
    m_fillX = BlockStart;
    m_drawn = double(m_value) - m_min;
    m_last = m_drawn;
    m_full = false;
    m_width = width();
    m_chunkHeight = height() - 2 * Margin;
    update();
}

void Xp_ProgressBar::paintChunk(const QImage &chunk, double x, double width)
{
    if (chunk.isNull() || m_surface.isNull() || width <= 0 || m_chunkHeight <= 0)
        return;
    QPainter painter(&m_surface);
    painter.drawImage(QRectF(x, Margin, width, m_chunkHeight), chunk,
                      QRectF(0, 0, chunk.width(), chunk.height()));
    painter.end();
    update(QRectF(x, Margin, width, m_chunkHeight).toAlignedRect());
}

// The block: P0 at k, P1 at k + 5, P2 at k + 10, each half a chunk wide; the piece the
// previous step left behind at k - 5 is erased.
void Xp_ProgressBar::blockStep()
{
    const double piece = m_chunks[0].width() / 2.0;
    const int k = m_block;
    if (k != BlockRestart && k != BlockStart)
        paintChunk(m_blank, k - BlockStep, piece);
    if (k + 4 * BlockStep < m_width)
        paintChunk(m_chunks[2], k + 2 * BlockStep, piece);
    if (k + 2 * BlockStep < m_width)
        paintChunk(m_chunks[1], k + BlockStep, piece);
    if (k + BlockStep < m_width)
        paintChunk(m_chunks[0], k, piece);
    if (k + BlockStep >= m_width) {
        paintChunk(m_blank, k, m_width - Margin - k);
        m_block = BlockRestart;
    } else {
        m_block = k + BlockStep;
    }
}

// Chunks of P2 from the left up to the share of the width that the value stands for; a
// value lower than the last one clears the bar and draws it again up to the new value.
void Xp_ProgressBar::fillStep()
{
    if (m_value <= m_min) {
        reset();
        return;
    }
    const double reached = double(m_value) - m_min;
    if (reached < m_last) {
        reset();
    } else {
        m_drawn += reached - m_last;
        m_last = reached;
    }
    const double range = double(m_max) - m_min; // positive: Min < Value <= Max
    const QImage &chunk = m_chunks[2];
    while (!m_full && m_fillX < m_drawn * m_width / range) {
        if (m_fillX + FillStep >= m_width) {
            paintChunk(chunk, m_fillX, m_width - Margin - m_fillX);
            m_full = true;
            break;
        }
        paintChunk(chunk, m_fillX, chunk.width());
        m_fillX += FillStep;
    }
}

void Xp_ProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background);
    painter.drawImage(0, 0, m_surface);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QColor(0x7f, 0x9d, 0xb9));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
}
