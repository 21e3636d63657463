/*
 * Builds the HTML of list lines and rows, and puts a finished list into its page template. A
 * styled line is put together from a layout table, whose flags choose the opening pieces and whose
 * string supplies the closing ones. A plain row is written by ListRowWriter through raw pointers
 * into the output string, which stays longer than its real content until the destructor cuts it
 * back. Nothing else may therefore read or change that string while a writer lives.
 */
#include "ListLine.h"

#include "EntryLinkKey.h"
#include "StoreForm.h"

#include <algorithm>

namespace {

// Held as UTF-16, so appending them is a copy (lists run to many thousand lines).
const QString Paragraph = QStringLiteral("<p style=\"margin-top: 0; margin-bottom: 0\">");
const QString JapaneseFont = QStringLiteral("<font face=\"MS Gothic\">");
const QString JapaneseSpan = QStringLiteral("<span lang=\"JA\">");
const QString ChineseSpan = QStringLiteral("<span lang=\"ZH-CN\">");
const QString LinkStart = QStringLiteral("<a href=\"|");
const QString LinkEnd = QStringLiteral("\">");
const QString JapaneseRow = QStringLiteral("<p lang=ja><a href=\"|");
const QString ChineseRow = QStringLiteral("<p lang=zh><a href=\"|");
const QString RowEnd = QStringLiteral("</a></p>");

struct Layout {
    bool opensParagraph;
    bool bold;         // <B> before the paragraph (style 4) or inside it (style 9)
    bool boldOutside;  // style 4: the bold element wraps the whole paragraph
    // Closes the inner elements in the reverse order of their opening, so a change to the order in
    // AppendHtmlLineTo needs the same change in these strings.
    bool hasLink;
    QString closing;
};

// The Chinese form has no font element of its own but ends with the same closing text.
const Layout Layouts[10] = {
    {true, false, false, true, QStringLiteral("</span></a></font></p>")},
    {true, false, false, true, QStringLiteral("</span></a></font>")},
    {false, false, false, true, QStringLiteral("</span></a></font></p>")},
    {false, false, false, true, QStringLiteral("</span></a></font>")},
    {true, true, true, false, QStringLiteral("</span></font></p></B>")},
    {true, false, false, false, QStringLiteral("</span></font></p>")},
    {false, false, false, false, QStringLiteral("</span></font>")},
    {true, false, false, false, QStringLiteral("</span></font>")},
    {false, false, false, false, QStringLiteral("</span></font></p>")},
    {true, true, false, false, QStringLiteral("</span></font></B>")},
};

} // namespace

QString AppendHtmlLine(const QString &text, const QString &link, bool isJapanese, int style)
{
    QString line;
    AppendHtmlLineTo(line, text, link, isJapanese, style);
    return line;
}

void AppendHtmlLineTo(QString &line, QStringView text, QStringView link, bool isJapanese, int style)
{
    // Tested before the style, so a rule is drawn even for a style outside the table.
    if (text == QLatin1String("-")) {
        line += QLatin1String("<hr noshade size=1 color=#C0C0C0>");
        return;
    }
    if (style < 0 || style > 9)
        return;

    const Layout &layout = Layouts[style];
    if (layout.boldOutside)
        line += QLatin1String("<B>");
    if (layout.opensParagraph)
        line += Paragraph;
    if (layout.bold && !layout.boldOutside)
        line += QLatin1String("<B>");
    if (isJapanese)
        line += JapaneseFont;
    if (layout.hasLink) {
        line += LinkStart;
        line += link;
        line += LinkEnd;
    }
    line += isJapanese ? JapaneseSpan : ChineseSpan;
    line += text;
    line += layout.closing;
}

void AppendListRow(QString &out, QStringView text, QStringView link, bool isJapanese)
{
    // The row is finished by the writer's destructor as this function returns.
    ListRowWriter row(out, isJapanese);
    row.link(link);
    row.text(text);
}

ListRowWriter::ListRowWriter(QString &out, bool isJapanese)
    : m_out(out)
{
    const QString &start = isJapanese ? JapaneseRow : ChineseRow;
    // The start is copied at once; the 64 characters beyond it are spare room for the pieces that
    // follow.
    room(start.size() + 64);
    m_at = std::copy(start.utf16(), start.utf16() + start.size(), m_at);
}

ListRowWriter::~ListRowWriter()
{
    // A row that was given no text still needs its link's start tag ended before the closing tags.
    if (m_inLink)
        endLink();
    room(RowEnd.size());
    m_at = std::copy(RowEnd.utf16(), RowEnd.utf16() + RowEnd.size(), m_at);
    // Drops the spare characters, so `m_out` ends exactly where the row does.
    m_out.truncate(m_at - reinterpret_cast<const char16_t *>(m_out.constData()));
}

void ListRowWriter::room(qsizetype characters)
{
    // The text is made longer than what is written, and cut back when the row is done.
    if (m_end - m_at >= characters)
        return;
    // On the first call `m_at` is still null, and writing starts after whatever the string already
    // holds. Later the position is taken from `m_at`, because the string's size then includes
    // spare characters.
    const qsizetype written = m_at ? m_at - reinterpret_cast<const char16_t *>(m_out.constData()) : m_out.size();
    m_out.resize(written + characters + 256);
    // Resizing may move the text to other memory, so both pointers are worked out anew from the
    // offset. With 100 characters written and 20 asked for, the size becomes 376 and 276 are free.
    char16_t *begin = reinterpret_cast<char16_t *>(m_out.data());
    m_at = begin + written;
    m_end = begin + m_out.size();
}

void ListRowWriter::putEscaped(char16_t c)
{
    // As QString::toHtmlEscaped() writes them.
    const auto entity = [this](QStringView e) { m_at = std::copy(e.utf16(), e.utf16() + e.size(), m_at); };
    // Neither this nor put() checks for the end of the buffer: the caller must have made room for
    // six characters, the length of the longest entity, the one for the double quote.
    switch (c) {
    case u'<': entity(u"&lt;"); break;
    case u'>': entity(u"&gt;"); break;
    case u'&': entity(u"&amp;"); break;
    case u'"': entity(u"&quot;"); break;
    default: put(c);
    }
}

void ListRowWriter::link(QStringView text)
{
    // Link pieces must all come before the first text piece, which ends the attribute they are
    // written into.
    room(6 * text.size());
    for (const QChar c : text)
        putEscaped(c.unicode());
}

void ListRowWriter::linkKey(QStringView reading, QStringView written)
{
    // The worst case is every character taking its longest key form and each character of that
    // becoming an entity: a reading of 2 and a written form of 3 ask for 6 * 5 * 6 = 180. The 1
    // stands for the "%".
    room(6 * EntryLinkKey::MaxCharacterForm * (reading.size() + written.size() + 1));
    char16_t form[EntryLinkKey::MaxCharacterForm];
    const auto part = [&](QStringView text) {
        for (const QChar c : text) {
            const char16_t *end = EntryLinkKey::writeCharacter(c.unicode(), form);
            for (const char16_t *f = form; f != end; ++f)
                putEscaped(*f);
        }
    };
    part(reading);
    // Written without the key escaping, so that it remains the one "%" in the key and split() can
    // find it.
    put(u'%');
    part(written);
}

void ListRowWriter::endLink()
{
    m_inLink = false;
    // Calling room() again is needed because the link pieces may have used up what was reserved.
    room(LinkEnd.size());
    m_at = std::copy(LinkEnd.utf16(), LinkEnd.utf16() + LinkEnd.size(), m_at);
}

void ListRowWriter::text(QStringView text)
{
    if (m_inLink)
        endLink();
    room(text.size());
    m_at = std::copy(text.utf16(), text.utf16() + text.size(), m_at);
}

void ListRowWriter::textInDisplayForm(QStringView text)
{
    if (m_inLink)
        endLink();
    // The display form replaces one character by one character, so the length of the text is
    // enough.
    room(text.size());
    for (const QChar c : text)
        put(DisplayFormOf(c.unicode()));
}

QString FillListSlot(const QString &listTemplate, const QString &text)
{
    const QLatin1String slot("[@L]");
    const qsizetype at = listTemplate.indexOf(slot);
    if (at < 0)
        return listTemplate;
    QString page;
    page.reserve(listTemplate.size() + text.size());
    page += QStringView(listTemplate).left(at);
    page += text;
    QString rest = listTemplate.mid(at + slot.size());
    // Only the template's remainder is searched, so a "[@L]" within the inserted list is left
    // alone.
    page += rest.replace(slot, text); // a template with a second slot gets the text there too
    return page;
}
