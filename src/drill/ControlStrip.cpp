/*
 * Reads the code out of a link and rewrites the content of two links in the strip's HTML. Both
 * rewriting functions find their link through linkContent(), replace just that span in a copy of
 * the body and return the copy. When the link is not found, the body comes back unchanged.
 */
#include "ControlStrip.h"

#include <utility>

namespace ControlStrip {

Code LinkCode(const QString &href)
{
    static const std::pair<QLatin1String, Code> codes[] = {
        {QLatin1String("RKQ-A"), Code::Previous},   {QLatin1String("RKQ-B"), Code::PlayPause},
        {QLatin1String("RKQ-C"), Code::Next},       {QLatin1String("RKQ-SHENG"), Code::Mark},
        {QLatin1String("RKQ-Y"), Code::Yes},        {QLatin1String("RKQ-N"), Code::No},
        {QLatin1String("RKQ-SETUP"), Code::Settings}, {QLatin1String("RKQ-ABOUT"), Code::About},
        {QLatin1String("RKQ-X"), Code::Exit},
    };
    const qsizetype bar = href.indexOf(QLatin1Char('|'));
    // For "x|RKQ-A" bar is 1 and the view starts at index 2; a second "|" stays in the code, which
    // then matches nothing.
    const QStringView code = bar < 0 ? QStringView(href) : QStringView(href).mid(bar + 1);
    for (const auto &[text, value] : codes)
        if (code == text)
            return value;
    return Code::None;
}

QString PlayPicture()
{
    return QStringLiteral("<img src=\"images/play.png\" alt=\"播放\">");
}

QString PausePicture()
{
    return QStringLiteral("<img src=\"images/pause.png\" alt=\"暂停\">");
}

namespace {

struct Span
{
    // Negative when the link was not found; an empty link has a valid start and length 0.
    qsizetype from = -1;
    qsizetype length = 0;
};

// The content of the link to `code`: the link's target ends in the code and its closing
// quote, and its content runs from the end of the opening tag to the closing tag.
Span linkContent(const QString &body, QLatin1String code)
{
    // The quote after the code keeps RKQ-A from matching inside RKQ-ABOUT.
    const qsizetype at = body.indexOf(QLatin1Char('|') + code + QLatin1Char('"'));
    const qsizetype open = at < 0 ? -1 : body.indexOf(QLatin1Char('>'), at);
    const qsizetype close = open < 0 ? -1 : body.indexOf(QLatin1String("</a>"), open, Qt::CaseInsensitive);
    if (close < 0)
        return {};
    // With the opening tag ending at 20 and the closing tag at 26, the content starts at 21 and is
    // 5 long.
    return {open + 1, close - open - 1};
}

} // namespace

QString WithPlayPause(const QString &stripBody, bool running)
{
    QString body = stripBody;
    const Span content = linkContent(body, QLatin1String("RKQ-B"));
    if (content.from >= 0)
        body.replace(content.from, content.length, running ? PausePicture() : PlayPicture());
    return body;
}

QString WithMarkLabel(const QString &stripBody, bool notebookSource)
{
    QString body = stripBody;
    const Span content = linkContent(body, QLatin1String("RKQ-SHENG"));
    if (content.from < 0)
        return body;
    const QString adding = QStringLiteral("生");
    const QString removing = QStringLiteral("熟");
    // The swap works on this span alone, so the same characters elsewhere in the page stay.
    QString label = body.mid(content.from, content.length);
    if (notebookSource)
        label.replace(adding, removing);
    else
        label.replace(removing, adding);
    body.replace(content.from, content.length, label);
    return body;
}

} // namespace ControlStrip
