/*
 * Calls a method of a QObject by its name through Qt's meta-object system. The target and the name
 * are stored first; a later call looks the method up afresh, invokes it directly and wraps its
 * return value in a QVariant. The optional flag tells a failed call from one with nothing to call
 * or return.
 */
#include "clsForward.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

namespace {

// The public, argument-free slot or invokable method of that name, or an invalid method.
QMetaMethod callableMethod(const QObject *target, const QString &name)
{
    const QByteArray wanted = name.toUtf8();
    const QMetaObject *meta = target->metaObject();
    // Counting down meets a derived class's methods before the inherited ones, so a redeclared
    // slot wins over its base's.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != wanted || method.parameterCount() != 0)
            continue;
        if (method.access() != QMetaMethod::Public)
            continue;
        if (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method)
            continue;
        return method;
    }
    return {};
}

} // namespace

void clsForward::Set_Destination(QObject *target, const QString &methodName)
{
    m_target = target;
    m_methodName = methodName;
    m_armed = true;
}

QVariant clsForward::My_Default_Method(bool *ok) const
{
    if (ok)
        *ok = true;
    if (!m_armed)
        return {};
    auto fail = [ok] {
        if (ok)
            *ok = false;
        return QVariant();
    };
    // The QPointer reads as null once the target is destroyed, so a stale binding fails here.
    if (!m_target)
        return fail();
    const QMetaMethod method = callableMethod(m_target, m_methodName);
    if (!method.isValid())
        return fail();

    const QMetaType returnType = method.returnMetaType();
    if (!returnType.isValid() || returnType.id() == QMetaType::Void) {
        if (!method.invoke(m_target, Qt::DirectConnection))
            return fail();
        return {};
    }
    // Holds a default-constructed value of the method's own return type; invoke then writes into
    // its storage.
    QVariant result(returnType, nullptr);
    if (!method.invoke(m_target, Qt::DirectConnection,
                       QGenericReturnArgument(returnType.name(), result.data())))
        return fail();
    return result;
}
