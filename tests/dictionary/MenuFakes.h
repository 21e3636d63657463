/*
 * Stands in for the program and its menu targets, so that a test can run commands and compare the
 * log with the expected entries. Both fakes append to a list the test owns; given the same list,
 * they show the order of calls across the two. Actions add an entry, while plain queries answer
 * from public fields the test sets beforehand and leave no trace.
 */
#pragma once

#include "CommandHost.h"
#include "MenuTargets.h"
#include "Recordset.h"

#include <QMap>
#include <QStringList>

// A program and menu targets that write every call into one shared log, in order.
class FakeCommandHost : public CommandHost
{
public:
    // Keeps a reference, not a copy, so the list must outlive the fake.
    explicit FakeCommandHost(QStringList &log)
        : m_log(log)
    {
    }

    // A key that was never set reads as an empty string.
    QMap<QString, QString> settings;
    QString searchBox;
    QString headerSearchMode;
    bool quickMatchRunning = false;
    int kind = 0;
    bool hover = false;
    QString folder = QStringLiteral("/nonexistent/");
    Recordset records;
    // Not owned: the record set must live as long as the pointer is set. While it is null,
    // dictRs() returns the fake's own records.
    Recordset *dictionary = nullptr; // when set, the record set of the lookups

    QString appFolder() const override { return folder; }
    QString setting(const QString &key) const override { return settings.value(key); }
    void setSetting(const QString &key, const QString &value) override
    {
        // Stored as well as logged, so a later setting() reads the new value back. Key "a" with
        // value "1" gives the entry "a=1".
        settings[key] = value;
        m_log << key + QLatin1Char('=') + value;
    }
    void setHeaderSearchMode(const QString &caption) override
    {
        headerSearchMode = caption;
        m_log << "header " + caption;
    }
    void setQuickMatchRunning(bool on) override
    {
        quickMatchRunning = on;
        m_log << (on ? "quick match on" : "quick match off");
    }
    void runLinkCommand(const QString &linkText) override { m_log << "link " + linkText; }
    void openUpdatePage() override { m_log << "update page"; }
    void execEditCommand(Pane pane, EditCommand command) override
    {
        // The command is logged by its enumerator's number, so reordering EditCommand changes the
        // expected entries.
        m_log << QStringLiteral("edit %1 %2").arg(pane == Pane::Toolbar ? "toolbar" : "main").arg(int(command));
    }
    QString searchBoxText() const override { return searchBox; }
    void setSearchBoxText(const QString &text) override
    {
        searchBox = text;
        m_log << "search box " + text;
    }
    // Maps a single character and passes the rest through, enough to tell converted text from
    // unconverted. The copy is needed because replace() changes the string it is called on.
    QString toJapaneseForms(const QString &text) const override { return QString(text).replace("边", "辺"); }
    QString toChineseForms(const QString &text) const override { return QString(text).replace("辺", "边"); }
    void showMainWindow() override { m_log << "show main window"; }
    void closeMainWindow() override { m_log << "close main window"; }
    void setHideToTray(bool hide) override { m_log << (hide ? "hide to tray" : "no hide to tray"); }
    void showAboutBox() override { m_log << "show about"; }
    void closeAboutBox() override { m_log << "close about"; }
    // Title and text are joined without a separator: "A" and "B" give "message AB".
    void showMessage(const QString &title, const QString &text) override { m_log << "message " + title + text; }
    int pageKind() const override { return kind; }
    bool inputHover() const override { return hover; }
    Recordset &dictRs() override { return dictionary ? *dictionary : records; }
    void runLookup(std::function<void()> lookup) override
    {
        // Logged before the lookup runs, and the lookup runs before this returns, so whatever it
        // logs comes right after this entry.
        m_log << "lookup";
        lookup();
    }
    void quit() override { m_log << "quit"; }

private:
    QStringList &m_log;
};

class FakeMenuTargets : public MenuTargets
{
public:
    explicit FakeMenuTargets(QStringList &log)
        : m_log(log)
    {
    }

    // Set to false to play a missing capture program: startCaptureProgram() then logs "capture
    // missing" and returns false.
    bool captureProgramPresent = true;

    void showMiniWindowOffScreen() override { m_log << "mini window shown"; }
    void closeMiniWindow() override { m_log << "mini window closed"; }
    void removeTrayIcon() override { m_log << "tray icon removed"; }
    void writeCaptureRequest(bool capture) override { m_log << (capture ? "config capture" : "config stop"); }
    bool startCaptureProgram() override
    {
        m_log << (captureProgramPresent ? "capture started" : "capture missing");
        return captureProgramPresent;
    }
    void closeCommandWindow() override { m_log << "command window closed"; }

private:
    QStringList &m_log;
};
