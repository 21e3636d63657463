/*
 * Opens a dictionary file in stages and then reads and changes its records through one record set.
 * Each way of opening goes through openChecked(), which closes the earlier file, opens the
 * database, checks table, triggers and seal, and only then runs the caller's step that opens the
 * records. That step differs by order, filter or source of the rows. Writing methods work on the
 * record set's current record or add a new one, and report failure through fail(), which keeps the
 * text and code for the caller.
 */
#include "DictionaryFile.h"

#include "DatabaseCopy.h"
#include "PasswordSeal.h"
#include "Statement.h"
#include "install/InstallLayout.h"
#include "text/StoreForm.h"

#include <QFileInfo>
#include <optional>

namespace {

const QString Table = QStringLiteral("zhubiao");

// SQLite writes a file only when the file and its folder (for the journal) can be written.
// A file without any write permission is read-only for every user, root included, as a
// read-only file always was for the programs.
bool isWritable(const Database &db)
{
    // Mode 0444 has none of the three write bits and fails here even if the connection itself is
    // writable, as it can be for root; 0644 passes this part of the test.
    const QFileInfo file(db.path());
    const QFile::Permissions writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !db.isReadOnly() && (file.permissions() & writeBits)
        && QFileInfo(file.absolutePath()).isWritable();
}

} // namespace

// Returns false so that callers can leave with "return fail(...)". Without a code it sets the
// stored one to 0, so no code of an earlier failure lingers.
bool DictionaryFile::fail(const QString &error, int errorCode)
{
    m_error = error;
    m_errorCode = errorCode;
    return false;
}

QString DictionaryFile::CheckDictionary(Database &db, const QString &schema, const QString &password,
                                        OpenFailure *failure)
{
    // Every problem below but the seal's says the file is no dictionary (or a damaged one).
    OpenFailure ignored;
    // Bound to a local when the caller passes no pointer, so the code below can assign it without
    // testing for null.
    OpenFailure &kind = failure ? *failure : ignored;
    // Set in advance for all the early returns below; only the outcome of the seal check replaces
    // it.
    kind = OpenFailure::NotADictionary;
    // `schema` is the program's own name ("main", "src"), never text from outside.
    const QVariant type = db.scalar(QStringLiteral("SELECT type FROM ") + schema
                                    + QStringLiteral(".sqlite_schema WHERE name = ? COLLATE NOCASE"),
                                    {Table});
    if (!type.isValid()) {
        // An invalid value means either no row or a failed query, and only the error text tells
        // them apart. This wording must stay equal to the one Database gives.
        if (db.lastError() == QLatin1String("the query gave no row"))
            return QStringLiteral("the file holds no dictionary table (zhubiao)");
        return QStringLiteral("the file cannot be read: ") + db.lastError();
    }
    if (type.toString() != QLatin1String("table"))
        return QStringLiteral("zhubiao in this file is not a table but a %1").arg(type.toString());
    // A virtual table (fts4, fts5, ...) is listed as a table; its statement tells.
    const QVariant created = db.scalar(QStringLiteral("SELECT sql FROM ") + schema
                                       + QStringLiteral(".sqlite_schema WHERE name = ? COLLATE NOCASE"),
                                       {Table});
    // simplified() folds line breaks and runs of spaces into single spaces, so unusual spacing
    // between the two words still matches.
    if (created.toString().simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
        return QStringLiteral("zhubiao in this file is not a table but a virtual table");
    const QVariant triggers = db.scalar(QStringLiteral("SELECT count(*) FROM ") + schema
                                        + QStringLiteral(".sqlite_schema WHERE type = 'trigger'"));
    // count(*) gives a row even when there are no triggers, so an invalid value here can only be a
    // failed query.
    if (!triggers.isValid())
        return QStringLiteral("the file cannot be read: ") + db.lastError();
    if (triggers.toInt() > 0)
        return QStringLiteral("the file carries triggers; a dictionary file has none");

    QStringList present;
    Statement columns(db, QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"));
    if (!columns.bindAll({Table, schema}))
        return QStringLiteral("the file cannot be read: ") + db.lastError();
    Statement::Step step;
    // Names are lowered here and in the comparison below because SQLite ignores case in column
    // names: a column "JIAMING" satisfies the field "jiaming".
    while ((step = columns.step()) == Statement::Step::Row)
        present.append(columns.text(0).toLower());
    // The loop ends on an error as well as at the last row. Without this test, a read that broke
    // off would be reported as a missing field.
    if (step == Statement::Step::Error)
        return QStringLiteral("the file cannot be read: ") + db.lastError();
    for (const QString &field : EntryRecord::fieldNames())
        if (!present.contains(field.toLower()))
            return QStringLiteral("the dictionary table has no field %1").arg(field);

    // The seal comes last, so a wrong password is reported only for a file that has passed the
    // other checks. A missing seal and a foreign one give the same answer, while Unreadable leaves
    // the switch for the read error below and keeps NotADictionary.
    switch (PasswordSeal::check(db, schema, password)) {
    case PasswordSeal::Result::Sealed:
        kind = OpenFailure::None;
        return QString();
    case PasswordSeal::Result::NotSealed:
    case PasswordSeal::Result::OtherPassword:
        kind = OpenFailure::ForeignSeal;
        return QStringLiteral("the file is protected with another password");
    case PasswordSeal::Result::Unreadable:
        break;
    }
    return QStringLiteral("the file cannot be read: ") + db.lastError();
}

bool DictionaryFile::failOpen(OpenFailure failure, const QString &error)
{
    m_openFailure = failure;
    return fail(error);
}

bool DictionaryFile::Open(const QString &path, const QString &password, Order order, Writing writing)
{
    QStringList sortBy{EntryRecord::fieldName(EntryRecord::JiamingB)};
    if (order == Order::Lookup)
        sortBy.append(EntryRecord::fieldName(EntryRecord::Hanzi));
    return openChecked(path, password, writing, [&] { return m_records.Open(m_db, Table, sortBy); });
}

bool DictionaryFile::OpenCopyOf(DictionaryFile &original, const QString &path, const QString &password,
                                Writing writing)
{
    // openChecked() begins by closing this object, which would destroy the source if it were
    // copied onto itself.
    if (&original == this || !original.IsOpen())
        return fail(QStringLiteral("no dictionary file is open to copy"));
    // Copied before the open, for the fallback below: when the rows cannot be taken over, they are
    // read from the new file in this same order.
    const QStringList sortBy = original.m_records.OrderBy();
    return openChecked(path, password, writing, [&] {
        return m_records.OpenWithRowsOf(m_db, Table, original.m_records) || m_records.Open(m_db, Table, sortBy);
    });
}

bool DictionaryFile::OpenWordList(const QString &path, const QString &password, const RecordFilter &accept)
{
    // The columns are known once the record set has read the table's layout, before the
    // first row is filtered.
    std::optional<DictionaryColumns> columns;
    const auto japaneseToChinese = [&](const RecordView &row) {
        if (!columns)
            columns.emplace(m_records);
        // Direction is tested first, so accept is asked only about records with hanri false.
        return !row.boolean((*columns)[EntryRecord::Hanri]) && (!accept || accept(row, *columns));
    };
    return openChecked(path, password, Writing::Allowed, [&] {
        return m_records.Open(m_db, Table, {EntryRecord::fieldName(EntryRecord::JiamingB)}, japaneseToChinese);
    });
}

bool DictionaryFile::openChecked(const QString &path, const QString &password, Writing writing,
                                 const std::function<bool()> &openRecords)
{
    // The earlier file is given up before the new one is tried, so a failed open leaves this
    // object closed and not on its old file.
    Close();
    m_error.clear();
    m_errorCode = 0;
    // Only the file name counts, not the folder: a file of this name anywhere has such side files
    // removed, while for other names they make the open fail.
    m_openFailure = OpenFailure::None;
    // The merged dictionary is derived data: what no journal can be beside it is removed.
    const bool merged = QFileInfo(path).fileName() == QLatin1String(InstallLayout::MergedDictionary);
    const auto sideFiles = merged ? Database::SideFiles::Remove : Database::SideFiles::Refuse;
    if (!m_db.open(path, Database::OpenMode::ReadWrite, sideFiles)) {
        if (Database::failureOf(m_db.lastErrorCode()) == Database::Failure::NotRegularFile)
            return failOpen(OpenFailure::NotRegularFile, m_db.lastError());
        // A path that exists but does not open counts as NotADatabase, whatever SQLite's reason;
        // lastError() carries the detail.
        return failOpen(QFileInfo::exists(path) ? OpenFailure::NotADatabase : OpenFailure::Missing,
                        QStringLiteral("not a dictionary file: ") + m_db.lastError());
    }
    OpenFailure failure = OpenFailure::None;
    const QString problem = CheckDictionary(m_db, QStringLiteral("main"), password, &failure);
    if (!problem.isEmpty()) {
        m_db.close();
        return failOpen(failure, problem);
    }
    // With Writing::Allowed a read-only file opens normally, and the lack of write access shows
    // only when a write is tried.
    if (writing == Writing::Required && !isWritable(m_db)) {
        m_db.close();
        return failOpen(OpenFailure::NotWritable, QStringLiteral("the file cannot be written"));
    }
    if (!openRecords()) {
        // Both the error text and the record set belong to the open stage, so the text is copied
        // before the database is closed.
        const QString error = m_records.lastError();
        m_db.close();
        return failOpen(OpenFailure::NotADictionary, QStringLiteral("the dictionary cannot be read: ") + error);
    }
    // EntryAt() reads rows through these indexes, so they must be looked up again for each file:
    // its columns need not stand in the order of the enum.
    for (int f = 0; f < EntryRecord::FieldCount; ++f)
        m_columns[f] = m_records.FieldIndex(EntryRecord::fieldName(EntryRecord::Field(f)));
    m_limits = FieldLimits::of(m_db, QStringLiteral("main"));
    return true;
}

bool DictionaryFile::CopyTo(const QString &path, int *errorCode)
{
    if (errorCode)
        *errorCode = 0;
    if (!IsOpen())
        return fail(QStringLiteral("no dictionary file is open"));
    QString error;
    // The copy's SQLite code leaves only through errorCode; fail() without a code sets
    // lastErrorCode() to 0.
    if (!DatabaseCopy::copyTo(m_db, path, &error, errorCode, DatabaseCopy::Method::FileBytes))
        return fail(error);
    return true;
}

void DictionaryFile::Close()
{
    m_records.Close();
    m_db.close();
}

EntryRecord DictionaryFile::CurrentEntry() const
{
    return EntryAt(m_records.AbsolutePosition());
}

EntryRecord DictionaryFile::EntryAt(int position) const
{
    const RecordView row = m_records.At(position);
    // A position without a record, including that of a missing current record, ends here as an
    // empty entry.
    if (!row.isValid())
        return EntryRecord();
    return EntryRecord::fromRow(row, m_columns);
}

EntryRecord DictionaryFile::StoredEntryPage(const EntryRecord &typed)
{
    EntryRecord stored;
    // Stops before JiamingB, which has no page field of its own and is filled from the typed
    // jiaming after the loop.
    for (int f = 0; f < EntryRecord::JiamingB; ++f) {
        const auto field = EntryRecord::Field(f);
        QString value = typed.text(field);
        if (value.isNull())
            value = QLatin1String(""); // an empty page field is an empty text, not Null
        // These two fields are stored as typed; the other page fields are converted.
        if (field != EntryRecord::Yindiao && field != EntryRecord::Cixing)
            ToStoreForm(value);
        stored.text(field) = value;
    }
    stored.jiamingB = typed.jiaming.isNull() ? QLatin1String("") : typed.jiaming;
    return stored;
}

bool DictionaryFile::WriteEntryPage(const EntryRecord &typed)
{
    const EntryRecord stored = StoredEntryPage(typed);
    // Edit() comes before the values and Update() after them, so all the fields reach the file in
    // one write.
    if (!m_records.Edit())
        return fail(m_records.lastError(), m_records.lastErrorCode());
    // Includes JiamingB, unlike the loop in StoredEntryPage(), because the sort text must change
    // together with jiaming. Hanri is left out, so saving a page keeps the record's direction.
    for (int f = 0; f <= EntryRecord::JiamingB; ++f) {
        const auto field = EntryRecord::Field(f);
        m_records.SetValue(EntryRecord::fieldName(field), stored.text(field));
    }
    if (!m_records.Update())
        return fail(m_records.lastError(), m_records.lastErrorCode());
    return true;
}

bool DictionaryFile::SetDirection(bool chineseToJapanese)
{
    // The chain stops at the first step that fails, so lastError() describes that step.
    if (!m_records.Edit()
        || !m_records.SetValue(EntryRecord::fieldName(EntryRecord::Hanri), chineseToJapanese)
        || !m_records.Update())
        return fail(m_records.lastError(), m_records.lastErrorCode());
    return true;
}

bool DictionaryFile::AddEmptyRecord()
{
    if (!m_records.AddNew() || !m_records.Update())
        return fail(m_records.lastError(), m_records.lastErrorCode());
    return true;
}

bool DictionaryFile::DeleteCurrentRecord()
{
    // With two records the deletion goes ahead and leaves one; with one or none it is refused. The
    // refusal has code 0, which tells it from a failed write.
    if (m_records.RecordCount() <= 1)
        return fail(QStringLiteral("the last record of a dictionary file is never deleted"));
    if (!m_records.Delete())
        return fail(m_records.lastError(), m_records.lastErrorCode());
    return true;
}

bool DictionaryFile::SeedNewFile()
{
    if (!m_records.AddNew()
        || !m_records.SetValue(EntryRecord::fieldName(EntryRecord::Jiaming), QStringLiteral("123"))
        || !m_records.Update())
        return fail(m_records.lastError(), m_records.lastErrorCode());
    return true;
}

bool DictionaryFile::SeedIfEmpty()
{
    // Records already present are left untouched, so calling this again adds nothing.
    if (m_records.RecordCount() > 0)
        return true;
    return AddEmptyRecord();
}
