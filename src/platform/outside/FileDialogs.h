#pragma once

#include <QString>
#include <optional>

// The file dialogs the engine's commands show. A filter is one entry such as "*.TXT"; a
// name typed without an extension gets the filter's. No value means the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> saveFileName(const QString &filter) = 0;
    virtual std::optional<QString> openFileName(const QString &filter) = 0;
};
