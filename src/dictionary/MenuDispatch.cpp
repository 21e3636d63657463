/*
 * Turns the key of a clicked menu item into its action. ButtonClick() tries three tables in turn
 * (search modes, edit commands, link words) and then a chain of single keys, and the first match
 * ends the search. The methods for check items read the item's mark from the bar, store it through
 * the host as a text setting and then act on what is running. Screen capture and
 * copy-and-translate both switch the mini window on with them, and switching the mini window off
 * clears both.
 */
#include "MenuDispatch.h"

#include "CommandBar.h"
#include "CommandHost.h"
#include "MenuTable.h"
#include "MenuTargets.h"

namespace {

// Switch settings are written as these two words, not as 1 and 0, by onOff() and by the methods
// below that write them directly.
const QString True = QStringLiteral("TRUE");
const QString False = QStringLiteral("FALSE");

QString onOff(bool on)
{
    return on ? True : False;
}

} // namespace

MenuDispatch::MenuDispatch(CommandHost &host, CommandBar &bar, MenuTargets &targets)
    : m_host(host)
    , m_bar(bar)
    , m_targets(targets)
{
}

void MenuDispatch::ButtonClick(const QString &key)
{
    using Pane = CommandHost::Pane;
    // Copy and select-all each have two keys because the command has to reach one particular pane:
    // "EDIT:FUZHI" copies in the tool-bar pane, "EDIT:FUZHI2" in the main pane.
    struct EditRow {
        const char *key;
        Pane pane;
        CommandHost::EditCommand command;
    };
    static const EditRow editRows[] = {
        {"EDIT:JIANQIE", Pane::Toolbar, CommandHost::Cut},
        {"EDIT:FUZHI", Pane::Toolbar, CommandHost::Copy},
        {"EDIT:FUZHI2", Pane::Main, CommandHost::Copy},
        {"EDIT:ZHANTIE", Pane::Toolbar, CommandHost::Paste},
        {"EDIT:QUANXUAN", Pane::Toolbar, CommandHost::SelectAll},
        {"EDIT:QUANXUAN2", Pane::Main, CommandHost::SelectAll},
        {"EDIT:SHANCHU", Pane::Toolbar, CommandHost::Delete},
    };
    // Menu items named after link words do exactly what the page link of that word does.
    static const char *const linkRows[][2] = {
        {"EDIT:LANGDU", "|LANGDU"},
        {"EDIT:DAYIN", "|DAYIN"},
        {"EDIT:BAOCUN", "|BAOCUN"},
        {"MAIN:SHENGCIBEN", "|SHENGCIBEN"},
        {"MAIN:REKALLO", "|REKALLO"},
        {"MAIN:CIKUBIANJIQI", "|CIKUBIANJIQI"},
        {"MAIN:CIKUGUANLIQI", "|CIKUGUANLIQI"},
        {"MAIN:HELP", "|HELP"},
    };

    // The modes come from MenuTable, so a mode added there is dispatched without a change here.
    for (const MenuTable::SearchMode &mode : MenuTable::searchModes()) {
        if (key == QLatin1String(mode.key))
            return chooseSearchMode(key);
    }
    for (const EditRow &row : editRows) {
        if (key == QLatin1String(row.key))
            return m_host.execEditCommand(row.pane, row.command);
    }
    for (const auto &row : linkRows) {
        if (key == QLatin1String(row[0]))
            return m_host.runLinkCommand(QLatin1String(row[1]));
    }

    if (key == QLatin1String("JIANSUO:FENYEJIANSUO"))
        switchPagedSearch();
    else if (key == QLatin1String("JIANSUO:KSPP"))
        switchQuickMatch();
    else if (key == QLatin1String("EDIT:CTOJ"))
        convertSearchBox(true);
    else if (key == QLatin1String("EDIT:JTOC"))
        convertSearchBox(false);
    else if (key == QLatin1String("MAIN:UP"))
        m_host.openUpdatePage();
    else if (key == QLatin1String("MAIN:WEIXINGCHUANGKOU"))
        switchMiniWindow();
    else if (key == QLatin1String("MAIN:PINGMUQUCI"))
        switchScreenCapture();
    else if (key == QLatin1String("MAIN:JIKAOJIYI"))
        switchCopyAndTranslate();
    else if (key == QLatin1String("MAIN:ABOUT") || key == QLatin1String("SERVER:ABOUT"))
        m_host.showAboutBox();
    else if (key == QLatin1String("SERVER:START"))
        showFromTray();
    else if (key == QLatin1String("MAIN:END") || key == QLatin1String("SERVER:END"))
        endProgram();
}

// Stores the mode's digit and shows its caption in the header: "JIANSUO:KUAISUJIANSUO" stores "1"
// under JSMS. The caption is Chinese and needs fromUtf8(); key and digit are plain ASCII.
void MenuDispatch::chooseSearchMode(const QString &key)
{
    for (const MenuTable::SearchMode &mode : MenuTable::searchModes()) {
        if (key == QLatin1String(mode.key)) {
            m_host.setSetting(QStringLiteral("JSMS"), QLatin1String(mode.jsms));
            m_host.setHeaderSearchMode(QString::fromUtf8(mode.caption));
            return;
        }
    }
}

void MenuDispatch::switchPagedSearch()
{
    const QString key = QStringLiteral("JIANSUO:FENYEJIANSUO");
    m_host.setSetting(QStringLiteral("FYJS"), onOff(m_bar.isChecked(key)));
}

// The mark is read once, so the stored setting and the running state cannot differ.
void MenuDispatch::switchQuickMatch()
{
    const bool on = m_bar.isChecked(QStringLiteral("JIANSUO:KSPP"));
    m_host.setSetting(QStringLiteral("KSPP"), onOff(on));
    m_host.setQuickMatchRunning(on);
}

// Replaces the whole text of the search box with its converted form, not just a selection.
void MenuDispatch::convertSearchBox(bool toJapanese)
{
    const QString text = m_host.searchBoxText();
    m_host.setSearchBoxText(toJapanese ? m_host.toJapaneseForms(text) : m_host.toChineseForms(text));
}

void MenuDispatch::switchMiniWindow()
{
    if (m_bar.isChecked(QStringLiteral("MAIN:WEIXINGCHUANGKOU"))) {
        m_host.setSetting(QStringLiteral("WEIXINGCHUANGKOU"), True);
        m_targets.showMiniWindowOffScreen();
        return;
    }
    // Both features that use the mini window go off with it. Settings and marks change together,
    // or the menu would show a feature as on while its setting says FALSE. The mini window's own
    // mark was already cleared by the click.
    m_host.setSetting(QStringLiteral("WEIXINGCHUANGKOU"), False);
    m_host.setSetting(QStringLiteral("PINGMUQUCI"), False);
    m_host.setSetting(QStringLiteral("JIKAOJIYI"), False);
    m_bar.setChecked(QStringLiteral("MAIN:PINGMUQUCI"), false);
    m_bar.setChecked(QStringLiteral("MAIN:JIKAOJIYI"), false);
    m_targets.writeCaptureRequest(false);
    // The mini window's poll closes it at its next tick, now that no feature is on.
}

// Records the mini window as on, in the setting and in the menu, but does not open it: callers
// follow with showMiniWindowOffScreen().
void MenuDispatch::showMiniWindowWithMark()
{
    m_host.setSetting(QStringLiteral("WEIXINGCHUANGKOU"), True);
    m_bar.setChecked(QStringLiteral("MAIN:WEIXINGCHUANGKOU"), true);
}

void MenuDispatch::switchScreenCapture()
{
    if (!m_bar.isChecked(QStringLiteral("MAIN:PINGMUQUCI"))) {
        // Switching capture off leaves the mini window's setting and mark as they are.
        m_host.setSetting(QStringLiteral("PINGMUQUCI"), False);
        m_targets.writeCaptureRequest(false);
        return;
    }
    // The capture program reads the request when it starts, so the request goes first.
    m_targets.writeCaptureRequest(true);
    if (!m_targets.startCaptureProgram()) {
        // Refused (the user has been told why): capture stays off and the switches it would
        // have turned on stay as they were.
        m_bar.setChecked(QStringLiteral("MAIN:PINGMUQUCI"), false);
        // Takes back the request written before the start. The PINGMUQUCI setting is written only
        // after a successful start, so it needs no undoing here.
        m_targets.writeCaptureRequest(false);
        return;
    }
    m_host.setSetting(QStringLiteral("PINGMUQUCI"), True);
    showMiniWindowWithMark();
    m_targets.showMiniWindowOffScreen();
}

// Unlike screen capture, this has no program to start, so switching on has no refusal to handle.
// Switching off clears only its own setting, and the mini window stays on.
void MenuDispatch::switchCopyAndTranslate()
{
    if (!m_bar.isChecked(QStringLiteral("MAIN:JIKAOJIYI"))) {
        m_host.setSetting(QStringLiteral("JIKAOJIYI"), False);
        return;
    }
    m_host.setSetting(QStringLiteral("JIKAOJIYI"), True);
    showMiniWindowWithMark();
    m_targets.showMiniWindowOffScreen();
}

void MenuDispatch::showFromTray()
{
    m_targets.removeTrayIcon();
    m_host.showMainWindow();
}

void MenuDispatch::endProgram()
{
    // Has to come before closeMainWindow(): while hiding to the tray is on, closing the main
    // window only hides it.
    m_host.setHideToTray(false);
    m_targets.removeTrayIcon();
    m_targets.closeMiniWindow();
    m_host.closeMainWindow();
    m_host.closeAboutBox();
    m_targets.closeCommandWindow();
}
