/*
 * Turns the stored settings into menu marks and running features at start-up. The bars must be
 * built beforehand, since marks for unknown keys are ignored. Most steps only read the settings,
 * but the screen-capture step can also write its own setting back to "FALSE" when the feature
 * cannot be used.
 */
#include "CommandWindowLoad.h"

#include "CommandBar.h"
#include "CommandHost.h"
#include "MenuTable.h"
#include "MenuTargets.h"

namespace {

// The match is exact: "true", "1" or a missing value all count as off.
bool isOn(const CommandHost &host, const char *key)
{
    return host.setting(QLatin1String(key)) == QLatin1String("TRUE");
}

void loadSearchMode(CommandHost &host, CommandBar &bar)
{
    const QString jsms = host.setting(QStringLiteral("JSMS"));
    // "0" standard, "1" quick, anything else (a missing value too) full text.
    const MenuTable::SearchMode *chosen = &MenuTable::searchModes().at(2);
    // The third entry is the preset result, so the table needs at least three. "1" replaces it
    // with the matching mode; "2" is skipped because the preset already stands for it.
    for (const MenuTable::SearchMode &mode : MenuTable::searchModes()) {
        if (jsms == QLatin1String(mode.jsms) && jsms != QLatin1String("2"))
            chosen = &mode;
    }
    bar.setChecked(QLatin1String(chosen->key), true);
    host.setHeaderSearchMode(QString::fromUtf8(chosen->caption));
}

void loadScreenCapture(CommandHost &host, CommandBar &bar, MenuTargets &targets, const QString &family)
{
    const QString item = QStringLiteral("MAIN:PINGMUQUCI");
    // On other families the item is hidden and the setting stored as off; no request is written
    // and no program started.
    if (family != QLatin1String("B")) {
        bar.setVisible(item, false);
        host.setSetting(QStringLiteral("PINGMUQUCI"), QStringLiteral("FALSE"));
        return;
    }
    if (!isOn(host, "PINGMUQUCI")) {
        bar.setChecked(item, false);
        targets.writeCaptureRequest(false);
        return;
    }
    bar.setChecked(item, true);
    // Written before the start, so the exchange file already asks for capture when the program
    // comes up. A failed start writes it back to false below.
    targets.writeCaptureRequest(true);
    if (!targets.startCaptureProgram()) {
        // No capture program: the feature is switched off rather than shown as running, and
        // the mini window shows only for the features that are on.
        host.setSetting(QStringLiteral("PINGMUQUCI"), QStringLiteral("FALSE"));
        bar.setChecked(item, false);
        targets.writeCaptureRequest(false);
        return;
    }
    targets.showMiniWindowOffScreen();
}

} // namespace

void LoadCommandSettings(CommandHost &host, CommandBar &bar, MenuTargets &targets, const QString &windowsFamily)
{
    loadSearchMode(host, bar);

    bar.setChecked(QStringLiteral("JIANSUO:FENYEJIANSUO"), isOn(host, "FYJS"));

    const bool quickMatch = isOn(host, "KSPP");
    bar.setChecked(QStringLiteral("JIANSUO:KSPP"), quickMatch);
    if (quickMatch)
        host.setQuickMatchRunning(true);

    // Mini window, copy-and-translate and screen capture can each ask for the mini window. With
    // all three on it is requested three times, so showMiniWindowOffScreen() must accept repeated
    // calls.
    const bool miniWindow = isOn(host, "WEIXINGCHUANGKOU");
    bar.setChecked(QStringLiteral("MAIN:WEIXINGCHUANGKOU"), miniWindow);
    if (miniWindow)
        targets.showMiniWindowOffScreen();

    const bool copyAndTranslate = isOn(host, "JIKAOJIYI");
    bar.setChecked(QStringLiteral("MAIN:JIKAOJIYI"), copyAndTranslate);
    if (copyAndTranslate)
        targets.showMiniWindowOffScreen();

    loadScreenCapture(host, bar, targets, windowsFamily);

    for (const QString &key : MenuTable::barKeys())
        bar.setEnabled(key, false);
}
