#pragma once

#include <QString>
#include <optional>

// The file dialogs the engine's commands show. A filter is one entry such as "*.TXT"; a
// name typed without an extension gets the filter's. No value means the user cancelled.
class FileDialogs
{
public:
    // Where a dialog opens and its title; an empty one leaves it to the dialog.
    struct Place
    {
        QString folder;
        QString title;
    };

    virtual ~FileDialogs() = default;
    virtual std::optional<QString> saveFileName(const QString &filter) = 0;
    virtual std::optional<QString> openFileName(const QString &filter) = 0;
    // The same, opening in `place`; dialogs that cannot be placed ignore it.
    virtual std::optional<QString> saveFileName(const QString &filter, const Place &place)
    {
        static_cast<void>(place);
        return saveFileName(filter);
    }
    virtual std::optional<QString> openFileName(const QString &filter, const Place &place)
    {
        static_cast<void>(place);
        return openFileName(filter);
    }
};
