#pragma once

#include "notebook/NotebookConnection.h"
#include "notebook/NotebookTable.h"

#include <QString>
#include <QStringList>

// The notebook NEWWORD.MDB of the installation, as the drill uses it: its keys are a word
// source, and the mark link adds and removes keys. The dictionary program may change the
// file at any time, so every look-up, addition and removal acts on the file as it is at that
// moment, by key, each change in one transaction (NotebookTable), on a connection opened
// anew for it (NotebookConnection).
class DrillNotebook
{
public:
    // Opens the notebook of the installation at `installRoot`, closing the one before. False,
    // with failure() in words for the user, when it cannot be opened: missing, in use by
    // another program (longer than the lock wait), damaged.
    bool open(const QString &installRoot);
    bool isOpen() const { return m_connection.isOpen(); }
    QString failure() const { return m_failure; }

    // Every key as last read, in key order.
    QStringList keys() const { return m_connection.table().keys(); }

    using Lookup = NotebookTable::Lookup; // Present, Absent, Failed
    // Whether the notebook holds `key` (whole text, letter case ignored) now.
    Lookup find(const QString &key);

    // Done, Unchanged (the key was there already when adding, no longer there when removing),
    // Failed.
    using Change = NotebookTable::Change;
    Change add(const QString &key);
    Change remove(const QString &key);

private:
    // Adds `key` when it is missing, or removes it when it is there.
    Change change(const QString &key, bool adding);
    bool openFile(const QString &doing);
    bool reopen(const QString &doing);
    // Says why the notebook could not be used for `doing` ("无法读取"): a notebook in use
    // says only that.
    bool fail(const QString &doing, bool inUse, const QString &reason);

    QString m_installRoot;
    NotebookConnection m_connection;
    QString m_failure;
};
