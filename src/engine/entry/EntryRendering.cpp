#include "EntryRendering.h"

#include "EntryTemplates.h"
#include "text/LanguageMarks.h"
#include "SenseFormatter.h"
#include "SpeechText.h"
#include "text/StoreForm.h"

QString RenderEntryHead(const EntryTemplates &templates, bool hanri, const QString &reading,
                        const QString &written, const QString &accent)
{
    const QString displayW = DisplayForm(written);
    if (hanri) {
        return QString(templates.headChinese)
            .replace(QLatin1String("[@jiaming]"), QLatin1Char('(') + DisplayForm(reading) + QLatin1Char(')'))
            .replace(QLatin1String("[@hanzi]"), displayW);
    }
    const QString displayR = DisplayForm(reading);
    return QString(templates.headJapanese)
        .replace(QLatin1String("[@jiaming]"), displayR)
        .replace(QLatin1String("[@yindiao]"), accent)
        .replace(QLatin1String("[@hanzi]"),
                 displayW.isEmpty() ? QString() : QLatin1Char('[') + displayW + QLatin1Char(']'))
        .replace(QLatin1String("[LANGDUNEIRONG]"), MakeSpeechText(displayR, displayW).toHtmlEscaped());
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
