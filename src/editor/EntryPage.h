#pragma once

#include "EntryFields.h"
#include "HtmlPane.h"

#include <functional>
#include <optional>

// What the editor asks of its entry page: show a page file, fill its ten fields, read them
// back, read the selected text, and run the browser's edit commands on the field that has
// the focus.
class EntryPage
{
public:
    virtual ~EntryPage() = default;

    // Replaces the page's body with the whole text of a page file.
    virtual void setForm(const QString &html) = 0;
    virtual void setFields(const EntryFields &fields) = 0;
    // Fills the fields with a record and answers, later, what the page then gives back for
    // them before the user has touched them: the browser may change a text on its way in
    // (line ends, say), so only this tells an untouched field from a changed one. No value
    // when the page cannot answer.
    virtual void showRecordFields(const EntryFields &fields,
                                  std::function<void(const std::optional<EntryFields> &)> asGivenBack) = 0;
    // The ten fields as the page holds them once it has handled every key and input-method
    // text it was given. No value when the page cannot answer (it never loaded).
    virtual void fetchFields(std::function<void(const std::optional<EntryFields> &)> answer) = 0;
    // The text selected on the page (inside the focused field when it has a selection),
    // empty when nothing is selected.
    virtual void fetchSelectedText(std::function<void(const QString &)> answer) = 0;
    virtual void runEditCommand(HtmlPane::EditCommand command) = 0;
};
