#pragma once

#include <QString>
#include <optional>

// Whole-file text input and output.
//
// Templates and pages ship as GBK. Data files (the signature file, the capture exchange file,
// saved pages) use the system code page, which on this system is UTF-8. No byte-order mark
// is written or recognised.
//
// Every read opens its file with OpenRegularFile (src/platform/files): a FIFO, a device or a
// folder under a file's name is refused at once instead of being waited on. Messages are in
// Chinese and name the file.

enum class TextEncoding {
    SystemCodePage, // UTF-8
    Gbk,            // code page 936
};

// The whole file decoded as GBK; an empty text when it cannot be opened or read.
QString ReadTemplateFile(const QString &path);

// The whole file decoded with `encoding` (the dictionary program uses the system code page,
// the editor and the drill GBK). A failure to open or read gives no value and, when `error`
// is given, a message naming the file.
std::optional<QString> ReadTextFile(const QString &path,
                                    TextEncoding encoding = TextEncoding::SystemCodePage,
                                    QString *error = nullptr);

// What a write does with a link at the name it writes.
enum class LinkAtName {
    // Replaced by the file: the programs' own files (the signature file, the capture exchange
    // file), where a link may have been put by anyone and may lead anywhere.
    Replace,
    // Followed, link after link, and the file it leads to is replaced: a file the user chose
    // (a saved page), whose link is the user's own.
    Follow,
};

// Replaces the file by `text` in the system code page followed by CR LF. The file is replaced
// atomically (WriteFileInPlace, src/platform/files): when any step fails the old file stays
// whole, false is returned and `error` says why. A folder, a FIFO or a device at the name is
// refused.
bool WriteTextFile(const QString &path, const QString &text, QString *error = nullptr,
                   LinkAtName link = LinkAtName::Replace);

// Replaces the file by `bytes` atomically, as WriteTextFile: a new file in the same folder
// renamed into place, so a failure at any step (a full disk included) leaves the old file
// whole. `error` says which folder or file does not let itself be written, when that is why.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                         LinkAtName link = LinkAtName::Replace);

// Decodes GBK bytes (also used for pages held in memory).
QString DecodeGbk(const QByteArray &bytes);
