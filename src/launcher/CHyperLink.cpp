/*
 * Keeps a label's colour, font, cursor and size in step with its style bits and three flags:
 * active, hover and visited. Events set the flags and call refreshColour, which puts the colour
 * picked by textColour into the palette. A left click or the space bar ends in ActivateLink, which
 * either opens the target as a web address, with a message on failure, or passes it on as a file.
 */
#include "CHyperLink.h"

#include "LauncherTexts.h"
#include "outside/MessageBoxes.h"
#include "outside/UrlOpener.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

const QColor CHyperLink::linkColour(200, 200, 255);
const QColor CHyperLink::activeColour(100, 228, 228);
const QColor CHyperLink::visitedColour(128, 0, 128);
const QColor CHyperLink::hoverColour(255, 0, 0);

CHyperLink::CHyperLink(UrlOpener &urls, MessageBoxes &boxes, const QString &programTitle, const QString &text,
                       const QString &target, QWidget *parent)
    : QLabel(parent)
    , m_urls(urls)
    , m_boxes(boxes)
    , m_title(programTitle)
    , m_linkTarget(target.isEmpty() ? text : target)
{
    if (!text.isEmpty())
        setText(text);
    else if (!m_linkTarget.isEmpty())
        setText(m_linkTarget);
    setToolTip(m_linkTarget);
    applyUnderline();
    applyCursor();
    refreshColour();
    FitWindowToText();
}

// Adding HL_ACT_ON_PRESS to the default 0x15 gives 0x1D. Without apply, bits that are read when an
// event comes still count from then on, but underline, cursor and size stay as they are. Removing
// HL_AUTOSIZE leaves the present size.
bool CHyperLink::ChangeLinkStyle(quint32 remove, quint32 add, bool apply)
{
    if (remove & add)
        return false;
    m_linkStyle = (m_linkStyle & ~remove) | add;
    if (apply) {
        if ((remove | add) & HL_UNDERLINE)
            applyUnderline();
        if (add & HL_AUTOSIZE)
            FitWindowToText();
        if ((remove | add) & HL_NO_HAND_CURSOR)
            applyCursor();
        refreshColour();
    }
    return true;
}

// The shown text is not changed, so the fit measures the same text as before.
void CHyperLink::SetLinkTarget(const QString &target)
{
    m_linkTarget = target;
    FitWindowToText();
    setToolTip(target);
}

void CHyperLink::FitWindowToText()
{
    if (!(m_linkStyle & HL_AUTOSIZE))
        return;
    const QRect outer = geometry();
    const QSize border = outer.size() - contentsRect().size();
    const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
    // setTop and setLeft move one edge and leave the opposite one, so the size is set after each.
    // For right-aligned text 60 wide in a borderless label at x = 325 and 110 wide, right() is 434
    // and the new left is 375. A label that already fits does not move.
    QRect fitted = outer;
    if (alignment() & Qt::AlignVCenter)
        fitted.setTop(outer.top() + (outer.height() - border.height() - textSize.height()) / 2);
    fitted.setHeight(textSize.height() + border.height());
    if (alignment() & Qt::AlignHCenter)
        fitted.setLeft(outer.left() + (outer.width() - border.width() - textSize.width()) / 2);
    else if (alignment() & Qt::AlignRight)
        fitted.setLeft(outer.right() + 1 - border.width() - textSize.width());
    fitted.setWidth(textSize.width() + border.width());
    setGeometry(fitted);
}

// For a target that is no web address, AssumeLocalFile ties a relative name to the current folder
// even when no such file is there, instead of guessing a host.
void CHyperLink::ActivateLink()
{
    const QString scheme = m_linkTarget.left(4).toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("mail")) {
        // Visited once handed to the desktop; the desktop may still find no program for it.
        m_isVisited = true;
        // The flag is already set here so that the failure callback has the last word, even if it
        // runs before this call returns.
        m_urls.openUrlOrTell(m_linkTarget, this, [this] {
            m_isVisited = false;
            refreshColour();
            QApplication::beep();
            m_boxes.show(m_title, QString::fromUtf8(LauncherTexts::LinkNotOpened), MessageBoxes::Icon::Warning,
                         MessageBoxes::Buttons::Ok);
        });
        refreshColour();
        return;
    }
    // Anything else is a file or another kind of address; a failure passes in silence.
    m_urls.openUrl(QUrl::fromUserInput(m_linkTarget, QDir::currentPath(), QUrl::AssumeLocalFile).toString());
}

// Hover beats active, and active beats visited. With the default style a clicked link therefore
// keeps the active colour until it loses the focus, and only then shows as visited.
QColor CHyperLink::textColour() const
{
    if (m_isHover && (m_linkStyle & HL_HOVER))
        return hoverColour;
    if (m_isActive && !(m_linkStyle & HL_NO_ACTIVE_COLOUR))
        return activeColour;
    return m_isVisited ? visitedColour : linkColour;
}

void CHyperLink::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    if (m_linkStyle & HL_FOCUS_ON_CLICK)
        setFocus(Qt::MouseFocusReason);
    if (m_linkStyle & HL_ACT_ON_PRESS)
        ActivateLink();
    m_isActive = true;
    refreshColour();
}

void CHyperLink::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // Press and release test the style bit in opposite senses, so one click opens the target once.
    if (m_isActive && !(m_linkStyle & HL_ACT_ON_PRESS))
        ActivateLink();
}

void CHyperLink::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space)
        ActivateLink();
    else
        QLabel::keyPressEvent(event);
}

void CHyperLink::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    m_isActive = true;
    refreshColour();
}

void CHyperLink::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    // With HL_HOVER, a mouse still over the link gets the hover colour back only by entering it
    // again.
    m_isHover = false;
    m_isActive = false;
    refreshColour();
}

void CHyperLink::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    m_isHover = true;
    refreshColour();
}

void CHyperLink::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    m_isHover = false;
    refreshColour();
}

void CHyperLink::applyUnderline()
{
    QFont linkFont = font();
    linkFont.setUnderline(m_linkStyle & HL_UNDERLINE);
    setFont(linkFont);
    FitWindowToText();
}

void CHyperLink::applyCursor()
{
    if (m_linkStyle & HL_NO_HAND_CURSOR)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

void CHyperLink::refreshColour()
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, textColour());
    setPalette(colours);
}
