/*
 * Filters F5 events out of the whole application, with one shared guarded pointer tracking the
 * single hook that the free functions create, remove and test for.
 */
#include "KeyHook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcutEvent>

namespace {

QPointer<KeyHook> &keyHookHandle()
{
    // Turns null by itself when the hook dies, even if the application object, its parent, deletes
    // it.
    static QPointer<KeyHook> handle;
    return handle;
}

} // namespace

bool KeyHook::isReloadKey(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return static_cast<const QKeyEvent *>(event)->key() == Qt::Key_F5;
    case QEvent::Shortcut: {
        const QKeySequence keys = static_cast<const QShortcutEvent *>(event)->key();
        // The modifiers are left out of key(), so Ctrl+F5 matches, while a two-step sequence such
        // as Ctrl+K, F5 has count 2 and passes.
        return keys.count() == 1 && keys[0].key() == Qt::Key_F5;
    }
    default:
        return false;
    }
}

bool KeyHook::eventFilter(QObject *watched, QEvent *event)
{
    if (isReloadKey(event)) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool InstallKeyHook()
{
    QPointer<KeyHook> &handle = keyHookHandle();
    if (handle || !QCoreApplication::instance())
        return false;
    handle = new KeyHook(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(handle);
    return true;
}

void RemoveKeyHook()
{
    QPointer<KeyHook> &handle = keyHookHandle();
    if (!handle)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(handle);
    // Deleting clears the shared QPointer, so a later InstallKeyHook() can make a new hook.
    delete handle;
}

bool KeyHookInstalled()
{
    return !keyHookHandle().isNull();
}
