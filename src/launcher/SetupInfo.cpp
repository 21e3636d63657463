#include "SetupInfo.h"

QString SetupInfo::editionCode() const
{
    // CR LF, a lone LF or no line end at all: the code is what stands before it.
    qsizetype end = 0;
    while (end < editionText.size() && editionText.at(end) != QLatin1Char('\r')
           && editionText.at(end) != QLatin1Char('\n'))
        ++end;
    return editionText.left(end);
}

bool IsEditionCode(const QString &code)
{
    return code == QLatin1String("QA") || code == QLatin1String("QB") || code == QLatin1String("QC");
}
