#pragma once

#include <QString>

// Why a file of the programs could not be read or written, in Chinese, naming it.
namespace FileReasons {

// Something other than a regular file (a folder, a FIFO, a device, a socket) is at `path`.
QString notRegularFile(const QString &path);

// Why `path` could not be written (`code`: the system's error number of the step that
// failed, 0 when it is not known): a full disk, a folder that is missing or may not be
// written, a file that may not be written.
QString writeFailure(const QString &path, int code);

} // namespace FileReasons
