#include "ListLine.h"

namespace {

const QLatin1String Paragraph("<p style=\"margin-top: 0; margin-bottom: 0\">");
const QLatin1String JapaneseFont("<font face=\"MS Gothic\">");
const QLatin1String JapaneseSpan("<span lang=\"JA\">");
const QLatin1String ChineseSpan("<span lang=\"ZH-CN\">");

struct Layout {
    bool opensParagraph;
    bool bold;         // <B> before the paragraph (style 4) or inside it (style 9)
    bool boldOutside;  // style 4: the bold element wraps the whole paragraph
    bool hasLink;
    const char *closing;
};

// The Chinese form has no font element of its own but ends with the same closing text.
const Layout Layouts[10] = {
    {true, false, false, true, "</span></a></font></p>"},
    {true, false, false, true, "</span></a></font>"},
    {false, false, false, true, "</span></a></font></p>"},
    {false, false, false, true, "</span></a></font>"},
    {true, true, true, false, "</span></font></p></B>"},
    {true, false, false, false, "</span></font></p>"},
    {false, false, false, false, "</span></font>"},
    {true, false, false, false, "</span></font>"},
    {false, false, false, false, "</span></font></p>"},
    {true, true, false, false, "</span></font></B>"},
};

} // namespace

QString AppendHtmlLine(const QString &text, const QString &link, bool isJapanese, int style)
{
    if (text == QLatin1String("-"))
        return QStringLiteral("<hr noshade size=1 color=#C0C0C0>");
    if (style < 0 || style > 9)
        return QString();

    const Layout &layout = Layouts[style];
    QString line;
    if (layout.boldOutside)
        line += QLatin1String("<B>");
    if (layout.opensParagraph)
        line += Paragraph;
    if (layout.bold && !layout.boldOutside)
        line += QLatin1String("<B>");
    if (isJapanese)
        line += JapaneseFont;
    if (layout.hasLink)
        line += QLatin1String("<a href=\"|") + link + QLatin1String("\">");
    line += isJapanese ? JapaneseSpan : ChineseSpan;
    line += text;
    line += QLatin1String(layout.closing);
    return line;
}
