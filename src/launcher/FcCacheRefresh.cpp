/*
 * Starts fc-cache detached and ignores whether it could be started.
 */
#include "FcCacheRefresh.h"

#include <QProcess>

void FcCacheRefresh::refresh(const QString &folder)
{
    QProcess::startDetached(QStringLiteral("fc-cache"), {folder});
}
