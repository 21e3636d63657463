#include "TextTyping.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QWidget>

void TypeText(QWidget *target, const QString &text)
{
    if (!target || text.isEmpty())
        return;
    // A web view takes its keyboard and input-method input through its focus proxy.
    QWidget *receiver = target->focusProxy() ? target->focusProxy() : target;
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(receiver, &commit);
}
