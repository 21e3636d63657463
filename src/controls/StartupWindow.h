#pragma once

#include <QWidget>

class UserControl1;

// The small window shown while a program starts: one picture area, which first shows the
// program's name (and a line saying what it is, when given) and then the merge's status
// pictures; the program closes it once its first screen is shown.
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

private:
    UserControl1 *m_picture;
    QString m_pictureFile;
};
