#pragma once

#include "MenuTargets.h"

#include <QCursor>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>

class CaptureProgram;
class CommandBar;
class MessageBoxes;
class CommandHost;
class MenuDispatch;
class MiniWindow;
class TrayIcon;

// The hidden host of the dictionary program's popup menus, the tray icon, the mini window
// and the screen-capture program. load() builds the menus and applies the settings once at
// start-up; every menu click, whichever window popped the menu up, ends in MenuDispatch.
class CommandWindow : public QObject, public MenuTargets
{
    Q_OBJECT
public:
    // The tray icon's tip while the main window is hidden there.
    static QString trayTip() { return QStringLiteral("Lexora 2004"); }

    explicit CommandWindow(CommandHost &host, QObject *parent = nullptr);
    ~CommandWindow() override;

    // Builds the four bars and applies the settings: marks, header search mode, quick
    // match, mini window, capture file and capture program. `windowsFamily` is "A" or "B".
    void load(const QString &windowsFamily);
    void load();

    CommandBar &commandBar() { return *m_bar; }
    TrayIcon &trayIcon() { return *m_tray; }
    MiniWindow *miniWindow() const { return m_mini; }
    CaptureProgram &captureProgram() { return *m_capture; }
    // Where the refusals of screen capture are told (tests give their own); by default
    // message boxes in front of the mini window when it shows, else on their own.
    void setMessageBoxes(MessageBoxes *boxes) { m_messages = boxes; }

    // Pops up "EDIT", "MAIN", "SERVER" or "JIANSUO" at a screen position in pixels.
    void showPopup(const QString &barKey, const QPoint &at);

    // The panes' right clicks. Each returns false, which keeps the browser's own menu away.
    // ContentMenu: the tool-bar and frame panes, the EDIT bar for the search box while the
    // pointer is over it. ContentMenuR: the main pane, the EDIT bar on an entry or a help
    // page. The index pane shows no menu (ContentMenuL).
    bool ContentMenu(const QPoint &pointer = QCursor::pos());
    bool ContentMenuL() { return false; }
    bool ContentMenuR(const QPoint &pointer = QCursor::pos());

    // The main window's close while it hides to the tray: shows the icon with its tip and
    // the window's icon. False where the desktop has no tray: the caller minimizes instead.
    bool hideMainWindowToTray(const QIcon &windowIcon);

    // MenuTargets
    void showMiniWindowOffScreen() override;
    void closeMiniWindow() override;
    void removeTrayIcon() override;
    void writeCaptureRequest(bool capture) override;
    bool startCaptureProgram() override;
    void closeCommandWindow() override;

private:
    void showMainWindowFromTray();
    // Shows `text` in a box in front of everything, once the current command has ended.
    void tellInFront(const QString &text);

    CommandHost &m_host;
    std::unique_ptr<CommandBar> m_bar;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<CaptureProgram> m_capture;
    std::unique_ptr<MenuDispatch> m_dispatch;
    QPointer<MiniWindow> m_mini;
    MessageBoxes *m_messages = nullptr;
};
