#pragma once

#include <QString>
#include <functional>

class Recordset;

// What the menus, the tray icon and the mini window need of the dictionary program. The
// program implements it over its settings, page frame, main window and lookup runner.
class CommandHost
{
public:
    enum class Pane { Toolbar, Main };
    // The browser edit commands, numbered as HtmlPane::EditCommand.
    enum EditCommand { Cut = 11, Copy = 12, Paste = 13, SelectAll = 17, Delete = 33 };

    virtual ~CommandHost() = default;

    // The program's folder, ending in "/".
    virtual QString appFolder() const = 0;

    // Settings of the dictionary program (section "I"); a missing key reads as empty.
    virtual QString setting(const QString &key) const = 0;
    virtual void setSetting(const QString &key, const QString &value) = 0;

    // The header bar's search-mode caption, every other header field kept
    // (PageFrame::SetHeaderBar("", "", caption, "-", "", 0)).
    virtual void setHeaderSearchMode(const QString &caption) = 0;

    // The main window's quick-match timer (MainWindow::setQuickMatchRunning).
    virtual void setQuickMatchRunning(bool on) = 0;

    // Carries out a link command ("|" and a word) as a page link of that word does.
    virtual void runLinkCommand(const QString &linkText) = 0;
    virtual void openUpdatePage() = 0;

    // The browser's edit command on the tool-bar pane or the main pane.
    virtual void execEditCommand(Pane pane, EditCommand command) = 0;

    // The main window's search box `T1`. Writing it starts no lookup.
    virtual QString searchBoxText() const = 0;
    virtual void setSearchBoxText(const QString &text) = 0;

    // Chinese to Japanese character forms and back (CtoJ / JtoC over the program's tables).
    virtual QString toJapaneseForms(const QString &text) const = 0;
    virtual QString toChineseForms(const QString &text) const = 0;

    // The main window: shown again (from the tray or minimized), and closed for good.
    virtual void showMainWindow() = 0;
    virtual void closeMainWindow() = 0;
    // Closing the main window hides it to the tray while this is true (MainWindow::setHideToTray).
    virtual void setHideToTray(bool hide) = 0;

    // The About box, not modal; closing it when it is not open does nothing.
    virtual void showAboutBox() = 0;
    virtual void closeAboutBox() = 0;

    // A message page over the main pane (PageFrame::ShowMessagePage).
    virtual void showMessage(const QString &title, const QString &text) = 0;

    // The main pane's page kind (PageFrame::pageKind) and whether the mouse is over the
    // search box (MainWindow::inputHover).
    virtual int pageKind() const = 0;
    virtual bool inputHover() const = 0;

    // The dictionary record set, and the one-lookup-at-a-time runner (LookupRunner::run).
    virtual Recordset &dictRs() = 0;
    virtual void runLookup(std::function<void()> lookup) = 0;

    // Ends the program's event loop; the last step of the exit commands.
    virtual void quit() = 0;
};
