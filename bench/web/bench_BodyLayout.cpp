// Time from setting a pane's body to the page being laid out (the pane's script has applied
// the body and measured the result), for result lists of 100 and 2,000 lines in the list
// page the dictionary program ships.

#include "BenchEvents.h"
#include "BenchMain.h"
#include "HtmlPane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString listPage()
{
    for (const QString &folder : {QStringLiteral(YOMIRA_INSTALL_DIR), QStringLiteral(YOMIRA_SOURCE_DIR "/installation")}) {
        const QString page = folder + QStringLiteral("/ui/indexa.htm");
        if (QFileInfo::exists(page))
            return page;
    }
    return {};
}

// A list line as the dictionary program writes it: one linked entry in a paragraph.
QString listLines(int count)
{
    static const QString readings[] = {QStringLiteral("かな"), QStringLiteral("にほんご"),
                                       QStringLiteral("がっこう"), QStringLiteral("ちゅうごく")};
    static const QString headwords[] = {QStringLiteral("仮名"), QStringLiteral("日本語"),
                                        QStringLiteral("学校"), QStringLiteral("中国")};
    QString html;
    for (int i = 0; i < count; ++i) {
        const QString key = readings[i % 4] + QLatin1Char('%') + headwords[i % 4] + QString::number(i);
        html += QStringLiteral("<p style=\"margin-top: 0; margin-bottom: 0\"><font face=\"MS Gothic\">"
                               "<a href=\"|RIHAN-")
            + key + QStringLiteral("|KEY-query\"><span lang=\"JA\">") + headwords[i % 4]
            + QStringLiteral("【") + readings[i % 4] + QStringLiteral("】 entry ")
            + QString::number(i) + QStringLiteral("</span></a></font></p>");
    }
    return html;
}

std::unique_ptr<HtmlPane> pane; // made by the first benchmark, gone before the application
QString listTemplate;            // the list page's body as loaded, with its slot "[@L]"

template<typename Signal>
void waitFor(HtmlPane *pane, Signal signal)
{
    QEventLoop loop;
    QObject::connect(pane, signal, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
}

HtmlPane *sharedPane()
{
    if (!pane) {
        const QString page = listPage();
        HtmlPane::setInstallationFolder(QFileInfo(page).absolutePath());
        pane = std::make_unique<HtmlPane>();
        pane->resize(640, 480);
        pane->show();
        if (page.isEmpty() || !pane->navigate(page))
            qFatal("no list page %s", qPrintable(page));
        waitFor(pane.get(), &HtmlPane::documentComplete);
        if (!pane->isDocumentReady())
            qFatal("the list page %s does not load", qPrintable(page));
        pane->watchElement(QStringLiteral("PageH"));
        listTemplate = pane->bodyHtml();
    }
    return pane.get();
}

bool waitUntilSynced(HtmlPane *pane)
{
    if (!pane->isSynced())
        waitFor(pane, &HtmlPane::synced);
    return pane->isSynced();
}

void BodyToLayout(benchmark::State &state)
{
    HtmlPane *pane = sharedPane();
    const QString &body = listTemplate;
    const QString lines = listLines(int(state.range(0)));
    // Two different pages in turn, as one search follows another.
    const QString pages[] = {QString(body).replace(QStringLiteral("[@L]"), lines),
                             QString(body).replace(QStringLiteral("[@L]"), lines + QStringLiteral("<hr>"))};
    int turn = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        pane->setBodyHtml(pages[turn++ % 2]);
        if (!waitUntilSynced(pane)) {
            state.SkipWithError("the page did not report back");
            break;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["page height px"] = pane->elementOffsets(QStringLiteral("PageH")).value_or(QRect()).y();
}

} // namespace

BENCHMARK(BodyToLayout)->Arg(100)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchMain::withWindows(argc, argv, [] { pane.reset(); });
}
