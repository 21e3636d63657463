#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

class CommandBar;
class QSystemTrayIcon;

// The icon in the desktop's notification area while the main window is hidden. A left
// click removes the icon and asks for the main window; a right click pops up the "SERVER"
// bar near the pointer, kept inside the screen.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    explicit TrayIcon(CommandBar &bar, QObject *parent = nullptr);
    ~TrayIcon() override;

    // Whether the desktop has a notification area at all.
    static bool available();

    // Shows the icon; nothing happens while it is shown already.
    void AddTrayIcon();
    // Removes the icon; nothing happens while none is shown.
    void RemoveTrayIcon();
    // The tool tip, cut to 63 characters.
    void SetTrayTip(const QString &text);
    void SetTrayIcon(const QIcon &icon);

    bool isShown() const { return m_shown; }
    QString tip() const { return m_tip; }

    // Where the "SERVER" bar pops up for a right click at `cursor` on a screen of `screen`
    // pixels: at most 200 from the right and 40 from the bottom edge.
    static QPoint menuPosition(const QPoint &cursor, const QSize &screen);

    // The icon's clicks, as the notification area reports them.
    void leftClicked();
    void rightClicked(const QPoint &cursor, const QSize &screen);

Q_SIGNALS:
    void showMainWindowRequested();

private:
    CommandBar &m_bar;
    QSystemTrayIcon *m_icon = nullptr;
    QString m_tip;
    bool m_shown = false;
};
