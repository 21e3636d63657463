#pragma once

#include "DrillState.h"
#include "dictfile/EntryRecord.h"

#include <QString>

class DrillNotebook;
class RepeatTimer;
class SettingsStore;

// The notebook marks of the control strip. The mark link asks whether to add the word shown
// last to the notebook, or, while the notebook is the word source, whether to remove it; the
// question is typed over and over in the narrow ticker window, holding the drill, until yes
// or no answers it. A word that is in the notebook already gets a notice instead of a
// question.
//
// The question keeps the key it asks about, and yes acts on that key alone, after looking it
// up in the notebook file again: the dictionary program may have changed the notebook since.
class NotebookMarks
{
public:
    NotebookMarks(DrillState &state, DrillNotebook &notebook, const SettingsStore &settings, RepeatTimer &typewriter);

    // The mark link for `shown`, the word shown last. The typewriter starts when it is not
    // running, so the question or notice is typed at once.
    void mark(const EntryRecord &shown);
    // Yes or no. Acts only on a pending question; false when there was none.
    bool answer(bool yes);
    // Ends a pending question as no does (previous, next and the settings link do this).
    // False when there was none.
    bool dropQuestion();
    bool isAsking() const;

private:
    void ask(const QString &question, const QString &key, bool removing);
    void type(const QString &text, DrillState::Notice notice);

    DrillState &m_state;
    DrillNotebook &m_notebook;
    const SettingsStore &m_settings;
    RepeatTimer &m_typewriter;
    QString m_key;
    EntryRecord m_word;
    bool m_removing = false;
};
