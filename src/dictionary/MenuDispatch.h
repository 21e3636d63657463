#pragma once

#include <QString>

class CommandBar;
class CommandHost;
class MenuTargets;

// The one click handler of every popup menu item: dispatches on the item's key alone,
// whichever window opened the menu. Check items arrive with their mark already flipped, and
// the mark is taken as the feature's new state. Unknown keys, separators and the bars' own
// keys do nothing.
class MenuDispatch
{
public:
    MenuDispatch(CommandHost &host, CommandBar &bar, MenuTargets &targets);

    void ButtonClick(const QString &key);

private:
    void chooseSearchMode(const QString &key);
    void switchPagedSearch();
    void switchQuickMatch();
    void convertSearchBox(bool toJapanese);
    void switchMiniWindow();
    void switchScreenCapture();
    void switchCopyAndTranslate();
    void showFromTray();
    void endProgram();
    void showMiniWindowWithMark();

    CommandHost &m_host;
    CommandBar &m_bar;
    MenuTargets &m_targets;
};
