#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// Where the text content of page HTML lies, found in one pass: the stretches between markup
// that a tag follows, with the character references inside them. Markup is what a browser
// takes for it: a "<" followed by a letter, "/", "!" or "?" opens a tag, a comment or a
// declaration; a quoted attribute value may hold "<" and ">"; the content of raw-text
// elements (script, style, textarea, title, ...) is no text content. Text behind the last
// tag counts as none.
class HtmlTextRuns
{
public:
    explicit HtmlTextRuns(QStringView html);

    // Asked with ascending `begin`: true when [begin, end) lies inside one stretch of text
    // content and touches no character reference.
    bool holds(qsizetype begin, qsizetype end);

private:
    struct Span
    {
        qsizetype begin;
        qsizetype end; // one behind
    };

    void scan(QStringView html);
    qsizetype skipMarkup(QStringView html, qsizetype at) const;
    qsizetype skipRawText(QStringView html, qsizetype tagStart, qsizetype contentStart) const;
    qsizetype skipReference(QStringView html, qsizetype at);

    std::vector<Span> m_text;
    std::vector<Span> m_references;
    size_t m_textCursor = 0;
    size_t m_referenceCursor = 0;
};
