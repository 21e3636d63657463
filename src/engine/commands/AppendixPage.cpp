/*
 * Fills a copy of the list frame with the category page and shows it; setListTemplate must come
 * first, or the page shown is empty.
 */
#include "AppendixPage.h"

#include "pages/PageFrame.h"
#include "text/TextFiles.h"

AppendixPage::AppendixPage(PageFrame &frame, const QString &uiFolder)
    : m_frame(frame), m_uiFolder(uiFolder)
{
    if (!m_uiFolder.endsWith(QLatin1Char('/')))
        m_uiFolder += QLatin1Char('/');
}

void AppendixPage::show()
{
    QString page = m_listTemplate;
    page.replace(QLatin1String("[@L]"), ReadTemplateFile(m_uiFolder + fileName()));
    m_frame.showPage(page, PageFrame::PageKindList);
}
