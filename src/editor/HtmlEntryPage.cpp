/*
 * Passes writes straight to the pane, but holds field reads back until the first page has loaded
 * or a timer has run out. Held reads queue in order; the pane's documentComplete and the timeout
 * both lead to askWaitingReads, which hands the queue to askPane. There the pane's map of keys and
 * values becomes an EntryFields. A read made before a successful navigate is answered at once with
 * nullopt.
 */
#include "HtmlEntryPage.h"

HtmlEntryPage::HtmlEntryPage(HtmlPane *pane)
    : m_pane(pane)
{
    m_documentWait.setSingleShot(true);
    m_documentWait.setInterval(5000); // as long as the pane waits for a page's answer
    QObject::connect(&m_documentWait, &QTimer::timeout, [this] {
        m_documentWaitOver = true;
        askWaitingReads();
    });
    m_documentComplete = QObject::connect(pane, &HtmlPane::documentComplete, [this] { askWaitingReads(); });
}

HtmlEntryPage::~HtmlEntryPage()
{
    // The connection was made without a receiver object that would end it, and its lambda holds
    // `this`; left in place, a later documentComplete would call into a destroyed object.
    QObject::disconnect(m_documentComplete);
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

void HtmlEntryPage::showRecordFields(const EntryFields &fields, FieldsAnswer asGivenBack)
{
    setFields(fields);
    // Read right behind the writes, ahead of every later read.
    fetchFields(std::move(asGivenBack));
}

void HtmlEntryPage::fetchFields(FieldsAnswer answer)
{
    if (!m_navigated) {
        answer(std::nullopt);
        return;
    }
    if (m_pane->isDocumentReady() || m_documentWaitOver) {
        askPane(std::move(answer));
        return;
    }
    m_waitingReads.push_back(std::move(answer));
    // Only the first waiting read starts the timer, so later ones do not prolong the wait.
    if (!m_documentWait.isActive())
        m_documentWait.start();
}

void HtmlEntryPage::askWaitingReads()
{
    m_documentWait.stop();
    std::vector<FieldsAnswer> reads;
    // Emptied before the answers run, so a read made from inside one cannot change the vector
    // being walked.
    reads.swap(m_waitingReads);
    for (FieldsAnswer &read : reads)
        askPane(std::move(read));
}

void HtmlEntryPage::askPane(FieldsAnswer answer)
{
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

void HtmlEntryPage::fetchSelectedText(std::function<void(const QString &)> answer)
{
    m_pane->fetchSelectedText(std::move(answer));
}

void HtmlEntryPage::runEditCommand(HtmlPane::EditCommand command)
{
    m_pane->execEditCommand(command);
}
