#pragma once

#include <QString>

// One line of list HTML for the result lists, index lists, appendix, notebook rows and the
// mini window. `text` and `link` are inserted unchanged (text may hold markup; link is a
// link command without its leading "|", used by styles 0 to 3). The text "-" gives a grey
// rule whatever the other arguments. Styles 1, 7 and 9 leave a paragraph open, 2 and 8 close
// one; the caller pairs them. A style outside 0 to 9 gives an empty line.
QString AppendHtmlLine(const QString &text, const QString &link, bool isJapanese, int style);

// The same line appended to `out`.
void AppendHtmlLineTo(QString &out, QStringView text, QStringView link, bool isJapanese, int style);

// One entry row of a long list (search results, index and appendix lists), appended to
// `out`: a paragraph of its language holding the link. It looks as the line of style 0 does
// with a third of the markup, so that lists of many thousand rows stay quick to build and
// to show. `text` is inserted unchanged; `link` is the link command without its leading "|",
// escaped here for the attribute.
void AppendListRow(QString &out, QStringView text, QStringView link, bool isJapanese);

// Writes the same row straight into the list's text from its pieces, without strings of its
// own (a search lists up to a few hundred thousand rows): the link's pieces, then the text's.
// The row is complete once the writer is gone.
class ListRowWriter
{
public:
    ListRowWriter(QString &out, bool isJapanese);
    ~ListRowWriter();
    ListRowWriter(const ListRowWriter &) = delete;
    ListRowWriter &operator=(const ListRowWriter &) = delete;

    // Parts of the link command (escaped for the attribute here).
    void link(QStringView text);
    // An entry key's reading and written form (EntryLinkKey), escaped for the attribute.
    void linkKey(QStringView reading, QStringView written);
    // Parts of the text, inserted unchanged, or in display form (ToDisplayForm).
    void text(QStringView text);
    void textInDisplayForm(QStringView text);

private:
    void endLink();
    void room(qsizetype characters);
    void put(char16_t c) { *m_at++ = c; }
    void putEscaped(char16_t c);

    QString &m_out;
    char16_t *m_at = nullptr;
    char16_t *m_end = nullptr;
    bool m_inLink = true;
};

// The list page: `listTemplate` with its slot "[@L]" replaced by `text`. The text, which may
// be a list of many thousand lines, is copied once.
QString FillListSlot(const QString &listTemplate, const QString &text);
