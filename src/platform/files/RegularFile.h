#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

// Opens `path` (a link to a file included) for reading, only when it is a regular file. The
// name is opened without waiting and what it opened is looked at before anything is read, so
// a FIFO, a device, a socket or a folder is refused at once, whatever is put under the name
// meanwhile. False, and why (in Chinese, naming the file) when `error` is given, when the file
// is missing, is not a regular file or cannot be opened.
bool OpenRegularFile(QFile &file, const QString &path, QString *error = nullptr);

// The whole file, opened with OpenRegularFile; none when it cannot be opened or read.
std::optional<QByteArray> ReadRegularFile(const QString &path, QString *error = nullptr);
