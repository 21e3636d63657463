/*
 * Turns an exception from a link command into a message page. Both guarded overloads return
 * closures that go through run, which catches everything and hands the text to showFailure.
 */
#include "CommandFailureGuard.h"

#include "PageFrame.h"
#include "PaneHost.h"

CommandFailureGuard::CommandFailureGuard(PaneHost &panes, PageFrame &frame)
    : m_panes(panes), m_frame(frame)
{
}

QString CommandFailureGuard::genericFailureText()
{
    return QStringLiteral("这项操作遇到了错误，没有完成。");
}

bool CommandFailureGuard::run(const std::function<void()> &command, const QString &failureText) noexcept
{
    try {
        command();
        return true;
    } catch (...) {
        // The failure may come from anywhere inside the command; showing the page must
        // not fail in turn and end the program after all.
        try {
            showFailure(failureText);
        } catch (...) {
        }
        return false;
    }
}

std::function<void()> CommandFailureGuard::guarded(std::function<void()> command, const QString &failureText)
{
    // The closure holds a plain pointer to this guard but its own copies of the command and text,
    // so the guard must outlive it.
    return [this, command = std::move(command), failureText] { run(command, failureText); };
}

std::function<void(const QString &)> CommandFailureGuard::guarded(std::function<void(const QString &)> command,
                                                                  const QString &failureText)
{
    return [this, command = std::move(command), failureText](const QString &argument) {
        // The argument can be captured by reference because run finishes the command before it
        // returns.
        run([&] { command(argument); }, failureText);
    };
}

void CommandFailureGuard::showFailure(const QString &failureText)
{
    m_panes.setProgressVisible(false);
    m_frame.ShowMessagePage(QStringLiteral("注意："), failureText);
}
