#pragma once

#include <QString>
#include <functional>

class PageFrame;
class PaneHost;

// Runs a link command so that a failure inside it ends in a message page instead of ending
// the program: the progress bar of a list build it had started is hidden, and the main pane
// shows "注意：" with the command's own failure text.
class CommandFailureGuard
{
public:
    CommandFailureGuard(PaneHost &panes, PageFrame &frame);

    // Text shown for a command that has no failure message of its own.
    static QString genericFailureText();

    // Runs `command`; true when it finished without failing.
    bool run(const std::function<void()> &command, const QString &failureText = genericFailureText()) noexcept;

    // `command` as a link action that runs under this guard.
    std::function<void()> guarded(std::function<void()> command,
                                  const QString &failureText = genericFailureText());
    std::function<void(const QString &)> guarded(std::function<void(const QString &)> command,
                                                 const QString &failureText = genericFailureText());

    // Shows the failure page itself (for failures a command finds out about on its own).
    void showFailure(const QString &failureText);

private:
    PaneHost &m_panes;
    PageFrame &m_frame;
};
