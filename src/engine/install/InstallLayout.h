#pragma once

#include <QString>
#include <QStringList>

// The one table of folder and file names inside the installation folder. Every path of
// every program is built from here, so each name is spelled in one place only. Where older
// texts write a folder in other letter cases ("UI" and "ui"), it is one folder, spelled as
// here.
namespace InstallLayout {

inline constexpr char PathSep = '/';

// Folders at the top of the installation (the dictionary program's folder).
inline constexpr char DataFolder[] = "data";
inline constexpr char SysFolder[] = "sys";
inline constexpr char UiFolder[] = "ui";      // also below a program's folder (REKALLO/ui)
inline constexpr char HelpFolder[] = "help";  // the dictionary program's help
inline constexpr char EditorFolder[] = "yomiraedit";
inline constexpr char ManagerFolder[] = "Shelvar";
inline constexpr char DictFolder[] = "dict"; // below ManagerFolder
inline constexpr char DrillFolder[] = "REKALLO";
inline constexpr char SetupFolder[] = "Setup";   // the launcher's installers
inline constexpr char SpeechFolder[] = "speech"; // the speech setup's own package

// The help of the editor, the manager and the drill: this folder below each one's folder.
inline constexpr char ProgramHelpFolder[] = "HELP";

// Files.
inline constexpr char MergedDictionary[] = "data.ymr";     // in DataFolder
inline constexpr char EmptyTemplate[] = "data.yms";        // in EditorFolder
inline constexpr char NotebookDatabase[] = "NEWWORD.MDB";  // in DataFolder
inline constexpr char SignatureFile[] = "000.sys";         // in SysFolder
inline constexpr char CaptureExchangeFile[] = "config.ini"; // in the program folder
inline constexpr char InstallationSettings[] = "yomira.ini"; // in the program folder
inline constexpr char DictionaryFileSuffix[] = "yomira";   // matched whatever its letter case
inline constexpr char EntryPage[] = "NVQXYOMIRA.htm";      // in UiFolder; also the editor's preview
inline constexpr char HelpIndexPage[] = "INDEX.HTM";       // in each ProgramHelpFolder

// The editor's entry pages, in EditorFolder.
inline constexpr char JapaneseEntryForm[] = "input.htm";   // Japanese-to-Chinese records
inline constexpr char ChineseEntryForm[] = "inputb.htm";   // Chinese-to-Japanese records

// The drill's pages, in DrillFolder/UiFolder.
inline constexpr char DrillStripPage[] = "INDEX.HTM";      // the control strip
inline constexpr char DrillTickerPage[] = "INDEXb.HTM";    // the ticker
inline constexpr char DrillSetupPage[] = "setup.htm";      // the settings window
inline constexpr char DrillSourceListPage[] = "setuplist.htm"; // its list of word sources

// The speech setup's files, at the top.
inline constexpr char SpeechSetupSettings[] = "lang.ini";
inline constexpr char VoiceCheckProgram[] = "voicecheck";  // in SpeechFolder

// The launcher's setup information files, at the top: on a Chinese desktop, and otherwise.
inline constexpr char LauncherSetupChinese[] = "setupGBNT.ini";
inline constexpr char LauncherSetupOther[] = "setupNT.ini";
// The picture of the launcher's link to the maker's page, at the top.
inline constexpr char LauncherLinkPicture[] = "KELMARIS.BMP";
// The symbol font the launcher puts into the user's fonts folder, in SetupFolder.
inline constexpr char SymbolFont[] = "Orvane Symbol.TTF";

// The six programs of the suite.
enum class Program { Dictionary, Editor, Manager, Drill, Launcher, SpeechSetup };
inline constexpr Program AllPrograms[] = {Program::Dictionary, Program::Editor, Program::Manager,
                                          Program::Drill,      Program::Launcher, Program::SpeechSetup};

// Paths below the installation folder, folders ending in PathSep:
// the program's folder ("" for the programs at the top, "yomiraedit/" for the editor);
QString programFolder(Program program);
// its executable ("yomiraedit/yomiraedit", "Autovela");
QString executablePath(Program program);
// its help folder ("help/", "yomiraedit/HELP/"), empty for the launcher and the speech setup;
QString helpFolder(Program program);
// every folder this table names.
QStringList folders();

// The folder of the running program's executable, always ending in PathSep.
QString appFolder();

// `folder` + name + PathSep, the way every path below a program folder is written.
QString subFolder(const QString &folder, const char *name);

// The root of the installation seen from a program that lives one folder below it
// (editor, manager, drill): its own folder followed by "../".
QString installRootFrom(const QString &programFolder);

} // namespace InstallLayout
