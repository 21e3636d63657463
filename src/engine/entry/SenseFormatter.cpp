#include "SenseFormatter.h"

#include "EntryTemplates.h"
#include "SenseMarkers.h"
#include "text/LanguageMarks.h"
#include "text/StoreForm.h"

#include <functional>

namespace {

// A field with its marker found: its text, and whether it is the field's last marker.
struct Segment
{
    bool found = false;
    bool last = false; // no "[" follows the marker
    QString text;
};

// One field with its markers found.
struct Field
{
    explicit Field(const QString &text)
        : text(text)
        , markers(text)
    {
    }
    const QString &text;
    SenseMarkers markers;
};

// The text behind the marker standing at `at` (`markerLength` long) up to the next item of
// the same parent (`nextSibling`, or none), else the next "[", else the end.
Segment segmentAt(const Field &field, qsizetype at, qsizetype markerLength,
                  const std::function<qsizetype(qsizetype)> &nextSibling = {})
{
    Segment s;
    if (at < 0)
        return s;
    s.found = true;
    const qsizetype start = at + markerLength;
    const qsizetype nextBracket = field.markers.nextBracket(start);
    s.last = nextBracket < 0;
    qsizetype end = nextSibling ? nextSibling(start) : -1;
    if (end < 0)
        end = nextBracket;
    if (end < 0)
        end = field.text.size();
    s.text = field.text.mid(start, end - start);
    return s;
}

qsizetype markerLength(std::initializer_list<int> numbers)
{
    qsizetype length = 2 + qsizetype(numbers.size()) - 1; // brackets and dots
    for (int n : numbers)
        length += n >= 10 ? 2 : 1;
    return length;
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

// The lines of the entry. Segments of markers written out of order may overlap, so a hostile
// field could repeat its text hundreds of times over; the lines stop once they outgrow the
// fields several times (an entry written in order never comes near that).
class Lines
{
public:
    explicit Lines(qsizetype fieldsSize)
        : m_budget(2 * fieldsSize + 1000000)
    {
    }
    void add(const QString &templ, const char *placeholder, const QString &text)
    {
        if (m_full)
            return;
        const QString line = filled(templ, placeholder, text);
        if (m_text.size() + line.size() > m_budget) {
            m_full = true;
            return;
        }
        m_text += line;
    }
    bool full() const { return m_full; }
    QString &text() { return m_text; }

private:
    qsizetype m_budget;
    QString m_text;
    bool m_full = false;
};

} // namespace

QString FormatSenses(const EntryTemplates &templates, QString cixingText, QString jieshiText,
                     QString lijuText, QString lijujieshiText, bool hanri)
{
    prepare(cixingText, "[1]");
    prepare(jieshiText, "[1.1]");
    prepare(lijuText, "[1.1.1]");
    prepare(lijujieshiText, "[1.1.1]");
    const Field cixing(cixingText);
    const Field jieshi(jieshiText);
    const Field liju(lijuText);
    const Field lijujieshi(lijujieshiText);

    const int dir = hanri ? 1 : 0;
    Lines result(cixingText.size() + jieshiText.size() + lijuText.size() + lijujieshiText.size());
    if (cixingText.isEmpty())
        result.text() += templates.noPartOfSpeech;
    const bool numbered = cixingText.contains(QLatin1String("[2]"));
    static const QString Numerals[3] = {QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ")};

    for (int i = 1; i <= SenseMarkers::Parts && !result.full(); ++i) {
        const Segment pos = segmentAt(cixing, cixing.markers.first(i), markerLength({i}));
        if (pos.found) {
            QString t = pos.text;
            if (!t.isEmpty())
                t = QLatin1Char('[') + t + QLatin1Char(']');
            if (numbered)
                t.prepend(Numerals[i - 1]);
            result.add(templates.partOfSpeech[dir], "[@cixing]", t);
        }
        const auto nextSense = [&](qsizetype from) { return jieshi.markers.nextItemOf(i, from); };
        for (int j = 1; j <= SenseMarkers::Senses && !result.full(); ++j) {
            const Segment sense = segmentAt(jieshi, jieshi.markers.first(i, j), markerLength({i, j}), nextSense);
            if (sense.found)
                result.add(templates.sense[dir], "[@jieshi]", sense.text);
            for (int k = 1; k <= SenseMarkers::Examples && !result.full(); ++k) {
                const qsizetype length = markerLength({i, j, k});
                const Segment example = segmentAt(liju, liju.markers.first(i, j, k), length,
                                                  [&](qsizetype from) { return liju.markers.nextItemOf(i, j, from); });
                if (example.found)
                    result.add(templates.example[dir], "[@liju]", example.text);
                const Segment translation = segmentAt(
                    lijujieshi, lijujieshi.markers.first(i, j, k), length,
                    [&](qsizetype from) { return lijujieshi.markers.nextItemOf(i, j, from); });
                if (translation.found)
                    result.add(templates.translation[dir], "[@lijujieshi]", translation.text);
                if (example.found && example.last)
                    break;
            }
            if (sense.found && sense.last)
                break;
        }
        if (pos.found && pos.last)
            break;
    }
    return result.text();
}
