#pragma once

#include <QString>
#include <optional>

// The file dialogs the engine's commands show. A filter is one entry such as "*.TXT";
// no extension is added to the name the user types. No value means the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> saveFileName(const QString &filter) = 0;
    virtual std::optional<QString> openFileName(const QString &filter) = 0;
};
