#pragma once

#include <QObject>
#include <QString>

class MessageBoxes;
class UrlOpener;

// The maker's support and update pages, opened in the desktop's browser. Their addresses
// are settings of the installation; an unset address opens nothing. When nothing opens the
// page (no browser), at once or only later, a box says so.
class MakerWebPages
{
public:
    MakerWebPages(UrlOpener &opener, MessageBoxes &boxes, const QString &installRoot);

    void OpenSupportPage();
    void OpenUpdatePage();

    // The title of the box that says a page was not opened: the main window's.
    static QString boxTitle() { return QStringLiteral("Yomira"); }

private:
    void open(const QString &name);

    UrlOpener &m_opener;
    MessageBoxes &m_boxes;
    QString m_installRoot;
    // Lives as long as the pages: a late answer is given only while it does.
    QObject m_alive;
};
