#pragma once

#include <QObject>

// Keeps F5 (the web view's reload key) away from every window of the program: an
// application-wide event filter that swallows F5 presses, releases and shortcuts, with or
// without modifier keys. Reloading a pane would wipe what the program put into it.
//
// There is at most one hook per program. Windows call InstallKeyHook when they load and
// RemoveKeyHook when they close; a window that loads while a hook is in place leaves it alone.
class KeyHook : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // True for every kind of key event (press, release, shortcut override, shortcut) of F5.
    static bool isReloadKey(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Installs the hook when none is in place and returns true; returns false when a hook was
// already installed (or there is no application object), changing nothing.
bool InstallKeyHook();

// Removes the hook when one is in place; otherwise does nothing.
void RemoveKeyHook();

// Whether a hook is in place.
bool KeyHookInstalled();
