#pragma once

#include <QString>

class DrillPanes;

// Writes the ticker: its page's body as first loaded is the template, and every write puts
// the shown text in place of "[STR]" and the play picture in place of "[P]".
class TickerWriter
{
public:
    explicit TickerWriter(DrillPanes &panes);

    void setTemplate(const QString &bodyHtml) { m_template = bodyHtml; }
    const QString &tickerTemplate() const { return m_template; }
    // The template has the place of the typed text.
    bool isUsable() const;

    // Shows `html` in the ticker (nothing before the template is there).
    void write(const QString &html);
    // Shows plain text, escaped; in the Japanese font when `japanese`.
    void writeText(const QString &text, bool japanese = false);
    // What the ticker shows: the html last written.
    QString shown() const { return m_shown; }

private:
    DrillPanes &m_panes;
    QString m_template;
    QString m_shown;
};
