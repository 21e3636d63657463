#pragma once

class MainWindow;

// With YOMIRA_READY_MARK set in the environment, prints "yomira-ready-at <milliseconds since
// the epoch>" on stderr the first time the search box has the keyboard focus and the page has
// taken it (the first screen is then drawn and usable): the mark that benchmarks of the real
// start read. Without it, does nothing.
void ReportReadyWhenSearchBoxFocused(MainWindow &window);
