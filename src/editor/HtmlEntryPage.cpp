#include "HtmlEntryPage.h"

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
    QStringList keys;
    for (int i = 0; i < EntryFields::Count; ++i)
        keys << EntryFields::key(i);
    // One answer with every key and input-method text the page was given before the read.
    m_pane->fetchFields(keys, [answer](const QVariantMap &values) {
        EntryFields fields;
        for (int i = 0; i < EntryFields::Count; ++i)
            fields.texts[size_t(i)] = values.value(EntryFields::key(i)).toString();
        answer(fields);
    });
}

void HtmlEntryPage::runEditCommand(HtmlPane::EditCommand command)
{
    m_pane->execEditCommand(command);
}
