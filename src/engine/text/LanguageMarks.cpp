#include "LanguageMarks.h"

QString &ConvertLanguageMarks(QString &text)
{
    if (!text.contains(QLatin1Char('[')))
        return text;
    text.replace(QLatin1String("[j]"), QLatin1String("[J]"));
    text.replace(QLatin1String("[c]"), QLatin1String("[C]"));
    text.replace(QLatin1String("[/j]"), QLatin1String("[/J]"));
    text.replace(QLatin1String("[/c]"), QLatin1String("[/C]"));
    text.replace(QLatin1String("[J]"), QLatin1String("<font face=\"MS Gothic\"lang=\"JA\">"));
    text.replace(QLatin1String("[/J]"), QLatin1String("</font>"));
    text.replace(QLatin1String("[/C]"), QLatin1String("</font>"));
    text.replace(QLatin1String("[C]"), QStringLiteral("<font face=\"宋体\">"));
    return text;
}

QString &RemoveLanguageMarks(QString &text)
{
    if (!text.contains(QLatin1Char('[')))
        return text;
    for (const char *mark : {"[J]", "[/J]", "[C]", "[/C]"})
        text.remove(QLatin1String(mark), Qt::CaseInsensitive);
    return text;
}
