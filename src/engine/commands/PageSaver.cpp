#include "PageSaver.h"

#include "outside/FileDialogs.h"
#include "pages/PageFrame.h"
#include "pages/PaneHost.h"
#include "text/TextFiles.h"

#include <QFileInfo>

PageSaver::PageSaver(PaneHost &panes, PageFrame &frame, FileDialogs &dialogs)
    : m_panes(panes), m_frame(frame), m_dialogs(dialogs)
{
}

void PageSaver::save()
{
    m_tokens.clear();
    const std::optional<QString> path = m_dialogs.saveFileName(QStringLiteral("*.TXT"));
    if (!path || path->isEmpty())
        return; // cancelled: nothing to say
    if (QFileInfo::exists(*path)) {
        m_frame.ShowConfirmPage(QStringLiteral("问题"), QStringLiteral("文件已经存在，是否覆盖？"),
                                overwriteCommandPrefix() + m_tokens.issue(*path));
        return;
    }
    writePageTo(*path);
}

void PageSaver::saveConfirmed(const QString &token)
{
    const std::optional<QString> path = m_tokens.take(token);
    if (!path) {
        showFailure();
        return;
    }
    writePageTo(*path);
}

void PageSaver::writePageTo(const QString &path)
{
    m_panes.fetchMainText([this, path](const QString &text) {
        // The page's text comes with the browser's line ends; the file takes CR LF
        // throughout, as its last line ends.
        QString lines = text;
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        // The user chose the name: a link there is the user's, and leads to the file meant.
        if (!WriteTextFile(path, lines, nullptr, LinkAtName::Follow))
            showFailure();
    });
}

void PageSaver::showFailure()
{
    m_frame.ShowMessagePage(QStringLiteral("注意："), failureText());
}
