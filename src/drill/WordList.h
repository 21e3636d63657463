#pragma once

#include "DrillNotebook.h"
#include "DrillSettings.h"
#include "dictfile/DictionaryFile.h"
#include "dictfile/EntryRecord.h"

#include <QString>

class SettingsStore;

// The words the drill walks: the Japanese-to-Chinese entries of the merged dictionary that
// the word source selects, by reading, and the range of word numbers the settings choose
// among them. Word number k is the k-th entry of the list.
//
// Each build opens the notebook afresh too: it is a word source, and the marks work on it.
class WordList
{
public:
    // Opens the notebook and the merged dictionary of the installation at `installRoot`,
    // selects the entries of the source in the settings and clamps the settings to the list's
    // size. On failure the list is empty and failure() says what went wrong, in words for the
    // user; the settings are left alone. A notebook that cannot be opened fails only the
    // build of the source "生词本"; the marks then say what is wrong with it.
    bool build(const QString &installRoot, SettingsStore &settings);
    // Clamps the settings to the list as it is and takes the range they now choose.
    void clampRange(SettingsStore &settings);

    int size() const;
    int firstWordNo() const { return m_range.first; }
    int lastWordNo() const { return m_range.last; }
    bool isEmpty() const { return m_range.isEmpty(); }
    QString failure() const { return m_failure; }
    // The build failed on the notebook, the chosen source.
    bool failedOnNotebook() const { return m_failedOnNotebook; }

    // The entry of word number `wordNo`, as stored; an empty entry outside the list.
    EntryRecord entry(int wordNo) const;

    DrillNotebook &notebook() { return m_notebook; }

private:
    bool fail(const QString &failure);

    DrillNotebook m_notebook;
    DictionaryFile m_words;
    WordRange m_range;
    QString m_failure;
    bool m_failedOnNotebook = false;
};
