/*
 * Wraps one open dictionary file together with its lock and remembers which record the entry page
 * shows. A document exists only if openWith got through its checks, the lock and the opening. The
 * page is filled after pageShowsCurrent, its answer arrives through pageGivesBack, and writePage
 * compares the typed texts with that answer before it stores anything. Most operations return
 * false on failure and leave the reason in m_error and m_errorCode.
 */
#include "EditorDocument.h"

#include "FileReasons.h"
#include "RecordSearch.h"

#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

// The failures without a counterpart end as NotADictionary. The switch has no default, so a
// compiler can warn when a new failure is added and not handled.
EditorDocument::Failure failureOf(DictionaryFile::OpenFailure failure)
{
    using F = DictionaryFile::OpenFailure;
    switch (failure) {
    case F::Missing: return EditorDocument::Failure::Missing;
    case F::ForeignSeal: return EditorDocument::Failure::ForeignSeal;
    case F::NotWritable: return EditorDocument::Failure::NotWritable;
    case F::NotRegularFile: return EditorDocument::Failure::NotRegularFile;
    case F::None:
    case F::NotADatabase:
    case F::NotADictionary: break;
    }
    return EditorDocument::Failure::NotADictionary;
}

bool sameFile(const QString &a, const QString &b)
{
    // Device and inode are compared instead of the texts, so a symbolic or hard link counts as the
    // same file. If either path cannot be examined, the answer is false.
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

} // namespace

std::unique_ptr<EditorDocument> EditorDocument::open(const QString &path, const QString &password,
                                                     Failure *failure, QString *error)
{
    return openWith(path, failure, error, [&](DictionaryFile &file) {
        return file.Open(path, password, DictionaryFile::Order::Editor, DictionaryFile::Writing::Required);
    });
}

std::unique_ptr<EditorDocument> EditorDocument::openCopy(EditorDocument &original, const QString &path,
                                                         const QString &password, Failure *failure, QString *error)
{
    // The original must still be open here, because its file object is handed to the opening of
    // the copy.
    return openWith(path, failure, error, [&](DictionaryFile &file) {
        return file.OpenCopyOf(original.m_file, path, password, DictionaryFile::Writing::Required);
    });
}

std::unique_ptr<EditorDocument> EditorDocument::openWith(const QString &path, Failure *failure, QString *error,
                                                         const std::function<bool(DictionaryFile &)> &openFile)
{
    // Both result pointers are optional. The null pointer returned here lets each check below fail
    // in one statement.
    auto report = [&](Failure kind, const QString &why) -> std::unique_ptr<EditorDocument> {
        if (failure)
            *failure = kind;
        if (error)
            *error = why;
        return nullptr;
    };
    if (!QFileInfo::exists(path))
        return report(Failure::Missing, QStringLiteral("no dictionary file: ") + path);
    if (!QFileInfo(path).isFile())
        return report(Failure::NotRegularFile, FileReasons::notRegularFile(path));
    std::unique_ptr<EditorDocument> document(new EditorDocument);
    // The lock is taken before the file is opened, so a file held elsewhere is not touched. On any
    // later failure the unfinished document is destroyed, which closes the file.
    if (!document->m_lock.lock(path))
        return report(document->m_lock.refusal() == DictionaryFileLock::Refusal::HeldElsewhere
                          ? Failure::OpenElsewhere
                          : Failure::Unreadable,
                      document->m_lock.lastError());
    if (!openFile(document->m_file))
        return report(failureOf(document->m_file.openFailure()), document->m_file.lastError());
    // Serials begin at 1 and grow with each successful opening, so 0 can stand for no document,
    // and reopening the same path gives a new number.
    static int opened = 0;
    document->m_path = path;
    document->m_serial = ++opened;
    if (failure)
        *failure = Failure::None;
    return document;
}

EditorDocument::~EditorDocument()
{
    // The destructor's body runs before the members are destroyed, so the file is closed while the
    // lock is still held.
    m_file.Close();
}

// Returns false so that callers can write "action || fail(...)" and record the error only when the
// action failed.
bool EditorDocument::fail(const QString &error, int errorCode)
{
    m_error = error;
    m_errorCode = errorCode;
    return false;
}

bool EditorDocument::failWithFile()
{
    return fail(m_file.lastError(), m_file.lastErrorCode());
}

bool EditorDocument::isFile(const QString &path) const
{
    return sameFile(m_path, path);
}

int EditorDocument::count() const
{
    return m_file.records().RecordCount();
}

int EditorDocument::position() const
{
    return m_file.records().AbsolutePosition();
}

bool EditorDocument::moveTo(int position)
{
    return m_file.records().SetAbsolutePosition(position) || fail(m_file.records().lastError());
}

EntryRecord EditorDocument::current() const
{
    return m_file.CurrentEntry();
}

EntryRecord EditorDocument::recordAt(int position) const
{
    return m_file.EntryAt(position);
}

qint64 EditorDocument::currentRowId() const
{
    return m_file.records().RowId();
}

int EditorDocument::positionOfRowId(qint64 rowid) const
{
    return m_file.records().PositionOfRowId(rowid);
}

int EditorDocument::searchForward(int start, const QString &text) const
{
    return SearchForward(m_file, start, text);
}

int EditorDocument::pageShowsCurrent(const EntryFields &shown)
{
    // The row id is kept rather than the position, because positions shift when records are added
    // or deleted.
    m_pageRowId = currentRowId();
    // Until the page answers, untouched is what it was given.
    m_pageUntouched = shown;
    return ++m_pageFilling;
}

void EditorDocument::pageShowsNothing()
{
    // The number advances here too, so a late answer from the page just dropped no longer matches.
    m_pageRowId = -1;
    ++m_pageFilling;
}

void EditorDocument::pageGivesBack(int filling, const EntryFields &untouched)
{
    // If filling 4 has begun, an answer for filling 3 is ignored; otherwise the old record's texts
    // would become the measure for the new one.
    if (filling == m_pageFilling)
        m_pageUntouched = untouched;
}

int EditorDocument::pagePosition() const
{
    return m_pageRowId < 0 ? -1 : positionOfRowId(m_pageRowId);
}

bool EditorDocument::writePage(const EntryFields &fields)
{
    m_tooLong.clear();
    // With no record behind the page there is nothing to write, and that counts as success.
    const int at = pagePosition();
    if (at < 0)
        return true;
    const bool unchanged = fields.sameRecordTexts(m_pageUntouched);
    const EntryRecord typed = fields.typed();
    const FieldLimits &limits = m_file.limits();
    // An unchanged page skips the length check, so a record that already holds a text over the
    // limit can still be left.
    const QList<EntryRecord::Field> exceeded =
        unchanged ? QList<EntryRecord::Field>() : limits.exceeded(DictionaryFile::StoredEntryPage(typed));
    for (EntryRecord::Field field : exceeded) {
        // JiamingB is reported under Jiaming. When both are too long, the list gets one item, with
        // the limit of whichever came first.
        const EntryRecord::Field shown = field == EntryRecord::JiamingB ? EntryRecord::Jiaming : field;
        const bool named = std::any_of(m_tooLong.cbegin(), m_tooLong.cend(),
                                       [&](const TooLong &known) { return known.field == shown; });
        // T1 to T9 stand in the order of the record's fields.
        const bool untouched = fields.texts[size_t(shown)] == m_pageUntouched.texts[size_t(shown)];
        if (!named)
            m_tooLong.append({shown, limits.limit(field), untouched});
    }
    if (!m_tooLong.isEmpty())
        return fail(QStringLiteral("texts longer than the file takes"));
    // The file's current record may have moved away from the page's. It is brought back before the
    // write, and also when nothing was typed.
    if (position() != at && !moveTo(at))
        return false;
    if (unchanged)
        return true;
    if (!m_file.WriteEntryPage(typed))
        return failWithFile();
    // The record now holds what the page shows.
    m_pageUntouched = fields;
    // An answer still on its way for the earlier filling would replace the texts just stored as
    // the baseline, so its number is made stale.
    ++m_pageFilling;
    return true;
}

bool EditorDocument::setDirection(bool chineseToJapanese)
{
    return m_file.SetDirection(chineseToJapanese) || failWithFile();
}

bool EditorDocument::addRecord()
{
    return m_file.AddEmptyRecord() || failWithFile();
}

bool EditorDocument::deleteCurrent()
{
    // Read before the deletion, since afterwards another record may be current.
    const qint64 rowid = currentRowId();
    if (!m_file.DeleteCurrentRecord())
        return failWithFile();
    // With -1 a later writePage does nothing, so the deleted record's texts are not written to
    // another one.
    if (rowid == m_pageRowId)
        m_pageRowId = -1;
    return true;
}

bool EditorDocument::seedNewFile()
{
    // A file that already has records is left as it is and reported as success.
    return count() > 0 || m_file.SeedNewFile() || failWithFile();
}

bool EditorDocument::seedEmptyFile()
{
    return m_file.SeedIfEmpty() || failWithFile();
}

bool EditorDocument::copyTo(const QString &path)
{
    // The copy reports its own error code, which is passed on instead of the file's last one.
    int errorCode = 0;
    return m_file.CopyTo(path, &errorCode) || fail(m_file.lastError(), errorCode);
}
