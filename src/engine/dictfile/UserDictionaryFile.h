#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// A user dictionary file as the merge sees it: found by the bytes of its name, which need
// not be UTF-8 (an archive unpacked from another desktop names files in GBK), and opened by
// them.
struct UserDictionaryFile
{
    QByteArray path; // the folder's path and the name, as bytes
    QByteArray name; // the name as the folder holds it
    qint64 size = 0;
    QDateTime modified;
    bool regular = false; // a regular file (also through a link); not a link to a device

    // The name for the user: bytes that are not UTF-8 written "\xNN".
    QString shownName() const;
};

using UserDictionaryFiles = QList<UserDictionaryFile>;
