#include "EntryRendering.h"

#include "EntryTemplates.h"
#include "text/LanguageMarks.h"
#include "SenseFormatter.h"
#include "SpeechText.h"
#include "text/StoreForm.h"

#include <algorithm>

namespace {

const QLatin1String ReadAloudSlot("[LANGDUNEIRONG]");

// Where the last link tag ("<a" followed by a blank or ">", not "<abbr") that begins before
// `before` begins, or -1.
qsizetype lastLinkStart(const QString &html, qsizetype before)
{
    for (qsizetype i = std::min(before, html.size() - 2) - 1; i >= 0; --i) {
        if (html.at(i) != QLatin1Char('<') || html.at(i + 1).toLower() != QLatin1Char('a'))
            continue;
        const QChar next = i + 2 < html.size() ? html.at(i + 2) : QChar();
        if (next.isSpace() || next == QLatin1Char('>'))
            return i;
    }
    return -1;
}

// The template without the links that hold `slot` (each whole, from "<a" to "</a>"); a slot
// outside a link is removed alone.
QString withoutLinksHolding(QString html, QLatin1String slot)
{
    const QLatin1String linkEnd("</a>");
    qsizetype at;
    while ((at = html.indexOf(slot)) >= 0) {
        const qsizetype open = lastLinkStart(html, at);
        const qsizetype close = html.indexOf(linkEnd, at, Qt::CaseInsensitive);
        const bool insideLink = open >= 0 && close >= 0
            && html.left(at).lastIndexOf(linkEnd, -1, Qt::CaseInsensitive) < open;
        if (insideLink)
            html.remove(open, close + linkEnd.size() - open);
        else
            html.remove(at, slot.size());
    }
    return html;
}

} // namespace

QString RenderEntryHead(const EntryTemplates &templates, bool hanri, const QString &reading,
                        const QString &written, const QString &accent, ReadAloudLink readAloud)
{
    const QString displayW = DisplayForm(written);
    if (hanri) {
        return QString(templates.headChinese)
            .replace(QLatin1String("[@jiaming]"), QLatin1Char('(') + DisplayForm(reading) + QLatin1Char(')'))
            .replace(QLatin1String("[@hanzi]"), displayW);
    }
    const QString displayR = DisplayForm(reading);
    const QString head = readAloud == ReadAloudLink::Included
        ? templates.headJapanese
        : withoutLinksHolding(templates.headJapanese, ReadAloudSlot);
    return QString(head)
        .replace(QLatin1String("[@jiaming]"), displayR)
        .replace(QLatin1String("[@yindiao]"), accent)
        .replace(QLatin1String("[@hanzi]"),
                 displayW.isEmpty() ? QString() : QLatin1Char('[') + displayW + QLatin1Char(']'))
        .replace(ReadAloudSlot, MakeSpeechText(displayR, displayW).toHtmlEscaped());
}

QString RenderEntryDetails(const EntryTemplates &templates, bool hanri, const StoredText &text)
{
    // Categories and extra material are stored in store form like the other fields: shown
    // in display form, so a voiced katakana reads as itself.
    QString page = QString(templates.category)
                       .replace(QLatin1String("[@fenlei]"), DisplayForm(text(EntryRecord::Fenlei)));
    page += FormatSenses(templates, text(EntryRecord::Cixing), text(EntryRecord::Jieshi),
                         text(EntryRecord::Liju), text(EntryRecord::Lijujieshi), hanri);
    QString ziliao = DisplayForm(text(EntryRecord::Ziliao));
    if (!ziliao.isEmpty()) {
        page += QLatin1String("<hr size=\"1\">");
        page += QString(templates.sense[hanri ? 1 : 0])
                    .replace(QLatin1String("[@jieshi]"), ConvertLanguageMarks(ziliao));
    }
    return page;
}
