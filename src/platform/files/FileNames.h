#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

// A file's name is bytes: the file system asks for no encoding, and a folder unpacked from
// an archive made on another desktop holds names that are not UTF-8 (GBK, say). Qt reads
// names as UTF-8 and turns such bytes into U+FFFD, after which no path leads back to the
// file; here a name stays its bytes.

// The names in the folder at `folder` (the bytes of its path), "." and ".." left out, in
// the folder's own order. `ok` is false when the folder cannot be listed.
QList<QByteArray> ListFolderNames(const QByteArray &folder, bool *ok = nullptr);

// The name as text that gives its bytes back: UTF-8 decoded, and each byte that is not part
// of a valid UTF-8 sequence as a stand-in character (a lone surrogate U+DC80 to U+DCFF,
// which no decoded name holds). A UTF-8 name reads as Qt reads it.
QString FileNameText(const QByteArray &name);

// The byte that `c` stands in for in FileNameText, or -1 when it is an ordinary character.
int ByteStoodInFor(QChar c);
// The stand-in of a byte from 0x80 to 0xFF.
QChar StandInForByte(uchar byte);

// The name for the user: UTF-8 decoded, each byte that is not UTF-8 written "\xNN".
QString ShownFileName(const QByteArray &name);
