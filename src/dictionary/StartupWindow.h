#pragma once

#include <QWidget>

class UserControl1;

// The small window shown while the program starts: one picture area, set to the merge's
// status pictures, closed once the first screen is shown.
class StartupWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StartupWindow(QWidget *parent = nullptr);

    // Shows the picture file in the picture area; a file that cannot be read leaves the
    // area as it was. Returns whether the picture was shown.
    bool setPictureFile(const QString &path);
    QString pictureFile() const { return m_pictureFile; }

private:
    UserControl1 *m_picture;
    QString m_pictureFile;
};
