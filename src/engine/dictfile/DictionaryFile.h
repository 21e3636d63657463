#pragma once

#include "Database.h"
#include "EntryRecord.h"
#include "Recordset.h"

#include <QString>

// One open dictionary file (`data.yms`, `data.ymr` or a user's `*.YOMIRA`): checked to be
// a dictionary of this installation (an SQLite file, table `zhubiao` with every field, no
// triggers, sealed with the installation's dictionary password), with its record set open
// in one of the programs' orders. Everything ever done to a single record is here.
class DictionaryFile
{
public:
    enum class Order {
        Editor, // by jiamingB; ties in file order
        Lookup, // by jiamingB, then hanzi (the dictionary program)
    };

    DictionaryFile() = default;
    DictionaryFile(const DictionaryFile &) = delete;
    DictionaryFile &operator=(const DictionaryFile &) = delete;

    // Opens shared, for reading and writing. On failure nothing stays open and lastError()
    // says why (not a database, no `zhubiao`, another password or no seal, damaged).
    bool Open(const QString &path, const QString &password, Order order);
    void Close();
    bool IsOpen() const { return m_records.IsOpen(); }
    QString path() const { return m_db.path(); }
    QString lastError() const { return m_error; }

    Recordset &records() { return m_records; }
    const Recordset &records() const { return m_records; }
    int column(EntryRecord::Field field) const { return m_columns[field]; }
    const int (&columns() const)[EntryRecord::FieldCount] { return m_columns; }

    // The current record as stored; an empty record when there is none.
    EntryRecord CurrentEntry() const;
    EntryRecord EntryAt(int position) const;

    // Writes the entry page into the current record: `typed` holds the page's texts as
    // typed (T1 in `jiaming`, T2 in `yindiao` ... T9 in `ziliao`); the store-form fields
    // are converted, `jiamingB` gets T1 as typed, `hanri` is not written. One write: when
    // it fails, the record stays as it was and the error is returned.
    bool WriteEntryPage(const EntryRecord &typed);
    // Writes only `hanri` of the current record.
    bool SetDirection(bool chineseToJapanese);
    // Adds a record with no value set (texts Null, `hanri` false) at the last place.
    bool AddEmptyRecord();
    // Deletes the current record, but never the last record of the file.
    bool DeleteCurrentRecord();
    // The seed of a new file: one record with `jiaming` "123" and no other value.
    bool SeedNewFile();
    // One record with no value set when the file holds none. True when nothing was needed.
    bool SeedIfEmpty();

    // Checks schema `schema` of `db` ("main" or an attached name): `zhubiao` is a table
    // with every field, nothing carries triggers, and the seal matches `password`.
    // Gives an empty text when the file is a dictionary of this installation.
    static QString CheckDictionary(Database &db, const QString &schema, const QString &password);

private:
    bool fail(const QString &error);

    Database m_db;
    Recordset m_records;
    int m_columns[EntryRecord::FieldCount] = {};
    QString m_error;
};
