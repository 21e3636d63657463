#include "StartupWindow.h"

#include "CjkFont.h"
#include "UserControl1.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int Width = 420;
constexpr int Height = 180;

// What the picture area shows before any status picture: the program's name.
QImage startingPicture(const QString &programName, const QString &description)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, Height);
    gradient.setColorAt(0, QColor(0x3a, 0x40, 0x46));
    gradient.setColorAt(1, QColor(0x1e, 0x22, 0x26));
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(0, Height - 8, Width, 8, QColor(0x39, 0xb7, 0x67));
    QFont title(CjkFont::family(), 26, QFont::Bold);
    painter.setFont(title);
    painter.setPen(QColor(0x8a, 0xdb, 0xa7));
    painter.drawText(28, 62, programName);
    QFont text(CjkFont::family(), 11);
    painter.setFont(text);
    painter.setPen(QColor(0xa9, 0xb3, 0xbc));
    painter.drawText(30, 90, description);
    painter.setPen(QColor(0xff, 0xff, 0xff));
    painter.drawText(30, 140, QStringLiteral("正在启动……"));
    return image;
}

} // namespace

StartupWindow::StartupWindow(const QString &programName, const QString &description, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint)
    , m_picture(new UserControl1(this))
{
    setFixedSize(Width, Height);
    m_picture->setGeometry(0, 0, Width, Height);
    m_picture->setPicture(startingPicture(programName, description));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool StartupWindow::setPictureFile(const QString &path)
{
    // Status pictures carry the .sys name: the reader recognises them by their content.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    m_picture->setPicture(image);
    m_pictureFile = path;
    return true;
}
