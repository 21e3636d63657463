#pragma once

#include <QString>
#include <QStringList>

// What the manager's commands ask of its window: the list of dictionary files with its one
// selected name, and the three panels that ask before a file is overwritten or deleted.
class ManagerView
{
public:
    enum class Panel { ImportOverwrite, ExportOverwrite, Delete };

    virtual ~ManagerView() = default;
    // Shows `names`; the selected name stays selected while it is listed.
    virtual void showNames(const QStringList &names) = 0;
    virtual QStringList names() const = 0;
    // Empty when nothing is selected.
    virtual QString selectedName() const = 0;
    virtual void showPanel(Panel panel) = 0;
    virtual void hidePanel(Panel panel) = 0;
};
