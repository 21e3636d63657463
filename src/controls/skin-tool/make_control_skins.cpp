// Draws the pictures of the skinned controls (scroll bar arrows, thumbs, track textures and
// the progress bar's chunks) and writes them as PNG files into the folder given as argument.
// The output is committed in src/controls/skins; run this again only to change the look.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

QString outputFolder;

void save(const QImage &image, const QString &name)
{
    const QString path = outputFolder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!image.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Horizontal pictures are the vertical ones mirrored across the diagonal.
QImage transposed(const QImage &source)
{
    QImage out(source.height(), source.width(), source.format());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            out.setPixel(y, x, source.pixel(x, y));
    return out;
}

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// A fill that is lighter in the middle of the bar's width and darker towards its edges,
// so a piece reads as slightly rounded.
QLinearGradient acrossWidth(qreal width, const QColor &edge, const QColor &middle)
{
    QLinearGradient gradient(0, 0, width, 0);
    gradient.setColorAt(0.0, edge);
    gradient.setColorAt(0.45, middle);
    gradient.setColorAt(1.0, edge.darker(104));
    return gradient;
}

struct PieceColours {
    QColor border;
    QColor edge;
    QColor middle;
    QColor mark;
};

const PieceColours restColours{QColor(0x8f, 0xa3, 0xbd), QColor(0xdc, 0xe6, 0xf2),
                               QColor(0xfa, 0xfc, 0xff), QColor(0x3d, 0x4f, 0x66)};
const PieceColours pressedColours{QColor(0x4f, 0x76, 0xab), QColor(0xa9, 0xc7, 0xee),
                                  QColor(0xd4, 0xe5, 0xfa), QColor(0x1f, 0x37, 0x58)};
const PieceColours disabledColours{QColor(0xc9, 0xce, 0xd6), QColor(0xee, 0xef, 0xf1),
                                   QColor(0xf7, 0xf8, 0xf9), QColor(0xb5, 0xbc, 0xc6)};
const PieceColours thumbColours{QColor(0x5d, 0x83, 0xb8), QColor(0xb8, 0xd1, 0xf2),
                                QColor(0xe3, 0xee, 0xfc), QColor(0x5d, 0x83, 0xb8)};
const PieceColours thumbPressedColours{QColor(0x3e, 0x66, 0xa0), QColor(0x8d, 0xb3, 0xe6),
                                       QColor(0xbf, 0xd7, 0xf5), QColor(0x3e, 0x66, 0xa0)};

void drawButtonBody(QPainter &p, int width, int height, const PieceColours &c)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(c.border, 1.0));
    p.setBrush(acrossWidth(width, c.edge, c.middle));
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1.0, height - 1.0), 3.0, 3.0);
}

// A 17 x 17 arrow button whose chevron points up (towards the Min end of a vertical bar)
// or down; `shift` nudges the chevron to show the button pressed in.
QImage arrowButton(bool pointsUp, const PieceColours &colours, qreal shift)
{
    QImage image = blankImage(17, 17);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawButtonBody(p, 17, 17, colours);
    QPen pen(colours.mark, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal cx = 8.5 + shift;
    const qreal tip = pointsUp ? 6.5 + shift : 10.5 + shift;
    const qreal base = pointsUp ? 10.5 + shift : 6.5 + shift;
    QPainterPath chevron;
    chevron.moveTo(cx - 4.0, base);
    chevron.lineTo(cx, tip);
    chevron.lineTo(cx + 4.0, base);
    p.drawPath(chevron);
    p.end();
    // The corners outside the rounded button show the track's near-white.
    QImage flat = blankImage(17, 17);
    flat.fill(QColor(0xf4, 0xf5, 0xf7));
    QPainter q(&flat);
    q.drawImage(0, 0, image);
    return flat;
}

// A thumb skin 17 wide: 4-row caps at both ends, bodies that are the same on every row (they
// get stretched), and an 8-row grip centred on the skin's middle.
QImage thumb(int height, const PieceColours &colours)
{
    QImage image(17, height, QImage::Format_ARGB32);
    image.fill(QColor(0xf4, 0xf5, 0xf7));
    QPainter p(&image);
    drawButtonBody(p, 17, height, colours);
    // A soft inner highlight along the left side.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 255, 255, 110));
    p.drawLine(2, 4, 2, height - 5);

    const qreal middle = height / 2.0;
    const int firstLine = int(middle - 3.0);
    for (int i = 0; i < 3; ++i) {
        const int y = firstLine + 2 * i;
        p.setPen(colours.mark);
        p.drawLine(5, y, 11, y);
        p.setPen(QColor(255, 255, 255, 200));
        p.drawLine(5, y + 1, 11, y + 1);
    }
    return image;
}

// One row of the track texture: a light grey pixel at each edge, the middle filled.
QImage trackRow(const QColor &middleEdge, const QColor &middle)
{
    QImage image(17, 1, QImage::Format_ARGB32);
    const QColor edge(0xc8, 0xcc, 0xd2);
    for (int x = 0; x < 17; ++x) {
        QColor colour = edge;
        if (x > 0 && x < 16) {
            const qreal t = 1.0 - qAbs(x - 8) / 7.0; // 0 at the sides, 1 in the middle
            colour = QColor::fromRgbF(middleEdge.redF() + (middle.redF() - middleEdge.redF()) * t,
                                      middleEdge.greenF() + (middle.greenF() - middleEdge.greenF()) * t,
                                      middleEdge.blueF() + (middle.blueF() - middleEdge.blueF()) * t);
        }
        image.setPixelColor(x, 0, colour);
    }
    return image;
}

void writeScrollBarSkins()
{
    struct Named {
        const char *name;
        QImage image;
    };
    const Named pieces[] = {
        {"min-arrow", arrowButton(true, restColours, 0.0)},
        {"max-arrow", arrowButton(false, restColours, 0.0)},
        {"min-arrow-pressed", arrowButton(true, pressedColours, 0.5)},
        {"max-arrow-pressed", arrowButton(false, pressedColours, 0.5)},
        {"min-arrow-disabled", arrowButton(true, disabledColours, 0.0)},
        {"max-arrow-disabled", arrowButton(false, disabledColours, 0.0)},
        {"thumb", thumb(278, thumbColours)},
        {"thumb-pressed", thumb(283, thumbPressedColours)},
        {"track", trackRow(QColor(0xf0, 0xf1, 0xf3), QColor(0xf8, 0xf9, 0xfa))},
        {"track-pressed", trackRow(QColor(0xcf, 0xe2, 0xf8), QColor(0xb4, 0xd0, 0xf2))},
    };
    for (const Named &piece : pieces) {
        save(piece.image, QStringLiteral("vscroll-") + QLatin1String(piece.name));
        save(transposed(piece.image), QStringLiteral("hscroll-") + QLatin1String(piece.name));
    }
}

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// One 8 x 10 chunk: lighter towards the top, a metallic band for the "met" sets, a darker
// last column so neighbouring chunks of a filling bar stay apart. `strength` fades the
// chunk towards white (the trailing pieces of the moving block).
QImage chunk(const QColor &base, bool metallic, qreal strength)
{
    QImage image(8, 10, QImage::Format_ARGB32);
    for (int y = 0; y < 10; ++y) {
        QColor row;
        if (metallic) {
            static const qreal lift[10] = {0.55, 0.75, 0.6, 0.35, 0.1, 0.0, -0.1, -0.15, -0.2, -0.3};
            row = lift[y] >= 0 ? mix(base, Qt::white, lift[y]) : mix(base, Qt::black, -lift[y]);
        } else {
            static const qreal lift[10] = {0.5, 0.4, 0.3, 0.2, 0.1, 0.0, 0.0, -0.05, -0.1, -0.15};
            row = lift[y] >= 0 ? mix(base, Qt::white, lift[y]) : mix(base, Qt::black, -lift[y]);
        }
        for (int x = 0; x < 8; ++x) {
            QColor colour = x == 7 ? mix(row, Qt::black, 0.18) : row;
            image.setPixelColor(x, y, mix(Qt::white, colour, strength));
        }
    }
    return image;
}

void writeProgressChunks()
{
    struct Set {
        const char *name;
        QColor base;
        bool metallic;
    };
    const Set sets[] = {
        {"master", QColor(0x3c, 0xb4, 0x3c), false},
        {"blue", QColor(0x2f, 0x6f, 0xd6), false},
        {"bluemet", QColor(0x3a, 0x6e, 0xb8), true},
        {"goldmet", QColor(0xc8, 0x96, 0x1e), true},
        {"grmet", QColor(0x3f, 0x9a, 0x4a), true},
        {"greymet", QColor(0x80, 0x86, 0x8e), true},
        {"orangemet", QColor(0xe8, 0x7a, 0x1c), true},
        {"redmet", QColor(0xc8, 0x32, 0x32), true},
    };
    const qreal strengths[3] = {0.35, 0.65, 1.0};
    for (const Set &set : sets)
        for (int i = 0; i < 3; ++i)
            save(chunk(set.base, set.metallic, strengths[i]),
                 QStringLiteral("progress-%1-%2").arg(QLatin1String(set.name)).arg(i));
    save(blankImage(8, 10), QStringLiteral("progress-blank"));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    outputFolder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outputFolder);
    writeScrollBarSkins();
    writeProgressChunks();
    return 0;
}
