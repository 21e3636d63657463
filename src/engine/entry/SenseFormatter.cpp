#include "SenseFormatter.h"

#include "EntryTemplates.h"
#include "text/LanguageMarks.h"
#include "text/StoreForm.h"

namespace {

// A field with its marker found: where the marker is, and its text.
struct Segment
{
    bool found = false;
    bool last = false; // no "[" follows the marker: the last marker of the field
    QString text;
};

// The text behind `marker` up to the next `sibling` prefix (the next item of the same
// parent), else the next "[", else the end.
Segment segmentOf(const QString &field, const QString &marker, const QString &sibling)
{
    Segment s;
    const qsizetype at = field.indexOf(marker);
    if (at < 0)
        return s;
    s.found = true;
    const qsizetype start = at + marker.size();
    const qsizetype nextBracket = field.indexOf(QLatin1Char('['), start);
    s.last = nextBracket < 0;
    qsizetype end = sibling.isEmpty() ? -1 : field.indexOf(sibling, start);
    if (end < 0)
        end = nextBracket;
    if (end < 0)
        end = field.size();
    s.text = field.mid(start, end - start);
    return s;
}

void prepare(QString &field, const char *defaultMarker)
{
    ToDisplayForm(field);
    ConvertLanguageMarks(field);
    if (!field.isEmpty() && !field.contains(QLatin1Char('[')) && !field.contains(QLatin1Char(']')))
        field.prepend(QLatin1String(defaultMarker));
}

QString filled(const QString &templ, const char *placeholder, const QString &text)
{
    return QString(templ).replace(QLatin1String(placeholder), text);
}

} // namespace

QString FormatSenses(const EntryTemplates &templates, QString cixing, QString jieshi, QString liju,
                     QString lijujieshi, bool hanri)
{
    prepare(cixing, "[1]");
    prepare(jieshi, "[1.1]");
    prepare(liju, "[1.1.1]");
    prepare(lijujieshi, "[1.1.1]");

    const int dir = hanri ? 1 : 0;
    QString result;
    if (cixing.isEmpty())
        result += templates.noPartOfSpeech;
    const bool numbered = cixing.contains(QLatin1String("[2]"));
    static const QString Numerals[3] = {QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ")};

    for (int i = 1; i <= 3; ++i) {
        const QString is = QString::number(i);
        const Segment pos = segmentOf(cixing, QLatin1Char('[') + is + QLatin1Char(']'), QString());
        if (pos.found) {
            QString t = pos.text;
            if (!t.isEmpty())
                t = QLatin1Char('[') + t + QLatin1Char(']');
            if (numbered)
                t.prepend(Numerals[i - 1]);
            result += filled(templates.partOfSpeech[dir], "[@cixing]", t);
        }
        for (int j = 1; j <= 20; ++j) {
            const QString ij = is + QLatin1Char('.') + QString::number(j);
            const Segment sense = segmentOf(jieshi, QLatin1Char('[') + ij + QLatin1Char(']'),
                                            QLatin1Char('[') + is + QLatin1Char('.'));
            if (sense.found)
                result += filled(templates.sense[dir], "[@jieshi]", sense.text);
            for (int k = 1; k <= 10; ++k) {
                const QString marker = QLatin1Char('[') + ij + QLatin1Char('.') + QString::number(k) + QLatin1Char(']');
                const QString sibling = QLatin1Char('[') + ij + QLatin1Char('.');
                const Segment example = segmentOf(liju, marker, sibling);
                if (example.found)
                    result += filled(templates.example[dir], "[@liju]", example.text);
                const Segment translation = segmentOf(lijujieshi, marker, sibling);
                if (translation.found)
                    result += filled(templates.translation[dir], "[@lijujieshi]", translation.text);
                if (example.found && example.last)
                    break;
            }
            if (sense.found && sense.last)
                break;
        }
        if (pos.found && pos.last)
            break;
    }
    return result;
}
