#pragma once

#include "Database.h"
#include "DictionaryColumns.h"
#include "EntryRecord.h"
#include "FieldLimits.h"
#include "Recordset.h"

#include <QString>
#include <functional>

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

    // Why Open failed, for each program to word in its own language.
    enum class OpenFailure {
        None,
        Missing,        // no file of that name
        NotADatabase,   // not an SQLite database
        NotADictionary, // a database, but not a dictionary file (no `zhubiao`, a field
                        // missing, triggers), or one too damaged to read
        ForeignSeal,    // sealed with another password, or not sealed at all
        NotWritable,    // the file or its folder cannot be written (asked for by the editor)
        NotRegularFile, // the file or its journal is no regular file (lastError() names it)
    };
    enum class Writing {
        Allowed,  // opened for reading and writing as far as the file allows
        Required, // a file that cannot be written does not open (NotWritable)
    };
    // The drill's choice among the Japanese-to-Chinese records.
    using RecordFilter = std::function<bool(const RecordView &row, const DictionaryColumns &columns)>;

    DictionaryFile() = default;
    DictionaryFile(const DictionaryFile &) = delete;
    DictionaryFile &operator=(const DictionaryFile &) = delete;

    // Opens shared, for reading and writing. On failure nothing stays open, lastError()
    // says why (not a database, no `zhubiao`, another password or no seal, damaged) and
    // openFailure() which kind of failure it was.
    bool Open(const QString &path, const QString &password, Order order,
              Writing writing = Writing::Allowed);
    // The drill's word list, with the same checks: only the Japanese-to-Chinese records
    // (`hanri` false) that `accept` keeps (every one without it), by jiamingB, ties in file
    // order.
    bool OpenWordList(const QString &path, const QString &password, const RecordFilter &accept = {});
    void Close();
    bool IsOpen() const { return m_records.IsOpen(); }
    QString path() const { return m_db.path(); }
    QString lastError() const { return m_error; }
    // SQLite's extended result code of the last failed write (Database::failureOf tells
    // which kind it was); 0 when it did not come from SQLite.
    int lastErrorCode() const { return m_errorCode; }
    OpenFailure openFailure() const { return m_openFailure; }

    // A whole, consistent copy of the open file at `path` (Save As): built beside the target
    // under a temporary name and renamed over it, so a failure leaves the target as it was.
    // Never onto the open file itself, by whatever name. The copy keeps every row id.
    // `errorCode`, when given, gets SQLite's code of a failure (0 for one outside SQLite).
    bool CopyTo(const QString &path, int *errorCode = nullptr);
    // Opens `path`, a copy that `original` has just made with CopyTo, with the same checks
    // as Open and in `original`'s order. The record set is `original`'s own, taken over
    // rather than read and sorted again, when it still holds exactly the file's rows (no
    // other program has written since it was opened); `original`'s record set is then
    // closed. Otherwise the rows are read, and on any failure `original` is as it was.
    bool OpenCopyOf(DictionaryFile &original, const QString &path, const QString &password,
                    Writing writing = Writing::Allowed);

    Recordset &records() { return m_records; }
    const Recordset &records() const { return m_records; }
    int column(EntryRecord::Field field) const { return m_columns[field]; }
    const int (&columns() const)[EntryRecord::FieldCount] { return m_columns; }

    // The current record as stored; an empty record when there is none.
    EntryRecord CurrentEntry() const;
    EntryRecord EntryAt(int position) const;

    // The texts of the entry page as WriteEntryPage stores them: `typed` holds the page's
    // texts as typed (T1 in `jiaming`, T2 in `yindiao` ... T9 in `ziliao`); the store-form
    // fields are converted, `jiamingB` gets T1 as typed, an empty field is an empty text.
    static EntryRecord StoredEntryPage(const EntryRecord &typed);
    // Writes the entry page into the current record (StoredEntryPage; `hanri` is not
    // written). One write: when it fails, the record stays as it was and the error is
    // returned.
    bool WriteEntryPage(const EntryRecord &typed);
    // The longest texts the open file's fields take.
    const FieldLimits &limits() const { return m_limits; }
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
    // Gives an empty text when the file is a dictionary of this installation; otherwise
    // `failure`, when given, says which kind of file it is.
    static QString CheckDictionary(Database &db, const QString &schema, const QString &password,
                                   OpenFailure *failure = nullptr);

private:
    bool fail(const QString &error, int errorCode = 0);
    // Opens and checks the file, then its record set with `openRecords`.
    bool openChecked(const QString &path, const QString &password, Writing writing,
                     const std::function<bool()> &openRecords);
    bool failOpen(OpenFailure failure, const QString &error);

    Database m_db;
    Recordset m_records;
    int m_columns[EntryRecord::FieldCount] = {};
    FieldLimits m_limits;
    QString m_error;
    int m_errorCode = 0;
    OpenFailure m_openFailure = OpenFailure::None;
};
