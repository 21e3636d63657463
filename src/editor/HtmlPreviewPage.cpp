#include "HtmlPreviewPage.h"

#include "HtmlPane.h"

namespace {

const QLatin1String EntrySlot("[@TXT]");

} // namespace

HtmlPreviewPage::HtmlPreviewPage(HtmlPane *pane, QObject *parent)
    : QObject(parent)
    , m_pane(pane)
{
    connect(m_pane, &HtmlPane::documentComplete, this, [this] {
        if (m_loaded)
            return; // the frame is the body the page came with, taken once
        m_loaded = true;
        m_frame = m_pane->bodyHtml();
        if (m_waiting)
            apply();
    });
}

bool HtmlPreviewPage::navigate(const QString &hostPage)
{
    return m_pane->navigate(hostPage);
}

void HtmlPreviewPage::showEntry(const QString &entryHtml)
{
    m_entry = entryHtml;
    m_waiting = true;
    if (m_loaded)
        apply();
}

void HtmlPreviewPage::apply()
{
    m_waiting = false;
    // A host page without the slot shows the entry alone.
    m_pane->setBodyHtml(m_frame.contains(EntrySlot) ? QString(m_frame).replace(EntrySlot, m_entry) : m_entry);
    m_pane->setScrollTop(0); // each record is read from its head
}
