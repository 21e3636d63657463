#pragma once

#include "Database.h"
#include "dictfile/DictionaryFile.h"
#include "Recordset.h"

#include <QString>

// The two databases the dictionary program keeps open for its whole run: the merged
// dictionary with its record set in lookup order, and the notebook.
class ProgramDatabases
{
public:
    // Opens `data.ymr` with the dictionary password and `NEWWORD.MDB` of the data folder.
    // An empty dictionary gets one empty record. On failure `error` says which file and why.
    bool open(const QString &dataFolder, const QString &password, QString *error);

    DictionaryFile &dictionary() { return m_dictionary; }
    Recordset &dictRs() { return m_dictionary.records(); }
    Database &notebookDb() { return m_notebookDb; }
    Recordset &notebookRs() { return m_notebookRs; }

    // Opens the notebook's record set again (after rows were added or deleted elsewhere).
    bool reopenNotebook();

private:
    DictionaryFile m_dictionary;
    Database m_notebookDb;
    Recordset m_notebookRs;
};
