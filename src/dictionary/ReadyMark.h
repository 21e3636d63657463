#pragma once

class MainWindow;

// With YOMIRA_READY_MARK set in the environment, prints "yomira-ready-at <milliseconds since
// the epoch>" on stderr once the page has run what was asked of it before (the search box's
// focus and selection): called when the first screen is shown, the mark that benchmarks of
// the real start read. Without it, does nothing.
void ReportReady(MainWindow &window);
