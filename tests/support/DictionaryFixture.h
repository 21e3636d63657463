#pragma once

// Dictionary files for the dictionary tests, made from the template that the build ships
// (sealed with this installation's password).

#include "Database.h"
#include "dictfile/DictionaryAppender.h"
#include "dictfile/EntryRecord.h"
#include "install/InstallSettings.h"
#include "PasswordSeal.h"
#include "Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DictionaryFixture {

inline QString installRoot()
{
    return QStringLiteral(YOMIRA_INSTALL_DIR "/");
}

inline QString templatePath()
{
    return installRoot() + QStringLiteral("yomiraedit/data.yms");
}

inline QString password()
{
    return InstallSettings::DictPassword(installRoot()).value_or(QString());
}

inline EntryRecord entry(const QString &reading, const QString &written, bool hanri = false)
{
    EntryRecord typed;
    typed.jiaming = reading;
    typed.hanzi = written;
    typed.jieshi = QStringLiteral("[1.1]") + written;
    typed.hanri = hanri;
    return DictionaryAppender::storedFromTyped(typed);
}

// A copy of the template holding `entries`.
inline bool makeDictionary(const QString &path, const QList<EntryRecord> &entries)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    if (!QFile::copy(templatePath(), path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Database db;
    if (!db.open(path))
        return false;
    Transaction transaction(db);
    DictionaryAppender appender(db);
    for (const EntryRecord &e : entries)
        if (!appender.append(e))
            return false;
    return transaction.commit() && db.close();
}

// A dictionary of `count` entries named after `stem`.
inline bool makeDictionary(const QString &path, int count, const QString &stem)
{
    QList<EntryRecord> entries;
    for (int i = 0; i < count; ++i)
        entries.append(entry(stem + QString::number(i), stem));
    return makeDictionary(path, entries);
}

// Runs fixed SQL on a file (to spoil it the way a bad input would be).
inline bool alter(const QString &path, const QString &sql)
{
    Database db;
    return db.open(path) && db.execute(sql) && db.close();
}

inline QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

inline int rowCount(const QString &path)
{
    Database db;
    if (!db.open(path, Database::OpenMode::ReadOnly))
        return -1;
    const QVariant n = db.scalar(QStringLiteral("SELECT count(*) FROM zhubiao"));
    return n.isValid() ? n.toInt() : -1;
}

// A sealed dictionary file as another program could make it: `zhubiao` with every field but
// none of the template's checks, its text in `encoding` ("UTF-8", "UTF-16le"), holding one
// row of the texts given (as stored) and the direction `hanri`.
inline bool makeUncheckedDictionary(const QString &path, const QString &encoding, const EntryRecord &row,
                                    int hanri = 0)
{
    QFile::remove(path);
    QStringList columns;
    for (const QString &name : EntryRecord::fieldNames())
        columns << name + (name == EntryRecord::fieldName(EntryRecord::Hanri) ? QStringLiteral(" BOOLEAN")
                                                                               : QStringLiteral(" TEXT"));
    QVariantList values;
    for (int f = 0; f < EntryRecord::Hanri; ++f)
        values << row.text(EntryRecord::Field(f));
    values << hanri;
    Database db;
    return db.open(path, Database::OpenMode::Create)
        && db.execute(QStringLiteral("PRAGMA encoding = '%1'").arg(encoding))
        && db.execute(QStringLiteral("CREATE TABLE zhubiao (%1)").arg(columns.join(QStringLiteral(", "))))
        && db.execute(QStringLiteral("INSERT INTO zhubiao (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(EntryRecord::columnList()),
                      values)
        && PasswordSeal::write(db, password()) && db.close();
}

} // namespace DictionaryFixture
