/*
 * Turns a press of the mark link into a typed question or notice, and the answer to a question
 * into at most one change of the notebook. The text, its position and its notice kind go into the
 * shared drill state, from which the typewriter types at each tick. A question is pending as long
 * as that state says so; the key and the direction of the change are kept here for answer().
 */
#include "NotebookMarks.h"

#include "DrillNotebook.h"
#include "DrillSettings.h"
#include "DrillState.h"
#include "DrillTexts.h"
#include "RepeatTimer.h"
#include "SettingsStore.h"
#include "notebook/NotebookKey.h"

using Notice = DrillState::Notice;

NotebookMarks::NotebookMarks(DrillState &state, DrillNotebook &notebook, const SettingsStore &settings,
                             RepeatTimer &typewriter)
    : m_state(state)
    , m_notebook(notebook)
    , m_settings(settings)
    , m_typewriter(typewriter)
{
}

bool NotebookMarks::isAsking() const
{
    return m_state.notice == Notice::Question;
}

// The text is typed from its second character; a notice once, a question until answered.
void NotebookMarks::type(const QString &text, Notice notice)
{
    m_state.tickerText = text;
    // The tick raises typePos before it shows anything, so the first tick shows two characters.
    m_state.typePos = 1;
    m_state.notice = notice;
    if (!m_typewriter.isActive()) {
        m_state.typingBusy = true;
        m_typewriter.start();
    }
}

void NotebookMarks::ask(const QString &question, const QString &key, bool removing)
{
    m_key = key;
    m_removing = removing;
    type(question, Notice::Question);
}

void NotebookMarks::mark(const EntryRecord &shown)
{
    // A question asked before is replaced by the one about this word.
    const bool wasAsking = dropQuestion();
    // Kept for answer(), whose notice may have to name the word after the question is gone.
    m_word = shown;
    const QString key = NotebookKey::of(shown.jiaming, shown.hanzi, shown.hanri);
    if (m_settings.value(DrillSettings::Source) == DrillSettings::NotebookWords) {
        ask(NotebookRemoveQuestion(shown), key, true);
        return;
    }
    switch (m_notebook.find(key)) {
    case DrillNotebook::Lookup::Absent:
        ask(NotebookAddQuestion(shown), key, false);
        return;
    case DrillNotebook::Lookup::Present: {
        // In front of what is being typed, which goes on as part of the notice.
        const QString rest = m_state.typingBusy && !wasAsking ? m_state.tickerText : QString();
        type(AlreadyInNotebookNotice(shown) + rest, Notice::Once);
        return;
    }
    case DrillNotebook::Lookup::Failed:
        type(NotebookFailureNotice(m_notebook.failure()), Notice::Once);
        return;
    }
}

bool NotebookMarks::dropQuestion()
{
    if (!isAsking())
        return false;
    m_state.notice = Notice::None;
    // With the text empty, the next tick finds length 0, stops the timer and clears typingBusy.
    m_state.tickerText.clear();
    m_key.clear();
    return true;
}

bool NotebookMarks::answer(bool yes)
{
    // Copied first, since dropQuestion() clears m_key; m_removing is left as it was and still
    // holds below.
    const QString key = m_key;
    if (!dropQuestion())
        return false;
    if (!yes)
        return true;
    const DrillNotebook::Change change = m_removing ? m_notebook.remove(key) : m_notebook.add(key);
    switch (change) {
    case DrillNotebook::Change::Done:
        break;
    case DrillNotebook::Change::Unchanged:
        type(m_removing ? RemovedMeanwhileNotice() : AlreadyInNotebookNotice(m_word), Notice::Once);
        break;
    case DrillNotebook::Change::Failed:
        type(NotebookFailureNotice(m_notebook.failure()), Notice::Once);
        break;
    }
    return true;
}
