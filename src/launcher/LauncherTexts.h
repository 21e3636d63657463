#pragma once

// The launcher's own texts (UTF-8). Its menu speaks Chinese; the window title is English on
// other desktops, and the restart and symbol-font messages are English everywhere.
namespace LauncherTexts {

inline constexpr char ChineseTitle[] = "安装“Tessaro”系列软件";
inline constexpr char OtherTitle[] = "Install Tessaro SoftWare";

// The status line while the mouse is over no menu button.
inline constexpr char Prompt[] = "<==请选择。";

// The setup information file.
inline constexpr char FileMissing[] = "在当前目录下找不到 %1 文件!"; // %1: the file's full path
inline constexpr char FileMissingTitle[] = "读取文件出错:";
inline constexpr char FormatError[] = "文件格式有误!";
inline constexpr char FormatErrorTitle[] = "警告:";
inline constexpr char MakerStatementTitle[] = "声明:";

// The background picture: the box's text is the picture's path.
inline constexpr char PictureMissingTitle[] = "文件不存在!";
inline constexpr char PictureUnreadableTitle[] = "文件格式有误!";

// Menu entries.
inline constexpr char EntryMissing[] = "找不到“%1”。";      // %1: the path the entry names
inline constexpr char EntryNotStarted[] = "无法启动“%1”。"; // %1: the program found
inline constexpr char RestartQuestion[] = "Restart Computer";
inline constexpr char RestartRefused[] = "The computer was not restarted.\n\n%1"; // %1: why not

// The symbol font.
inline constexpr char FontMissing[] = "Please Check the Setup Pack Is Have Orvane Symbol.TTF File";
inline constexpr char FontReplaceQuestion[] =
    "字体文件夹 %1 中已有一个不同的“%2”。\n要用安装盘上的字体替换它吗?"; // %1 folder, %2 font
inline constexpr char FontNotCopied[] = "无法把“%1”复制到字体文件夹 %2。\n\n%3"; // %3: why not

// The link to the maker's page, when no program opens web addresses.
inline constexpr char LinkNotOpened[] =
    "Can't open link:\n\nThere is no application associated\nwith the given filename extension.";

} // namespace LauncherTexts
