#include "StartupWindow.h"

#include "CjkFont.h"
#include "UserControl1.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int Width = 420;
constexpr int Height = 180;
// Around the picture while the window covers another: the darker end of the picture's
// gradient.
const QColor CurtainColour(0x1e, 0x22, 0x26);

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
    resize(Width, Height);
    m_picture->setGeometry(0, 0, Width, Height);
    QPalette curtain = palette();
    curtain.setColor(QPalette::Window, CurtainColour);
    setPalette(curtain);
    setAutoFillBackground(true);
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

void StartupWindow::cover(QWidget *window)
{
    if (m_covered)
        m_covered->removeEventFilter(this);
    m_covered = window;
    if (window)
        window->installEventFilter(this);
    followCovered();
}

bool StartupWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_covered) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            followCovered();
            break;
        case QEvent::Destroy:
            m_covered = nullptr;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StartupWindow::followCovered()
{
    if (!m_covered)
        return;
    // The window's frame where the window system has placed it, its own size before that.
    const QRect area = m_covered->isVisible() ? m_covered->frameGeometry() : m_covered->geometry();
    setGeometry(area);
    m_picture->move((area.width() - Width) / 2, (area.height() - Height) / 2);
    if (m_covered->isVisible())
        raise();
}
