/*
 * Stands in for the bar's pages so that tests can read back what the drill wrote: ticker bodies
 * pile up as a history, while the window and the strip keep their latest value.
 */
#pragma once

#include "DrillPanes.h"

#include <QStringList>
#include <QTimer>

// The bar's pages as plain strings: every ticker body written, the ticker window, the strip.
class FakeDrillPanes : public DrillPanes
{
public:
    QStringList tickerBodies;
    TickerWindow window = TickerWindow::Normal;
    QString strip;
    int stripWrites = 0;

    void setTickerBody(const QString &html) override { tickerBodies.append(html); }
    void setTickerWindow(TickerWindow w) override { window = w; }
    QString stripBody() const override { return strip; }
    void setStripBody(const QString &html) override
    {
        strip = html;
        ++stripWrites;
    }

    // Runs `next` from the event loop, after the caller has returned.
    void afterTickerShown(std::function<void()> next) override { QTimer::singleShot(0, std::move(next)); }

    // The latest body, or an empty string before the first write, when value() gets index -1.
    QString ticker() const { return tickerBodies.value(tickerBodies.size() - 1); }
};
