#pragma once

#include "StartupWindowCover.h"

#include <QPointer>
#include <QWidget>

class QEventLoop;
class UserControl1;

// The small window shown while a program starts: one picture area, which first shows the
// program's name (and a line saying what it is, when given) and then the merge's status
// pictures; the program closes it once its first screen is shown.
//
// It can cover the program's main window while that window draws its first screen: the
// window then shows a plain dark area with the same picture at the same place on the screen
// (a StartupWindowCover inside the window), and the small window goes as soon as the window
// shows it. The picture never moves, and nothing of the window is seen half drawn, whether a
// window manager stacks, places and maps the windows or not.
class StartupWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StartupWindow(const QString &programName, const QString &description = QString(),
                           QWidget *parent = nullptr);
    ~StartupWindow() override;

    // Shows the window and lets events run until the window system has drawn it, for at most
    // `waitMs`, sleeping while none comes: a program that is busy for a while after this shows
    // the picture meanwhile.
    void showOnScreen(int waitMs = 1000);

    // Shows the picture file in the picture area; a file that cannot be read leaves the
    // area as it was. Returns whether the picture was shown.
    bool setPictureFile(const QString &path);
    QString pictureFile() const { return m_pictureFile; }

    // From now on `window` (not shown yet) shows the picture over all it holds, at the place
    // on the screen where this window shows it: the window can show and draw itself beneath,
    // and nothing of it is seen half drawn. A window that has not been placed is put centred
    // on the picture, as far as the screen allows. Until the window has drawn itself, the
    // window system fills it with the dark colour around the picture. Closing this window
    // takes the picture away from the window too.
    void cover(QWidget *window);
    StartupWindowCover *windowCover() const { return m_cover; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void placeCentredOnPicture(QWidget *window) const;
    void coverShownOnScreen();
    void showPictureInCover();

    QPointer<QWidget> m_covered;
    QPointer<StartupWindowCover> m_cover;
    UserControl1 *m_picture;
    QString m_pictureFile;
    bool m_pictureOnScreen = false;
    QEventLoop *m_untilDrawn = nullptr; // showOnScreen() waits in it for the picture's paint
};
