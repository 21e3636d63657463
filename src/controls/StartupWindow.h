#pragma once

#include <QWidget>

class UserControl1;

// The small window shown while a program starts: one picture area, which first shows the
// program's name (and a line saying what it is, when given) and then the merge's status
// pictures; the program closes it once its first screen is shown. It may cover the program's
// main window while that window draws its first screen.
class StartupWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StartupWindow(const QString &programName, const QString &description = QString(),
                           QWidget *parent = nullptr);

    // Shows the picture file in the picture area; a file that cannot be read leaves the
    // area as it was. Returns whether the picture was shown.
    bool setPictureFile(const QString &path);
    QString pictureFile() const { return m_pictureFile; }

    // Lies over `window` from now on, wherever it is placed, as a plain dark area with the
    // picture in its middle: the window can show and draw itself underneath, and nothing of
    // it is seen half drawn.
    void cover(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followCovered();

    QWidget *m_covered = nullptr;
    UserControl1 *m_picture;
    QString m_pictureFile;
};
