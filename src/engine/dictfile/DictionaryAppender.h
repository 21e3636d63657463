#pragma once

#include "EntryRecord.h"
#include "Statement.h"

class Database;

// Appends many records to `zhubiao` of an open database with one prepared statement; the
// build tools use it to fill a copy of the template. The caller holds the transaction.
// Records are given as stored (store form already applied where it belongs).
class DictionaryAppender
{
public:
    explicit DictionaryAppender(Database &db);

    bool isValid() const { return m_insert.isValid(); }
    bool append(const EntryRecord &stored);

    // A record of the entry page's texts as typed, in the form the file stores them.
    static EntryRecord storedFromTyped(const EntryRecord &typed);

private:
    Database &m_db;
    Statement m_insert;
};
