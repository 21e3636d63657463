#pragma once

#include "MiniWindowPoll.h"
#include "MiniWindowTarget.h"

#include <QTimer>
#include <QWidget>

class CommandBar;
class CommandHost;
class HtmlPane;
class MiniWindowStrip;

// The mini window: a small borderless window above all others that shows the page
// ui/indexd.htm with a compact lookup of one word. It looks up what the user types into its
// box (Enter, link "GW-A"), and, through its 500 ms poll, text copied to the clipboard and
// words left by the screen-capture program; its links copy, pause, switch the features off,
// bring the main window back and pop up the main menu.
//
// While it waits "off the screen" the window is hidden; it keeps its place for when it comes
// back. Closing it (grip double click, the poll, the exit commands) stops the poll and tells
// the capture program to stop; the owner then deletes it.
class MiniWindow : public QWidget, public MiniWindowTarget
{
    Q_OBJECT
public:
    MiniWindow(CommandHost &host, CommandBar &menus, QWidget *parent = nullptr);
    ~MiniWindow() override;

    // Puts the window off the screen and shows it (it appears at the next new word, or at
    // once while paused), then refreshes the status icon.
    void showOffScreen();
    // The status icon that fits the settings.
    void F4suaxin();

    // MiniLookup of `word` as typed: the main window's search box gets it too.
    void lookupText(const QString &word);

    HtmlPane *page() const { return m_page; }
    const QString &miniTemplate() const { return m_template; }
    const MiniWindowPoll &poll() const { return m_poll; }
    bool templateCaptured() const { return !m_template.isEmpty(); }

    // One tick of the poll with the pointer, clipboard and exchange file as they are now.
    void pollOnce();

    // MiniWindowTarget
    QRect place() const override { return m_place; }
    void setPlace(const QRect &place) override;
    void setInputText(const QString &text) override;
    void lookup() override;
    std::optional<QSize> pageSize() const override;
    void closeWindow() override;
    bool iconActive() const override;
    void setIconActive(bool active) override;

public Q_SLOTS:
    // The page body's context menu: none at all.
    bool ContentMenuL() { return false; }

Q_SIGNALS:
    void closed();
    // The link "GW-E": the main window, back from the tray.
    void showMainWindowRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onDocumentComplete();
    // `keyedAt`: the link's place on the screen when the keyboard followed it.
    void followLink(const QString &href, const QRect &keyedAt);
    // Enter where no link is marked: the box's text is looked up, and the box selected.
    void lookUpTypedText();
    void switchAllFeaturesOff();
    void showSlot(const QString &slotHtml, const QString &word);

    CommandHost &m_host;
    CommandBar &m_menus;
    HtmlPane *m_page;
    MiniWindowStrip *m_strip;
    QTimer m_pollTimer;
    MiniWindowPoll m_poll;
    QRect m_place;
    QString m_template;
    QString m_lastMiniWord;
    QString m_inputText;
    bool m_applyingPlace = false;
    bool m_closed = false;
    bool m_ownsKeyHook = false;
    const QEvent *m_lastKey = nullptr;
    quint64 m_lastKeyTime = 0;
};
