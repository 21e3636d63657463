#pragma once

#include "CategoryScan.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class DrillSession;
class HtmlPane;
class SettingsStore;
class UrlOpener;

// The drill's settings window: a borderless window directly under the bar, above all others
// like the bar. The settings page (two checkboxes, five fields, the size of the word list and
// four links) fills it, and the list of word sources lies over the page: the fixed sources, a
// rule and every category word of the dictionary. Choosing a source, or the refresh link,
// saves the page, builds the word list anew and shows its size (or why it could not be
// built). The window closes as soon as it loses activation, saving the page on the way and
// bringing the settings into range for the word list as it is.
//
// The page's links act, and closing saves, only once its fields have been filled from the
// settings; the category words follow, collected a slice at a time from the event loop.
// Escape leaves the window as its OK link does: the keyboard goes back to the bar.
class SettingsWindow : public QWidget
{
    Q_OBJECT
public:
    // `appFolder`: the drill's folder (pages in ui/, help in HELP/); `installRoot`: the
    // installation folder with the merged dictionary; `bar`: the window opens under it.
    SettingsWindow(const QString &appFolder, const QString &installRoot, QWidget *bar, DrillSession &session,
                   SettingsStore &settings, UrlOpener &urls);
    ~SettingsWindow() override;

    // Loads both pages under the bar; the window shows once they have loaded and its fields
    // are filled. An open window is closed (and saved) first.
    void SETUP();
    // What losing activation does: the window closes; a filled page is saved and the
    // settings brought into range for the current word list, which stays as it is.
    void closeAndSave();

    bool isOpen() const { return m_state != State::Closed; }
    bool isFilled() const { return m_state == State::Filled; }
    HtmlPane *setupPane() const { return m_setup; }
    HtmlPane *sourceListPane() const { return m_sources; }

public Q_SLOTS:
    // The pages' context menu: none.
    bool ContentMenu() { return false; }

Q_SIGNALS:
    // The fields show the settings; links act from now on.
    void filled();
    void sourceListShown();
    // The page shows the size of a list built anew and the settings as clamped.
    void countShown();
    // The window has closed and saved what it had to.
    void closed();
    void aboutRequested();

protected:
    bool event(QEvent *event) override;

private:
    enum class State { Closed, Loading, Filled };

    void place();
    void onPageComplete(HtmlPane *pane);
    void fill();
    void showCount();
    void showStoredValues();
    void showSources(const QStringList &categories);
    void followSourceLink(const QString &href);
    void followPageLink(const QString &href);
    // OK, and Escape: closed and saved, the keyboard back on the bar.
    void closeToTheBar();
    void savePage(std::function<void()> then);
    void storeFields(const QVariantMap &fields);
    void rebuild();
    void onWordListBuilt();

    QString m_uiFolder;
    QString m_helpIndex;
    QString m_installRoot;
    QWidget *m_bar;
    DrillSession &m_session;
    SettingsStore &m_settings;
    UrlOpener &m_urls;
    HtmlPane *m_setup;
    HtmlPane *m_sources;
    CategoryScan m_scan;
    QString m_setupTemplate;
    QString m_sourcesTemplate;
    State m_state = State::Closed;
    bool m_rebuilding = false;  // a build asked for here is on its way
    bool m_saving = false;      // the page of a closed window is being saved
    bool m_openAfterSave = false;
};
