#pragma once

#include <QString>

class PageFrame;
class PaneHost;

// The kana input pad in the index pane: a table of kana keys that type into the search
// box. Opening it keeps the header's title and back link and the index pane's page and
// scroll position; closing it brings them back. The header's left menu shows which of the
// two is open (left-pane mode 1: index pages, 2: the pad).
class KanaPad
{
public:
    KanaPad(PaneHost &panes, PageFrame &frame, const QString &sysFolder);

    // The index pane's page frame with its list slot "[@L]".
    void setListTemplate(const QString &html) { m_listTemplate = html; }

    // Opens the pad; nothing when it is open already, so the first saved state stays.
    void open();
    // Closes the pad; nothing when it is closed.
    void close();
    // Types the kana of a key into the search box at its caret. The user's clipboard is
    // left as it was.
    void type(const QString &kana);

    bool isOpen() const;

    static QString padFileName() { return QStringLiteral("419.sys"); }

private:
    PaneHost &m_panes;
    PageFrame &m_frame;
    QString m_sysFolder;
    QString m_listTemplate;
    QString m_savedTitle;
    QString m_savedBack;
    QString m_savedHtml;
    int m_savedScroll = 0;
};
