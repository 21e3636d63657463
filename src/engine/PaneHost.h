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
};
