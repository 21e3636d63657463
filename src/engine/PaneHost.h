#pragma once

#include <QString>

// What the engine needs of the dictionary program's panes. The main window implements it
// over its HTML panes; tests implement it over plain strings.
class PaneHost
{
public:
    virtual ~PaneHost() = default;

    // The header bar lives in the body of the frame pane.
    virtual void setFrameBody(const QString &html) = 0;

    // The main pane: entries, result lists, messages.
    virtual QString mainBody() const = 0;
    virtual void setMainBody(const QString &html) = 0;

    // The index pane on the left.
    virtual QString indexBody() const = 0;
    virtual void setIndexBody(const QString &html) = 0;

    // The search box `T1` of the tool-bar pane: its value, and giving it the focus with its
    // text selected.
    virtual QString searchBoxText() const { return QString(); }
    virtual void selectSearchBox() {}

    // The progress bar under the panes, shown while a lookup walks the dictionary.
    virtual void setProgressVisible(bool visible) { Q_UNUSED(visible) }
    virtual void setProgressValue(int value) { Q_UNUSED(value) }

    // Scroll positions of the index pane's and the main pane's pages, in pixels.
    virtual int indexScrollTop() const { return 0; }
    virtual void setIndexScrollTop(int pixels) { Q_UNUSED(pixels) }
};
