#include "ReadyMark.h"

#include "HtmlPane.h"
#include "MainWindow.h"

#include <QDateTime>
#include <cstdio>

void ReportReady(MainWindow &window)
{
    if (qEnvironmentVariableIsEmpty("YOMIRA_READY_MARK"))
        return;
    // The answer comes after the page has run the focus and select asked for before it.
    window.toolbarPane()->fetchFieldValue(QStringLiteral("T1"), [](const QString &) {
        std::fprintf(stderr, "yomira-ready-at %lld\n", QDateTime::currentMSecsSinceEpoch());
        std::fflush(stderr);
    });
}
