#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// An INI file held whole in memory: its sections in file order, each with its keys and
// values in file order. Lines before the first header belong to an implicit section named
// " " (one blank).
//
// The file is read as it stands and never written or created. A header is a line that
// begins with "[" and ends with "]" once trailing white space is gone; every other non-empty
// line is a key, split at its first "=" with nothing trimmed.
class CIniFile
{
public:
    CIniFile();

    // Replaces the contents with the file at `path` (UTF-8). False when it is no regular file
    // (a folder, FIFO or device is not opened) or cannot be opened or read to its end; the
    // contents are then empty and every lookup gives its default.
    bool Load(const QString &path);

    // The value of the last `key` in the first section named `section`, cut at its last ";"
    // (a comment); `defaultValue` as given when there is no such section or key. Names are
    // compared exactly, letter case included.
    QString GetString(const QString &section, const QString &key, const QString &defaultValue) const;

    // The number of the first section named `name`, or -1.
    int FindSection(const QString &name) const;

    // Back to the implicit section alone, with no file.
    void Clear();

    // The file loaded last; empty when none is.
    QString filePath() const { return m_filePath; }

private:
    struct Section {
        QString name;
        QStringList keys;
        QStringList values; // values[j] belongs to keys[j]
    };

    void parse(const QString &text);

    QVector<Section> m_sections;
    QString m_filePath;
};
