#pragma once

#include <QString>
#include <QVector>
#include <functional>

class LinkDispatcher;
class LookupRunner;
class PageFrame;
class PaneHost;
class Recordset;

// The pages of the index pane: the general index, the kana, pinyin and radical indexes and
// the radical character pages read from their templates, and the lists of the entries that
// begin with a chosen kana, pinyin, kanji or Chinese character, built by walking the
// dictionary. Each page sets the header's title and back link and keeps the pane's scroll
// position per depth, so going back up returns to where the user was.
class IndexPages
{
public:
    enum IndexKind : int {
        IndexGeneral = 0,
        IndexKana = 1,
        IndexKanaWords = 2,
        IndexJpRadicals = 3,
        IndexJpRadicalPage = 4,
        IndexJpKanjiWords = 5,
        IndexCnRadicals = 6,
        IndexCnRadicalPage = 7,
        IndexCnHanziWords = 8,
        IndexPinyin = 9,
        IndexPinyinWords = 10,
    };

    // `dictRs` is the dictionary record set the entry lists walk.
    IndexPages(PaneHost &panes, PageFrame &frame, Recordset &dictRs, const QString &sysFolder);
    // Without a dictionary: the template pages only; every entry list reports that the
    // dictionary could not be read.
    IndexPages(PaneHost &panes, PageFrame &frame, const QString &sysFolder);

    // The list frame captured from the index pane's first page, with its slot "[@L]".
    void setListTemplate(const QString &html) { m_listTemplate = html; }

    // Pages are then shown one lookup at a time with the program's other lookups: a page
    // asked for while another lookup runs is shown after it (a running search stops), and an
    // entry list stops, leaving the pane as it was, when another lookup is asked for.
    void setLookupRunner(LookupRunner &runner) { m_runner = &runner; }
    // Replaces the default event pump of the entry lists (window events at most every 15 ms).
    void setEventPump(std::function<void()> pump) { m_pump = std::move(pump); }

    // Shows the page of `kind`; `argument` is the pattern of an entry list or the radical
    // code of a radical character page, ignored by the other kinds.
    void ShowIndexPage(int kind, const QString &argument);

    int level() const { return m_level; }
    // The code of the radical character page shown last; the kanji lists link back to it.
    const QString &RadicalPageCode() const { return m_radicalPageCode; }

    // The name of the page file of a radical code: its last three characters and ".sys";
    // empty when they cannot name a page (fewer than three, or not letters and digits).
    static QString radicalPageFile(const QString &code);

private:
    struct Page {
        QString text;
        QString title;
        QString backCommand;
        int level = 0;
        bool known = false;
        bool superseded = false;
    };
    void showNow(int kind, const QString &argument);
    Page buildPage(int kind, const QString &argument);
    void buildRadicalPage(Page &page, int kind, const QString &code);
    void buildEntryList(Page &page, int kind, const QString &argument);
    QString inFrame(const QString &text) const;

    PaneHost &m_panes;
    PageFrame &m_frame;
    Recordset *m_dictRs = nullptr;
    LookupRunner *m_runner = nullptr;
    std::function<void()> m_pump;
    QString m_sysFolder;
    QString m_listTemplate;
    int m_level = 0;
    QVector<int> m_scrollPos = QVector<int>(5, 0);
    QString m_radicalPageCode;
};

// Adds the link words of the index pages: the header's back links ("FH-" before the index's
// word) and the links of the index pages themselves, each opening its page of `index`.
void registerIndexCommands(LinkDispatcher &dispatcher, IndexPages &index);
