#pragma once

#include "dictfile/DictionaryFile.h"
#include "notebook/NotebookConnection.h"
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
    // Opens `NEWWORD.MDB` of the data folder. A notebook that another program holds through
    // the whole lock wait does not stop the program: it starts without it (notebookInUse())
    // and the notebook is opened when it is next used. Any other failure says why in `error`.
    bool openNotebook(const QString &dataFolder, QString *error);
    bool notebookInUse() const { return m_notebook.failure() == NotebookConnection::Failure::InUse; }
    // What the program says at start-up when the notebook is in use.
    static QString notebookInUseText();

    DictionaryFile &dictionary() { return m_dictionary; }
    Recordset &dictRs() { return m_dictionary.records(); }
    NotebookConnection &notebook() { return m_notebook; }

private:
    DictionaryFile m_dictionary;
    NotebookConnection m_notebook;
};
