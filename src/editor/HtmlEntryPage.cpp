#include "HtmlEntryPage.h"

#include <memory>

HtmlEntryPage::HtmlEntryPage(HtmlPane *pane)
    : m_pane(pane)
{
}

bool HtmlEntryPage::navigate(const QString &pageFile)
{
    m_navigated = m_pane->navigate(pageFile);
    return m_navigated;
}

void HtmlEntryPage::setForm(const QString &html)
{
    m_pane->setBodyHtml(html);
}

void HtmlEntryPage::setFields(const EntryFields &fields)
{
    for (int i = 0; i < EntryFields::Count; ++i)
        m_pane->setFieldValue(EntryFields::key(i), fields.texts[size_t(i)]);
}

void HtmlEntryPage::fetchFields(std::function<void(const std::optional<EntryFields> &)> answer)
{
    if (!m_navigated) {
        answer(std::nullopt);
        return;
    }
    // The questions keep their order on the pane's road, so the last answer completes the set.
    auto fields = std::make_shared<EntryFields>();
    for (int i = 0; i < EntryFields::Count; ++i) {
        const bool last = i == EntryFields::Count - 1;
        m_pane->fetchFieldValue(EntryFields::key(i), [fields, i, last, answer](const QString &value) {
            fields->texts[size_t(i)] = value;
            if (last)
                answer(*fields);
        });
    }
}

void HtmlEntryPage::runEditCommand(HtmlPane::EditCommand command)
{
    m_pane->execEditCommand(command);
}
