#pragma once

#include "EntryPage.h"

#include <QTimer>
#include <vector>

class HtmlPane;

// The entry page on the editor's HTML pane.
class HtmlEntryPage : public EntryPage
{
public:
    explicit HtmlEntryPage(HtmlPane *pane);
    ~HtmlEntryPage() override;

    // Loads the first page file; false when the pane refused it (no such file).
    bool navigate(const QString &pageFile);

    void setForm(const QString &html) override;
    void setFields(const EntryFields &fields) override;
    void showRecordFields(const EntryFields &fields,
                          std::function<void(const std::optional<EntryFields> &)> asGivenBack) override;
    void fetchFields(std::function<void(const std::optional<EntryFields> &)> answer) override;
    void fetchSelectedText(std::function<void(const QString &)> answer) override;
    void runEditCommand(HtmlPane::EditCommand command) override;

    // How long reads wait for the first page file to load before the pane is asked anyway
    // (and answers from what the program wrote).
    void setDocumentWait(int ms) { m_documentWait.setInterval(ms); }

private:
    using FieldsAnswer = std::function<void(const std::optional<EntryFields> &)>;
    void askPane(FieldsAnswer answer);
    void askWaitingReads();

    HtmlPane *m_pane;
    bool m_navigated = false;
    // Reads made while the first page file loads, in order. The pane would answer them from
    // what the program wrote rather than from the page once its wait for a page runs out;
    // the page's own answer is what tells an untouched field (as the browser gives it back)
    // from a changed one, so they wait for the page, in their order.
    std::vector<FieldsAnswer> m_waitingReads;
    QTimer m_documentWait;
    bool m_documentWaitOver = false; // the page did not load in time: the pane answers as it can
    QMetaObject::Connection m_documentComplete;
};
