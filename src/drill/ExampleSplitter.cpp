#include "ExampleSplitter.h"

namespace {

const QString FirstMarker = QStringLiteral("[1.1.1]");

// The text after the marker at `markerAt` up to the next "[" or the end.
QStringView itemAfter(const QString &text, qsizetype markerAt, qsizetype markerLength)
{
    const qsizetype start = markerAt + markerLength;
    const qsizetype end = text.indexOf(QLatin1Char('['), start);
    return QStringView(text).mid(start, end < 0 ? -1 : end - start);
}

} // namespace

ExampleList SplitExamples(QString liju, QString lijujieshi)
{
    if (!liju.contains(FirstMarker))
        liju.prepend(FirstMarker);
    if (!lijujieshi.contains(FirstMarker))
        lijujieshi.prepend(FirstMarker);
    const auto inBoth = [&](const QString &prefix) {
        return liju.contains(prefix) && lijujieshi.contains(prefix);
    };

    ExampleList list;
    for (int i = 1; i <= 3; ++i) {
        const QString part = QLatin1Char('[') + QString::number(i);
        if (!inBoth(part))
            break;
        for (int j = 1; j <= 20; ++j) {
            const QString sense = part + QLatin1Char('.') + QString::number(j);
            if (!inBoth(sense))
                break;
            for (int k = 1; k <= 10; ++k) {
                const QString marker = sense + QLatin1Char('.') + QString::number(k) + QLatin1Char(']');
                const qsizetype p = liju.indexOf(marker);
                const qsizetype q = lijujieshi.indexOf(marker);
                if (p < 0 || q < 0)
                    break;
                const QStringView example = itemAfter(liju, p, marker.size());
                // An example with nothing before the next "[" is left out; one that runs to
                // the end of the text is kept even when empty.
                const bool runsToEnd = liju.indexOf(QLatin1Char('['), p + marker.size()) < 0;
                if (example.isEmpty() && !runsToEnd)
                    continue;
                list.examples.append(example.toString());
                list.translations.append(itemAfter(lijujieshi, q, marker.size()).toString());
            }
        }
    }
    return list;
}
