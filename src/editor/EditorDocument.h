#pragma once

#include "EntryFields.h"
#include "dictfile/DictionaryFile.h"
#include "dictfile/DictionaryFileLock.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// The dictionary file the editor has open: its record set in the editor's order, the in-use
// lock held for as long as it is open, and the record the entry page was filled from. The
// page is written back only into that record of this file, so one record's text never lands
// in another.
class EditorDocument
{
public:
    // Why a file did not open.
    enum class Failure {
        None,
        Missing,
        Unreadable,     // the file cannot be opened at all
        NotADictionary, // not a database, or not a dictionary file
        ForeignSeal,    // a dictionary of another installation
        NotWritable,
        OpenElsewhere,  // another editor window (of this program or another) has it open
        NotRegularFile, // the file or its journal is no regular file (the error names it)
    };

    // Opens `path` for reading and writing with the installation's password; nullptr on
    // failure, with `failure` and `error` saying why.
    static std::unique_ptr<EditorDocument> open(const QString &path, const QString &password,
                                                Failure *failure = nullptr, QString *error = nullptr);
    // Opens `path`, the copy that `original` has just made (copyTo), with `original`'s
    // records carried over when they are still the file's; `original` then has none left.
    static std::unique_ptr<EditorDocument> openCopy(EditorDocument &original, const QString &path,
                                                    const QString &password, Failure *failure = nullptr,
                                                    QString *error = nullptr);
    ~EditorDocument();

    QString path() const { return m_path; }
    // Tells documents apart, also one opened again under the same name: each open gets a
    // new number.
    int serial() const { return m_serial; }
    QString lastError() const { return m_error; }
    // Whether `path` names this document's file (by any name that reaches it).
    bool isFile(const QString &path) const;
    // Whether the file has gone from its place (deleted, moved away, its folder removed)
    // while it is open: the document still holds it, but nothing can be written into it.
    bool isGone() const { return !m_lock.isStillAt(m_path); }

    int count() const;
    // The current record's 0-based position; -1 when there is none.
    int position() const;
    bool moveTo(int position);
    EntryRecord current() const;
    EntryRecord recordAt(int position) const;
    qint64 currentRowId() const;
    int positionOfRowId(qint64 rowid) const;
    // The first record after `start` that the search text (store form) finds; -1 when none.
    int searchForward(int start, const QString &text) const;

    // The entry page now shows the current record, its fields filled with `shown` / no
    // record of this file. Returns the number of this filling, for pageGivesBack().
    int pageShowsCurrent(const EntryFields &shown);
    void pageShowsNothing();
    // The page's answer to filling number `filling`: its fields as it gives them back
    // untouched, which is what an unchanged page reads as from then on.
    void pageGivesBack(int filling, const EntryFields &untouched);
    // The fields as the page gives them back for its record untouched.
    EntryFields pageUntouched() const { return m_pageUntouched; }
    bool pageHasRecord() const { return m_pageRowId >= 0; }
    qint64 pageRowId() const { return m_pageRowId; }
    // The position of the record the page shows; -1 when none.
    int pagePosition() const;

    // Writes T1 to T9 into the record the page was filled from, which becomes the current
    // record, when the page differs from what it gave back untouched; a record the user did
    // not change stays as stored, byte for byte. True, writing nothing, when the page is
    // unchanged or shows no record of this file (or one that has been deleted). False, with
    // lastError(), when the write failed: the record is as it was. Texts longer than the
    // file takes are not written at all: tooLong() names them.
    bool writePage(const EntryFields &fields);
    // A field of the last writePage longer than the file takes, with its limit (one field
    // per label: `jiamingB` goes with `jiaming`); `stored` when the text is the record's own,
    // untouched on the page, rather than typed.
    struct TooLong
    {
        EntryRecord::Field field;
        int limit;
        bool stored;
    };
    QList<TooLong> tooLong() const { return m_tooLong; }
    // Writes only `hanri` of the current record.
    bool setDirection(bool chineseToJapanese);
    // Adds a record with no value set at the last place; the current record stays.
    bool addRecord();
    // Deletes the current record unless it is the file's last; no record is current afterwards.
    bool deleteCurrent();
    // A fresh file's first record ("123" as its reading), or one empty record for a file that
    // holds none; nothing when the file holds records.
    bool seedNewFile();
    bool seedEmptyFile();
    // A whole copy of the file at `path` (built beside it and renamed into place), also of
    // a file that is gone.
    bool copyTo(const QString &path);
    // SQLite's code of the last failure of a write or a copy (Database::failureOf tells which
    // kind it was), 0 for a failure outside SQLite.
    int lastErrorCode() const { return m_errorCode; }

private:
    EditorDocument() = default;
    static std::unique_ptr<EditorDocument> openWith(const QString &path, Failure *failure, QString *error,
                                                    const std::function<bool(DictionaryFile &)> &openFile);
    bool fail(const QString &error, int errorCode = 0);
    // Fails with the file's last error and its code.
    bool failWithFile();

    // Taken before the file is opened as a database and released after it is closed.
    DictionaryFileLock m_lock;
    DictionaryFile m_file;
    QString m_path;
    int m_serial = 0;
    qint64 m_pageRowId = -1;
    EntryFields m_pageUntouched;
    int m_pageFilling = 0;
    QString m_error;
    int m_errorCode = 0;
    QList<TooLong> m_tooLong;
};
