/*
 * Lends the index pane to the kana pad and gives it back. Opening saves the title, back command,
 * body and scroll position, and closing restores them. Both go by the left pane's mode, which
 * PageFrame holds, and not by a flag of their own.
 */
#include "KanaPad.h"

#include "pages/PageFrame.h"
#include "pages/PaneHost.h"
#include "text/TextFiles.h"

namespace {
constexpr int IndexPagesMode = 1;
constexpr int PadMode = 2;
}

KanaPad::KanaPad(PaneHost &panes, PageFrame &frame, const QString &sysFolder)
    : m_panes(panes), m_frame(frame), m_sysFolder(sysFolder)
{
    if (!m_sysFolder.endsWith(QLatin1Char('/')))
        m_sysFolder += QLatin1Char('/');
}

bool KanaPad::isOpen() const
{
    return m_frame.leftPaneMode() == PadMode;
}

void KanaPad::open()
{
    // A second open would save the pad itself as the page to return to.
    if (isOpen())
        return;
    // Saved before SetHeaderBar and setIndexBody replace them.
    m_savedTitle = m_frame.headerTitle();
    m_savedBack = m_frame.headerBackCommand();
    m_savedHtml = m_panes.indexBody();
    m_savedScroll = m_panes.indexScrollTop();
    m_frame.SetHeaderBar(QStringLiteral("假名输入板"), QString(), QString(), QString(), QString(), PadMode);
    QString page = m_listTemplate;
    page.replace(QLatin1String("[@L]"), ReadTemplateFile(m_sysFolder + padFileName()));
    m_panes.setIndexBody(page);
}

void KanaPad::close()
{
    if (m_frame.leftPaneMode() == IndexPagesMode)
        return;
    m_panes.setIndexBody(m_savedHtml);
    // The position belongs to the restored body, so the body goes in first.
    m_panes.setIndexScrollTop(m_savedScroll);
    // The saved title and back link replace the pad's; the header is redrawn with them.
    m_frame.SetHeaderBar(m_savedTitle, QString(), QString(), m_savedBack, QString(), IndexPagesMode);
}

void KanaPad::type(const QString &kana)
{
    m_panes.typeIntoSearchBox(kana);
}
