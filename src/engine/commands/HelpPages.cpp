/*
 * Shows help files in the list frame and keeps help links within the help folder. followHelpLink
 * has helpFilePath turn a link into a path, and showHelpFile fills the frame's slot with that
 * file; a refused link gets a message page instead. The index has a fixed name and goes straight
 * to showHelpFile.
 */
#include "HelpPages.h"

#include "pages/PageFrame.h"
#include "pages/PaneHost.h"
#include "text/TextFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The added "/" keeps "/app/help2/a.htm" out of "/app/help"; the folder itself does not count as
// inside.
bool isInside(const QString &folder, const QString &path)
{
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix) && path.size() > prefix.size();
}

} // namespace

HelpPages::HelpPages(PaneHost &panes, PageFrame &frame, const QString &helpFolder)
    : m_panes(panes), m_frame(frame), m_helpFolder(helpFolder)
{
    if (!m_helpFolder.endsWith(QLatin1Char('/')))
        m_helpFolder += QLatin1Char('/');
}

void HelpPages::showHelpIndex()
{
    showHelpFile(m_helpFolder + indexFileName());
    // Set after the page is shown, so that it applies to the new page.
    m_panes.setMainScrollTop(0);
}

bool HelpPages::followHelpLink(const QString &url)
{
    if (m_frame.pageKind() != PageFrame::PageKindHelp)
        return false;
    if (const auto path = helpFilePath(m_helpFolder, url))
        showHelpFile(*path);
    else
        m_frame.ShowMessagePage(QStringLiteral("注意："),
                                QStringLiteral("帮助页面只能打开帮助文件夹中的文件。"));
    return true;
}

std::optional<QString> HelpPages::helpFilePath(const QString &helpFolder, const QString &link)
{
    QString path;
    if (link.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        path = QUrl(link).toLocalFile();
    else if (QDir::isAbsolutePath(link))
        path = link;
    else
        path = QDir(helpFolder).filePath(link);
    if (path.isEmpty())
        return std::nullopt;

    // ".." is settled by the text first, so a file that does not exist cannot lead out
    // either; a file that exists is followed through every link to where it really is.
    const QString folder = QDir::cleanPath(QDir(helpFolder).absolutePath());
    // "/app/help/../a.htm" becomes "/app/a.htm" here and is refused; uncleaned, it would pass the
    // prefix test.
    path = QDir::cleanPath(path);
    if (!isInside(folder, path))
        return std::nullopt;
    const QFileInfo file(path);
    if (file.exists()) {
        // The folder is resolved too, or a help folder reached through a symbolic link would
        // refuse its own files.
        const QString realFolder = QFileInfo(folder).canonicalFilePath();
        const QString realPath = file.canonicalFilePath();
        if (realFolder.isEmpty() || !isInside(realFolder, realPath) || !file.isFile())
            return std::nullopt;
        return realPath;
    }
    return path; // a missing page reads as an empty text
}

void HelpPages::showHelpFile(const QString &path)
{
    QString page = m_listTemplate;
    page.replace(QLatin1String("[@L]"), ReadTemplateFile(path));
    m_frame.showPage(page, PageFrame::PageKindHelp);
}
