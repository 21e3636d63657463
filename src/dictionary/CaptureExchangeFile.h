#pragma once

#include <QString>
#include <optional>

// The exchange file config.ini in the program folder, shared with the outside screen-capture
// program: the program writes "[DictDB]" and a line "Word = []" (capture wanted) or
// "Word = [-----]" (capture stopped); the capture program writes the word under the pointer
// so that it begins at the file's 17th character.
namespace CaptureExchangeFile {

// The outside capture program, an executable looked for in the program folder (named as
// the suite's own executables are, without an extension).
inline constexpr char CaptureProgramName[] = "GLINTCAP32";

QString path(const QString &appFolder);

// The whole text the program writes (WriteTextFile adds the final CR LF).
QString requestText(bool capture);

// Replaces the file atomically; false with `error` set when it cannot be written.
bool writeRequest(const QString &appFolder, bool capture, QString *error = nullptr);

// The file's text from its 17th character on (empty for a shorter file); no value when the
// file cannot be read.
std::optional<QString> readCapturedText(const QString &appFolder);

} // namespace CaptureExchangeFile
