#include "ReadAloudText.h"

namespace {

// Link targets are written attribute-escaped; the words are spoken as the page shows them.
QString unescapeAttribute(QString text)
{
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

QString CleanSpeechText(const QString &text)
{
    QString spoken = text;
    spoken.remove(QChar(0xFF5E));
    spoken.replace(QLatin1Char('/'), QChar(0x3001));
    spoken.remove(QChar(0x2026));
    return spoken;
}

QString PageSpeechText(const QString &bodyHtml)
{
    static const QLatin1String mark("|LANGDU-");
    QString spoken;
    qsizetype at = bodyHtml.indexOf(mark);
    while (at >= 0) {
        const qsizetype start = at + mark.size();
        const qsizetype close = bodyHtml.indexOf(QLatin1Char('>'), start);
        if (close < 0)
            break; // a cut-off link at the very end: nothing to speak of it
        // The text runs to the link target's closing quote: the character before ">" when
        // the target is the tag's last attribute, else the quote that opened it.
        qsizetype end = close - 1;
        const QChar opening = at > 0 ? bodyHtml.at(at - 1) : QChar();
        if (opening == QLatin1Char('"') || opening == QLatin1Char('\'')) {
            const qsizetype quote = bodyHtml.indexOf(opening, start);
            if (quote >= 0 && quote < end)
                end = quote;
        }
        const QString piece = bodyHtml.mid(start, qMax<qsizetype>(0, end - start));
        spoken += CleanSpeechText(unescapeAttribute(piece)) + QChar(0xFF1B);
        at = bodyHtml.indexOf(mark, start);
    }
    return spoken;
}
