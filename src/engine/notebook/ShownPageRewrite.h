#pragma once

#include <QString>

class PageFrame;
class PaneHost;

// Changes the page shown in the main pane in place (a notebook row deleted or imported) and
// its stored history step with it, so going back and forth shows the changed page. The page
// frame keeps no setter for a stored step, so the step is stored again through the history:
// one step back, the new page pushed in its place, and any steps ahead pushed again, ending on
// the changed step. A first step with nothing before it keeps its stored page.
void RewriteShownPage(PageFrame &frame, PaneHost &panes, const QString &body);
