#pragma once

#include <QString>

// What a menu entry's FILENAME asks for. A name with a folder separator ("\" reads as "/")
// names a file below the program folder, a leading separator dropped; any other name is a
// command word, "Restart", "Reg" or "UnReg" in any letter case, nothing trimmed.
struct EntryAction {
    enum class Kind {
        StartProgram, // an executable file: `path`, started in its own folder
        OpenFile,     // any other file or a folder: `path`, opened with the desktop's program
        NotFound,     // nothing inside the program folder by that name: `path` as named
        Restart,
        Register,
        Unregister,
        Nothing,      // a word that is no command
    };
    Kind kind = Kind::Nothing;
    QString path;
};

EntryAction ActionForEntry(const QString &appFolder, const QString &file);
