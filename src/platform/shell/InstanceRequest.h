#pragma once

#include <QByteArray>
#include <QString>

// What a later start and the running copy of a program say to each other on the copy's
// socket: one line each way. The later start asks the copy to the front, and the copy
// acknowledges. Both lines carry a fixed word and the program's key, so a listener of another
// kind, or another program's copy behind a planted name, answers something else and is told
// apart from the running copy.
namespace InstanceRequest {

inline QByteArray toFront(const QString &key)
{
    return QByteArrayLiteral("yomira-instance to-front ") + key.toUtf8() + '\n';
}

inline QByteArray acknowledged(const QString &key)
{
    return QByteArrayLiteral("yomira-instance coming ") + key.toUtf8() + '\n';
}

} // namespace InstanceRequest
