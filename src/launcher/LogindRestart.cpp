#include "LogindRestart.h"

#include <QDBusConnection>
#include <QDBusMessage>

bool LogindRestart::requestRestart(QString *whyNot)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Reboot"));
    call << true; // interactive: the user may be asked to authenticate
    // Long enough for the user to answer the system's authentication question.
    constexpr int AnswerMilliseconds = 5 * 60 * 1000;
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, AnswerMilliseconds);
    if (reply.type() != QDBusMessage::ErrorMessage)
        return true;
    if (whyNot)
        *whyNot = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return false;
}
