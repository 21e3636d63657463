// The least a window of four browser panes costs: the dictionary program's four panes (a
// frame page under the window, a tool strip, the index and the main pane on a profile of its
// own), each showing a few words, with the same browser switches as the program and nothing
// else: no dictionary, no pages of the program, no skin. The real-start benchmark starts it
// beside the program as the floor that the browser's own start puts under the program's.

#include "LightPanes.h"

#include <QApplication>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

namespace {

QWebEngineView *pane(QWidget *window, const QRect &area, const QString &words,
                     QWebEngineProfile *ownProfile = nullptr)
{
    auto *view = new QWebEngineView(window);
    if (ownProfile)
        view->setPage(new QWebEnginePage(ownProfile, view));
    view->setGeometry(area);
    // A gradient, so the screen judge sees a drawn picture (a plain page has too few colours).
    view->setHtml(QStringLiteral("<body style='background:linear-gradient(90deg,#23272b,#e8f0e0);"
                                 "font:14px sans-serif'>%1 日本語</body>")
                      .arg(words));
    return view;
}

} // namespace

int main(int argc, char **argv)
{
    LightPanes panes(argc, argv);
    QApplication app(panes.argc(), panes.argv());
    panes.applicationMade();

    QWidget window;
    window.setWindowTitle(QStringLiteral("four panes"));
    window.resize(960, 680);
    pane(&window, QRect(0, 0, 960, 680), QStringLiteral("frame"));
    pane(&window, QRect(0, 0, 960, 36), QStringLiteral("tools"));
    pane(&window, QRect(30, 60, 190, 550), QStringLiteral("index"));
    auto *ownProfile = new QWebEngineProfile(&app);
    pane(&window, QRect(240, 60, 660, 550), QStringLiteral("main"), ownProfile);
    window.show();
    return app.exec();
}
