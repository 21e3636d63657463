#pragma once

#include <QLabel>
#include <QString>

class MessageBoxes;
class UrlOpener;

// A label that opens its target when clicked or when the space bar is pressed on it. Its text
// shows in link colours, with a hand cursor and the target as tooltip. A target beginning with
// "http" or "mail" (any letter case) is a web address: one that no program opens beeps and
// says so (also when the desktop gives up on it only later), one that opens marks the link
// visited. Any other target is handed to the desktop
// as a file, and nothing is said when it does not open.
class CHyperLink : public QLabel
{
    Q_OBJECT
public:
    enum Style : quint32 {
        HL_UNDERLINE = 0x1,        // the text is underlined
        HL_HOVER = 0x2,            // the hover colour while the mouse is over the link
        HL_AUTOSIZE = 0x4,         // the label keeps the size of its text
        HL_ACT_ON_PRESS = 0x8,     // opens when the button goes down, not when it comes up
        HL_FOCUS_ON_CLICK = 0x10,  // a press gives the link the keyboard focus
        HL_NO_HAND_CURSOR = 0x20,  // the ordinary cursor
        HL_NO_ACTIVE_COLOUR = 0x40 // never the active colour
    };
    static constexpr quint32 DefaultStyle = HL_UNDERLINE | HL_AUTOSIZE | HL_FOCUS_ON_CLICK;

    static const QColor linkColour;
    static const QColor activeColour;
    static const QColor visitedColour;
    static const QColor hoverColour;

    // A link with an empty target opens its text; one with an empty text shows its target.
    CHyperLink(UrlOpener &urls, MessageBoxes &boxes, const QString &programTitle, const QString &text = QString(),
               const QString &target = QString(), QWidget *parent = nullptr);

    // False, changing nothing, when a bit is both removed and added. With `apply`, the font
    // and size follow at once.
    bool ChangeLinkStyle(quint32 remove, quint32 add, bool apply = true);
    quint32 linkStyle() const { return m_linkStyle; }

    void SetLinkTarget(const QString &target);
    QString linkTarget() const { return m_linkTarget; }

    // With HL_AUTOSIZE, the label takes the size of its text.
    void FitWindowToText();

    // Opens the target.
    void ActivateLink();

    bool isVisited() const { return m_isVisited; }
    QColor textColour() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyUnderline();
    void applyCursor();
    void refreshColour();

    UrlOpener &m_urls;
    MessageBoxes &m_boxes;
    QString m_title;
    quint32 m_linkStyle = DefaultStyle;
    QString m_linkTarget;
    bool m_isActive = false;
    bool m_isHover = false;
    bool m_isVisited = false;
};
