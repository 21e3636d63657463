#pragma once

#include <QString>
#include <optional>

class PageFrame;
class PaneHost;

// The help pages of the dictionary program, shown in the list frame of the main pane. The
// help index opens with "HELP"; on a help page, a plain link (no "#", "|" or "@") names the
// next help page by its file name. Only files inside the help folder are ever read.
class HelpPages
{
public:
    HelpPages(PaneHost &panes, PageFrame &frame, const QString &helpFolder);

    void setListTemplate(const QString &html) { m_listTemplate = html; }

    // The help index at the top of the page, as a new history step.
    void showHelpIndex();

    // The help-page rule: while a help page is shown, `url` names the next help page. True
    // when the link was taken (also when it was refused for leaving the help folder).
    bool followHelpLink(const QString &url);

    // The file inside `helpFolder` that a help link names: a plain name relative to the
    // folder, an absolute path or a file URL. No value when the path, made canonical, lies
    // outside the folder.
    static std::optional<QString> helpFilePath(const QString &helpFolder, const QString &link);

    static QString indexFileName() { return QStringLiteral("index.htm"); }

private:
    void showHelpFile(const QString &path);

    PaneHost &m_panes;
    PageFrame &m_frame;
    QString m_helpFolder;
    QString m_listTemplate;
};
