#pragma once

#include "EntryFields.h"
#include "HtmlPane.h"

#include <functional>
#include <optional>

// What the editor asks of its entry page: show a page file, fill its ten fields, read them
// back, and run the browser's edit commands on the field that has the focus.
class EntryPage
{
public:
    virtual ~EntryPage() = default;

    // Replaces the page's body with the whole text of a page file.
    virtual void setForm(const QString &html) = 0;
    virtual void setFields(const EntryFields &fields) = 0;
    // The ten fields as the page holds them once it has handled every key and input-method
    // text it was given. No value when the page cannot answer (it never loaded).
    virtual void fetchFields(std::function<void(const std::optional<EntryFields> &)> answer) = 0;
    virtual void runEditCommand(HtmlPane::EditCommand command) = 0;
};
