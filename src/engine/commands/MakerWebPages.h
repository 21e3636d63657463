#pragma once

#include <QString>

class UrlOpener;

// The maker's support and update pages, opened in the desktop's browser. Their addresses
// are settings of the installation; an unset address opens nothing, and nothing is
// reported either way.
class MakerWebPages
{
public:
    MakerWebPages(UrlOpener &opener, const QString &installRoot);

    void OpenSupportPage();
    void OpenUpdatePage();

private:
    void open(const QString &name);

    UrlOpener &m_opener;
    QString m_installRoot;
};
