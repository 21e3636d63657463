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
    // Opens `data.ymr` of the data folder with the dictionary password; an empty dictionary
    // gets one empty record. It may run on a thread of its own while nothing else touches the
    // dictionary. On failure `error` says which file and why.
    bool openDictionary(const QString &dataFolder, const QString &password, QString *error);
    // Opens `NEWWORD.MDB` of the data folder.
    bool openNotebook(const QString &dataFolder, QString *error);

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
