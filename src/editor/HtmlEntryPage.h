#pragma once

#include "EntryPage.h"

class HtmlPane;

// The entry page on the editor's HTML pane.
class HtmlEntryPage : public EntryPage
{
public:
    explicit HtmlEntryPage(HtmlPane *pane);

    // Loads the first page file; false when the pane refused it (no such file).
    bool navigate(const QString &pageFile);

    void setForm(const QString &html) override;
    void setFields(const EntryFields &fields) override;
    void fetchFields(std::function<void(const std::optional<EntryFields> &)> answer) override;
    void runEditCommand(HtmlPane::EditCommand command) override;

private:
    HtmlPane *m_pane;
    bool m_navigated = false;
};
