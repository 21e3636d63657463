#pragma once

#include <QString>
#include <QVector>

class PageFrame;
class PaneHost;

// The pages of the index pane: the general index, the kana, pinyin and radical indexes
// read from their templates, each setting the header's title and back link and keeping the
// pane's scroll position per depth, so going back up returns to where the user was.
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

    IndexPages(PaneHost &panes, PageFrame &frame, const QString &sysFolder);

    // The list frame captured from the index pane's first page, with its slot "[@L]".
    void setListTemplate(const QString &html) { m_listTemplate = html; }

    void ShowIndexPage(int kind, const QString &argument);

    int level() const { return m_level; }

private:
    struct Page {
        QString text;
        QString title;
        QString backCommand;
        int level = 0;
        bool known = false;
    };
    Page buildPage(int kind, const QString &argument);
    QString inFrame(const QString &text) const;

    PaneHost &m_panes;
    PageFrame &m_frame;
    QString m_sysFolder;
    QString m_listTemplate;
    int m_level = 0;
    QVector<int> m_scrollPos = QVector<int>(5, 0);
    QString m_radicalPageCode;
};
