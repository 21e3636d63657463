// Draws the disc launcher's pictures: the menu's background (installation/Setup/Autovela.bmp),
// the maker's link picture (installation/KELMARIS.BMP), the three bullets of the menu buttons
// and the window icon (src/launcher/resources). The output is committed; run this again only
// to change the look:
//   cmake --build build --target make_launcher_pictures
//   build/src/launcher/make_launcher_pictures .
// Needs the Noto CJK fonts (fonts-noto-cjk).

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

const QColor Dark(0x1e, 0x22, 0x26);
const QColor Metal(0x3a, 0x40, 0x46);
const QColor Panel(0x2b, 0x31, 0x36);   // behind the buttons; also the bullets' ground
const QColor Band(0x17, 0x1a, 0x1d);    // the bottom band of status line and link
const QColor Green(0x39, 0xb7, 0x67);
const QColor LightGreen(0x8a, 0xdb, 0xa7);
const QColor Grey(0xa9, 0xb3, 0xbc);

int failures = 0;

void save(const QImage &image, const QString &path)
{
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++failures;
    }
}

QFont cjk(const char *family, int pixels, int weight = QFont::Normal)
{
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// 463 × 397: title above, a plain panel where the buttons go (x 95–445, y 140–360), and a
// dark band at the bottom for the status line (9, 370) and the maker's link (325, 370).
QImage background()
{
    QImage image(463, 397, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, 397);
    ground.setColorAt(0, Metal);
    ground.setColorAt(1, Dark);
    p.fillRect(image.rect(), ground);

    // A large faint character behind the title.
    p.setFont(cjk("Noto Serif CJK SC", 150, QFont::Bold));
    p.setPen(QColor(255, 255, 255, 14));
    p.drawText(QRect(290, -28, 180, 180), Qt::AlignCenter, QString::fromUtf8("読"));

    p.setFont(cjk("Noto Sans CJK SC", 40, QFont::Bold));
    p.setPen(LightGreen);
    p.drawText(QPoint(30, 64), QStringLiteral("Yomira"));
    p.setFont(cjk("Noto Sans CJK SC", 15));
    p.setPen(Grey);
    p.drawText(QPoint(33, 92), QString::fromUtf8("日汉·汉日词典系列软件"));
    p.setFont(cjk("Noto Sans CJK SC", 12));
    p.drawText(QPoint(33, 116), QString::fromUtf8("安装与使用  ·  请在下面选择要启动的程序"));
    p.fillRect(QRect(30, 124, 403, 2), Green);

    // The left column beside the buttons: kana for the learner, quietly.
    p.setFont(cjk("Noto Serif CJK SC", 26));
    p.setPen(QColor(0x8a, 0xdb, 0xa7, 70));
    const char *kana[] = {"あ", "い", "う", "え", "お"};
    for (int i = 0; i < 5; ++i)
        p.drawText(QRect(30, 142 + i * 43, 50, 40), Qt::AlignCenter, QString::fromUtf8(kana[i]));

    // The panel behind the buttons: one plain colour, so every caption reads the same.
    QPainterPath panel;
    panel.addRoundedRect(QRectF(88.5, 134.5, 364, 232), 6, 6);
    p.fillPath(panel, Panel);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.drawPath(panel);

    p.fillRect(QRect(0, 366, 463, 31), Band);
    p.fillRect(QRect(0, 366, 463, 1), Green);
    p.end();
    return image;
}

// 110 × 21: the maker's name on the bottom band's colour.
QImage makerLink()
{
    QImage image(110, 21, QImage::Format_RGB32);
    image.fill(Band);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Green);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(4, 4.5, 12, 12));
    p.setBrush(Band);
    p.drawEllipse(QRectF(7.5, 8, 5, 5));
    p.setFont(cjk("Noto Sans CJK SC", 12, QFont::Bold));
    p.setPen(LightGreen);
    p.drawText(QRect(21, 0, 89, 21), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Orvane"));
    p.setFont(cjk("Noto Sans CJK SC", 10));
    p.setPen(Grey);
    p.drawText(QRect(21, 0, 86, 21), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("web"));
    p.end();
    return image;
}

// 6 × 6 in at most 16 colours: a small diamond on the panel's colour.
QImage bullet(const QColor &colour)
{
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(Panel);
    const char *shape[] = {"..##..", ".####.", "######", "######", ".####.", "..##.."};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (shape[y][x] == '#')
                image.setPixelColor(x, y, colour);
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

QImage icon()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(32, 32, 30, 24, 22);
    disc.setColorAt(0, QColor(0x5a, 0x62, 0x6a));
    disc.setColorAt(1, Dark);
    p.setBrush(disc);
    p.setPen(QPen(Green, 3));
    p.drawEllipse(QRectF(3.5, 3.5, 57, 57));
    p.setBrush(Dark);
    p.setPen(QPen(LightGreen, 1.5));
    p.drawEllipse(QRectF(26, 26, 12, 12));
    p.setFont(cjk("Noto Sans CJK SC", 22, QFont::Bold));
    p.setPen(LightGreen);
    p.drawText(QRect(0, 4, 64, 22), Qt::AlignCenter, QString::fromUtf8("読"));
    p.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_launcher_pictures <source folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString resources = root + QStringLiteral("/src/launcher/resources/");
    save(background(), root + QStringLiteral("/installation/Setup/Autovela.bmp"));
    save(makerLink(), root + QStringLiteral("/installation/KELMARIS.BMP"));
    save(bullet(LightGreen), resources + QStringLiteral("IDB_BTNU.bmp"));
    save(bullet(QColor(0xf2, 0xa6, 0x3a)), resources + QStringLiteral("IDB_BTNF.bmp"));
    save(bullet(QColor(0x70, 0x76, 0x7c)), resources + QStringLiteral("IDB_BTND.bmp"));
    save(icon(), resources + QStringLiteral("Autovela.png"));
    return failures == 0 ? 0 : 1;
}
