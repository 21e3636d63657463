/*
 * Fetches the main pane's text and prints it below the heading line, setting the header status
 * before and after. The callback uses this object, which must still exist when the text arrives.
 */
#include "PagePrinter.h"

#include "pages/PageFrame.h"
#include "pages/PaneHost.h"
#include "outside/TextPrinter.h"

PagePrinter::PagePrinter(PaneHost &panes, PageFrame &frame, TextPrinter &printer)
    : m_panes(panes), m_frame(frame), m_printer(printer)
{
}

void PagePrinter::print()
{
    setStatus(QStringLiteral("准备打印..."));
    m_panes.fetchMainText([this](const QString &text) {
        TextPrinter::Outcome outcome = TextPrinter::Outcome::Failed;
        try {
            outcome = m_printer.printText(headingLine() + QLatin1Char('\n') + text);
        } catch (...) {
        }
        // Runs after an exception too: outcome then keeps its initial Failed, so the message page
        // follows.
        setStatus(QStringLiteral("就绪"));
        // A cancelled print dialog ends the command quietly.
        if (outcome == TextPrinter::Outcome::Failed)
            m_frame.ShowMessagePage(QStringLiteral("注意："), failureText());
    });
}

void PagePrinter::setStatus(const QString &status)
{
    m_frame.SetHeaderBar(QString(), status, QString(), QStringLiteral("-"), QString(), 0);
}
