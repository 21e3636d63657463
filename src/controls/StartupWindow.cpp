#include "StartupWindow.h"

#include "CjkFont.h"
#include "KeptInside.h"
#include "RegularFile.h"
#include "UserControl1.h"
#include "WindowFill.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>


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
    gradient.setColorAt(1, StartupWindowCover::curtainColour());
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
    m_picture->setPicture(startingPicture(programName, description));
    m_picture->installEventFilter(this);
    // Placed before it is shown, so a window manager leaves it there.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

StartupWindow::~StartupWindow()
{
    delete m_cover;
}

void StartupWindow::showOnScreen(int waitMs)
{
    m_pictureOnScreen = false;
    // Dark, not the screen behind, until the picture is drawn.
    WindowFill::set(*this, StartupWindowCover::curtainColour());
    show();
    // The thread sleeps until the picture's paint or the bound, handling what comes meanwhile.
    QEventLoop drawn;
    QTimer::singleShot(waitMs, &drawn, &QEventLoop::quit);
    m_untilDrawn = &drawn;
    if (!m_pictureOnScreen)
        drawn.exec();
    m_untilDrawn = nullptr;
    // What was drawn reaches the window system before the program goes on.
    QGuiApplication::sync();
}

bool StartupWindow::setPictureFile(const QString &path)
{
    // Never waited on: a FIFO under the name is no picture.
    QFile file;
    if (!OpenRegularFile(file, path))
        return false;
    // Status pictures carry the .sys name: the reader recognises them by their content.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    m_picture->setPicture(image);
    m_pictureFile = path;
    showPictureInCover();
    return true;
}

void StartupWindow::cover(QWidget *window)
{
    delete m_cover;
    m_covered = window;
    if (!window)
        return;
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved))
        placeCentredOnPicture(window);
    m_cover = new StartupWindowCover(window);
    connect(m_cover, &StartupWindowCover::shownOnScreen, this, &StartupWindow::coverShownOnScreen);
    showPictureInCover();
    WindowFill::set(*window, StartupWindowCover::curtainColour());
    // Without a window manager the window, made after this one, would come up above it;
    // with one, this window stays on top of it.
    if (isVisible() && window->internalWinId())
        raise();
}

void StartupWindow::placeCentredOnPicture(QWidget *window) const
{
    QRect place(QPoint(), window->frameGeometry().size());
    place.moveCenter(geometry().center());
    if (const QScreen *screen = this->screen())
        place = KeptInside(place, screen->availableGeometry());
    window->move(place.topLeft());
}

void StartupWindow::showPictureInCover()
{
    if (m_cover)
        m_cover->setPicture(m_picture->grab(), geometry());
}

void StartupWindow::coverShownOnScreen()
{
    // The window shows the picture where this window does: this one can go (the window
    // system takes the window's picture first, as it takes a program's requests in order).
    // From now on a part of the window that comes into view keeps what was there until the
    // window draws it again (this window's picture, which the cover shows there too), as any
    // window does.
    if (m_covered)
        WindowFill::clear(*m_covered);
    hide();
}

bool StartupWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::Paint && windowHandle() && windowHandle()->isExposed()) {
        m_pictureOnScreen = true;
        // Ends once the paint is done and on its way to the screen.
        if (m_untilDrawn)
            m_untilDrawn->quit();
    }
    return QWidget::eventFilter(watched, event);
}

void StartupWindow::closeEvent(QCloseEvent *event)
{
    if (m_covered && m_cover && !m_cover->isOnScreen())
        WindowFill::clear(*m_covered);
    delete m_cover;
    QWidget::closeEvent(event);
}
