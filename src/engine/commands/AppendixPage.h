#pragma once

#include <QString>

class PageFrame;

// The appendix page: the list of entry categories from the page `FULU.htm` of the ui
// folder, each a link that lists the entries of its category.
class AppendixPage
{
public:
    AppendixPage(PageFrame &frame, const QString &uiFolder);

    void setListTemplate(const QString &html) { m_listTemplate = html; }

    // Shows the page as a new history step; the scroll position stays where it was.
    void show();

    static QString fileName() { return QStringLiteral("FULU.htm"); }

private:
    PageFrame &m_frame;
    QString m_uiFolder;
    QString m_listTemplate;
};
