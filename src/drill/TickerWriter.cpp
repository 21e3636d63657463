#include "TickerWriter.h"

#include "ControlStrip.h"
#include "DrillPanes.h"

namespace {

const QLatin1String TextSlot("[STR]");
const QLatin1String PictureSlot("[P]");

} // namespace

TickerWriter::TickerWriter(DrillPanes &panes)
    : m_panes(panes)
{
}

bool TickerWriter::isUsable() const
{
    return m_template.contains(TextSlot);
}

void TickerWriter::write(const QString &html)
{
    if (m_template.isEmpty())
        return;
    m_shown = html;
    QString body = m_template;
    body.replace(PictureSlot, ControlStrip::PlayPicture());
    body.replace(TextSlot, html);
    m_panes.setTickerBody(body);
}

void TickerWriter::writeText(const QString &text, bool japanese)
{
    // The ticker shows text: a field's markup cut off in the middle of a tag would spoil the
    // page, so everything is shown as written.
    const QString escaped = text.toHtmlEscaped();
    if (!japanese) {
        write(escaped);
        return;
    }
    write(QStringLiteral("<font face=\"MS Gothic\"><span lang=\"JA\">") + escaped
          + QStringLiteral("</span></font>"));
}
