/*
 * Replaces the shown page by driving the history's own operations. A push drops whatever lies
 * ahead, so those pages and kinds are copied out first.
 */
#include "ShownPageRewrite.h"

#include "pages/PageFrame.h"
#include "pages/PaneHost.h"

#include <QList>
#include <QStringList>

void RewriteShownPage(PageFrame &frame, PaneHost &panes, const QString &body)
{
    const int step = frame.historyPos();
    if (step < 2 || frame.historyPage(step) == body) {
        panes.setMainBody(body);
        return;
    }
    const int kind = frame.historyKind(step);
    QStringList aheadPages;
    QList<int> aheadKinds;
    for (int later = step + 1; later <= frame.historyCount(); ++later) {
        aheadPages.append(frame.historyPage(later));
        aheadKinds.append(frame.historyKind(later));
    }
    // At step 3 of 5 this goes to 2, the pushes store 3, 4 and 5 anew, and the last loop returns
    // to 3.
    frame.goBack();
    panes.setMainBody(body);
    frame.ShowPageHeader(kind);
    frame.PushHistoryPage();
    for (int i = 0; i < aheadPages.size(); ++i) {
        panes.setMainBody(aheadPages[i]);
        frame.ShowPageHeader(aheadKinds[i]);
        frame.PushHistoryPage();
    }
    for (int i = 0; i < aheadPages.size(); ++i)
        frame.goBack();
}
