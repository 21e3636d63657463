#pragma once

#include <QString>

// Every path the manager uses, from its own folder (Shelvar/ of the installation).
struct ManagerFolders
{
    QString own;           // the manager's folder, ending in "/"
    QString installRoot;   // the installation folder, seen from `own` ("Shelvar/../")
    QString dict;          // the user dictionary folder, ending in "/"
    QString editorProgram; // the dictionary-file editor's executable
    QString templatePath;  // the editor's empty dictionary, whose field limits the merge keeps
    QString helpPage;      // HELP/INDEX.HTM
    QString captionBitmap; // the skin's caption and border bitmaps
    QString borderBitmap;
    QString iconFolder;    // where the window icon's pictures are

    static ManagerFolders fromProgramFolder(const QString &programFolder);
};
