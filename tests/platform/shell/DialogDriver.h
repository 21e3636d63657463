#pragma once

#include <QApplication>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>

// Runs `act` on the modal dialog of type T once it shows, for as long as the returned driver
// lives. The act runs a moment after the dialog is found, so the dialog's own event loop is
// already running; a dialog still showing after that gets the act again.
template <typename T>
std::unique_ptr<QTimer> whenDialogShows(std::function<void(T *)> act)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(20);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [act] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || dialog->property("actPending").toBool())
            return;
        dialog->setProperty("actPending", true);
        QTimer::singleShot(50, dialog, [dialog, act] {
            dialog->setProperty("actPending", false);
            act(dialog);
        });
    });
    timer->start();
    return timer;
}
