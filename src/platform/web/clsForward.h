#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>

class QObject;

// Page-event forwarder: one object per binding of a page event (context menu, mouse over,
// mouse out) to a method of a window. When the page fires the event, the pane calls
// My_Default_Method, which calls the target's method by name and hands back its result;
// a false result of a context-menu binding keeps the browser's own menu away.
//
// Only public slots and Q_INVOKABLE methods without arguments can be reached, and the page
// never supplies a name: it can only fire bindings that the program made.
class clsForward
{
public:
    clsForward() = default;

    // Aims the forwarder at `methodName` of `target` and arms it; may be called again to
    // re-aim it. The target is not owned; a target that is gone makes every call fail.
    void Set_Destination(QObject *target, const QString &methodName);

    bool ForwarderArmed() const { return m_armed; }
    QObject *target() const { return m_target; }
    QString methodName() const { return m_methodName; }

    // Calls the method, looked up by name at every call, and returns its result (an
    // invalid QVariant for a method without one). Unarmed: calls nothing and returns an
    // invalid QVariant with *ok true. A name the target lacks, or a method that cannot be
    // called this way, returns an invalid QVariant with *ok false.
    QVariant My_Default_Method(bool *ok = nullptr) const;

private:
    QPointer<QObject> m_target;
    QString m_methodName;
    bool m_armed = false;
};
