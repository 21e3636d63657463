#pragma once

#include <QString>

// The one table of folder and file names inside the installation folder. Every path of
// every program is built from here, so each name is spelled in one place only.
namespace InstallLayout {

inline constexpr char PathSep = '/';

// Folders below the dictionary program's folder.
inline constexpr char DataFolder[] = "data";
inline constexpr char SysFolder[] = "sys";
inline constexpr char UiFolder[] = "ui";
inline constexpr char HelpFolder[] = "help";
inline constexpr char EditorFolder[] = "yomiraedit";
inline constexpr char ManagerFolder[] = "Shelvar";
inline constexpr char DictFolder[] = "dict"; // below ManagerFolder
inline constexpr char DrillFolder[] = "REKALLO";

// Files.
inline constexpr char MergedDictionary[] = "data.ymr";     // in DataFolder
inline constexpr char EmptyTemplate[] = "data.yms";        // in EditorFolder
inline constexpr char NotebookDatabase[] = "NEWWORD.MDB";  // in DataFolder
inline constexpr char SignatureFile[] = "000.sys";         // in SysFolder
inline constexpr char CaptureExchangeFile[] = "config.ini"; // in the program folder
inline constexpr char InstallationSettings[] = "yomira.ini"; // in the program folder
inline constexpr char DictionaryFileSuffix[] = "yomira";   // matched whatever its letter case

// The folder of the running program's executable, always ending in PathSep.
QString appFolder();

// `folder` + name + PathSep, the way every path below a program folder is written.
QString subFolder(const QString &folder, const char *name);

// The root of the installation seen from a program that lives one folder below it
// (editor, manager, drill): its own folder followed by "../".
QString installRootFrom(const QString &programFolder);

} // namespace InstallLayout
