#pragma once

#include <QString>
#include <functional>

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
    // Whether the main pane's page is made from dictionary content (an entry) or is the
    // program's own markup (lists, the notebook, help, messages); told after the body.
    virtual void setMainShowsDictionaryContent(bool content) { Q_UNUSED(content) }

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

    // What the link commands need of the panes.
    // Gives `T1` the focus and types `text` at its caret, replacing its selection, as a key
    // press would; the clipboard is left alone.
    virtual void typeIntoSearchBox(const QString &text) { Q_UNUSED(text) }
    // The main pane's selected text and its body's visible text (innerText). The pages answer
    // later: `answer` runs after every earlier write to the pane has been applied.
    virtual void fetchMainSelectedText(std::function<void(const QString &)> answer) { answer(QString()); }
    virtual void fetchMainText(std::function<void(const QString &)> answer) { answer(QString()); }
    // The main pane's copy command: its selection onto the clipboard.
    virtual void copyMainSelection() {}
    // Speaks `text` a moment later, once the command that asked for it has finished.
    virtual void speakLater(const QString &text) { Q_UNUSED(text) }
    // Scroll position of the main pane's page, in pixels.
    virtual void setMainScrollTop(int pixels) { Q_UNUSED(pixels) }
};
