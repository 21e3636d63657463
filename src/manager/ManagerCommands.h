#pragma once

#include "ManagerFolders.h"
#include "ManagerView.h"

#include <QObject>
#include <QString>
#include <optional>

class DictionarySource;
class FileDialogs;
class MessageBoxes;
class ProgramStarter;
class UrlOpener;

// The manager's commands over the dictionary folder: import, export, delete, edit in the
// editor and help, with the answers of the three panels. Every copy is whole or not made;
// a file is neither replaced nor deleted while the editor has it open; an import takes only
// dictionaries of this installation. A failure shows its box "ERROR!#1" to "ERROR!#6" with
// a line that says why, and the command ends there; a help page that nothing opens is said
// in a box of its own.
class ManagerCommands
{
public:
    struct Outside
    {
        MessageBoxes &boxes;
        FileDialogs &dialogs;
        ProgramStarter &starter;
        UrlOpener &urls;
    };

    ManagerCommands(ManagerView &view, const Outside &outside, const ManagerFolders &folders);

    void refreshList();

    void importFile();
    void answerImport(bool yes);
    void exportFile();
    void answerExport(bool yes);
    void askDelete();
    void answerDelete(bool yes);
    void edit();
    void help();

private:
    // The numbers of the error boxes.
    enum Box { ImportBox = 1, ExportOverwriteBox, ExportBox, DeleteBox, EditBox, ImportOverwriteBox };

    void showError(Box box, const QString &why);
    // Opens `path` for an import into `source`; false, with the box shown, when it is no
    // dictionary of this installation.
    bool openImport(DictionarySource &source, const QString &path, Box box);
    // The file an import of `name` writes: the folder's file of that name in any letter
    // case, or a new one.
    QString importTarget(const QString &name) const;
    // True, with the box shown, when the editor has `path` open or that cannot be told.
    bool refusedWhileOpen(const QString &path, Box box);

    ManagerView &m_view;
    Outside m_outside;
    ManagerFolders m_folders;
    // The file that waits for an overwrite answer (the import's source, the export's
    // destination), and the name that was selected when the export asked.
    QString m_pendingPath;
    QString m_pendingName;
    // Lives as long as the commands: the help's late answer is given only while it does.
    QObject m_alive;
};
