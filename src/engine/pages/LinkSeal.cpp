/*
 * Makes and checks the per-run mark in front of the program's own links; the functions share the
 * one text that seal creates on first use.
 */
#include "LinkSeal.h"

#include "ConfirmationTokens.h"

namespace LinkSeal {

QString seal()
{
    static const QString value = ConfirmationTokens::randomText();
    return value;
}

QString sealed(const QString &command)
{
    return seal() + QLatin1Char('|') + command;
}

QString sealLinks(QString html)
{
    const QString bar = seal() + QLatin1Char('|');
    html.replace(QLatin1String("href=\"|"), QLatin1String("href=\"") + bar);
    html.replace(QLatin1String("href='|"), QLatin1String("href='") + bar);
    return html;
}

bool isSealed(const QString &url)
{
    const QString mark = seal();
    // The size test comes first so that at never reads past the end of a url that is only the
    // seal.
    return url.size() > mark.size() && url.startsWith(mark) && url.at(mark.size()) == QLatin1Char('|');
}

} // namespace LinkSeal
