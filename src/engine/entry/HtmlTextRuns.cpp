/*
 * Separates the visible text of a page from its markup, so that a caller can ask whether a range
 * may be altered. The constructor scans the page once and records text runs and character
 * references in ascending order. holds() then walks both lists with cursors that only move
 * forward, which is why its questions must come in ascending order. Only offsets are kept, so they
 * are valid for the scanned text alone.
 */
#include "HtmlTextRuns.h"

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool opensMarkup(QStringView html, qsizetype at)
{
    // A "<" at the very end, or before a blank or digit as in "a < b", is ordinary text.
    if (at + 1 >= html.size())
        return false;
    const QChar next = html[at + 1];
    return isAsciiLetter(next) || next == u'/' || next == u'!' || next == u'?';
}

// Elements whose content the browser reads as raw text up to their end tag.
const char16_t *const RawTextElements[] = {u"script", u"style", u"textarea", u"title",
                                           u"xmp",    u"iframe", u"noembed",  u"noframes"};

} // namespace

HtmlTextRuns::HtmlTextRuns(QStringView html)
{
    scan(html);
}

void HtmlTextRuns::scan(QStringView html)
{
    const qsizetype n = html.size();
    qsizetype textStart = 0;
    qsizetype at = 0;
    while (at < n) {
        const QChar c = html[at];
        if (c == u'<' && opensMarkup(html, at)) {
            // Adjacent tags leave an empty stretch, which is not stored. In "<p>a<b>c" the only
            // run is [3, 4); the c has no tag behind it.
            if (at > textStart)
                m_text.push_back({textStart, at});
            at = skipMarkup(html, at);
            textStart = at;
        } else if (c == u'&') {
            at = skipReference(html, at);
        } else {
            ++at;
        }
    }
    // What follows the last tag is no text run.
}

// The place behind the markup that opens at `at` (and behind the content of a raw-text
// element it starts).
qsizetype HtmlTextRuns::skipMarkup(QStringView html, qsizetype at) const
{
    const qsizetype n = html.size();
    if (html.mid(at).startsWith(u"<!--")) {
        const qsizetype close = html.indexOf(u"-->", at + 4);
        // An unclosed comment swallows the rest of the page.
        return close < 0 ? n : close + 3;
    }
    const QChar kind = html[at + 1];
    // Declarations, and "</" without a letter behind it, end at the first ">"; quotes do not
    // protect one here.
    if (kind == u'!' || kind == u'?' || (kind == u'/' && !(at + 2 < n && isAsciiLetter(html[at + 2])))) {
        const qsizetype close = html.indexOf(u'>', at + 1);
        return close < 0 ? n : close + 1;
    }
    // A start or end tag: attribute values in quotes may hold ">".
    qsizetype i = at + 1;
    while (i < n) {
        const QChar c = html[i];
        if (c == u'>')
            return kind == u'/' ? i + 1 : skipRawText(html, at, i + 1);
        ++i;
        // A quote counts only directly after "=" and optional blanks. One elsewhere in the tag
        // does not hide a ">".
        if (c != u'=')
            continue;
        while (i < n && isSpace(html[i]))
            ++i;
        if (i < n && (html[i] == u'"' || html[i] == u'\'')) {
            const qsizetype close = html.indexOf(html[i], i + 1);
            // Without its closing quote the tag has no end, so nothing behind it counts as text.
            if (close < 0)
                return n;
            i = close + 1;
        }
    }
    return n;
}

qsizetype HtmlTextRuns::skipRawText(QStringView html, qsizetype tagStart, qsizetype contentStart) const
{
    // The whole name is read, digits included, so that only an exact element name matches below
    // and not a longer one that begins the same.
    qsizetype nameEnd = tagStart + 1;
    while (nameEnd < html.size() && (isAsciiLetter(html[nameEnd]) || html[nameEnd].isDigit()))
        ++nameEnd;
    const QStringView name = html.mid(tagStart + 1, nameEnd - tagStart - 1);
    for (const char16_t *element : RawTextElements) {
        if (name.compare(QStringView(element), Qt::CaseInsensitive) != 0)
            continue;
        const QString endTag = QStringLiteral("</") + name;
        const qsizetype end = html.indexOf(endTag, contentStart, Qt::CaseInsensitive);
        // For "<style>x</style>" this returns 8, the place of the end tag. The scan goes on there
        // and stores no run for the x.
        return end < 0 ? html.size() : end; // the end tag is markup of its own
    }
    return contentStart;
}

// A character reference ("&amp;", "&#12354;"): kept, and the place behind it.
qsizetype HtmlTextRuns::skipReference(QStringView html, qsizetype at)
{
    qsizetype end = at + 1;
    while (end < html.size() && (html[end].isLetterOrNumber() || html[end] == u'#'))
        ++end;
    // For "&amp;" at 0 the loop stops at 4, the span is [0, 5) and the scan goes on at 5. A bare
    // "&" or one without ";" is plain text, and only that character is passed.
    if (end > at + 1 && end < html.size() && html[end] == u';') {
        m_references.push_back({at, end + 1});
        return end + 1;
    }
    return at + 1;
}

bool HtmlTextRuns::holds(qsizetype begin, qsizetype end)
{
    // Runs that end at or before `begin` cannot serve later questions either, so they are dropped
    // for good.
    while (m_textCursor < m_text.size() && m_text[m_textCursor].end <= begin)
        ++m_textCursor;
    if (m_textCursor == m_text.size())
        return false;
    const Span &text = m_text[m_textCursor];
    if (begin < text.begin || end > text.end)
        return false;
    while (m_referenceCursor < m_references.size() && m_references[m_referenceCursor].end <= begin)
        ++m_referenceCursor;
    // The cursor stands on the first reference that ends behind `begin`; the range is free of
    // references exactly when that one starts at `end` or later.
    return m_referenceCursor == m_references.size() || m_references[m_referenceCursor].begin >= end;
}
