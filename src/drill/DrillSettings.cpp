/*
 * Writes the drill's first options and later turns the stored ones into the range of words to
 * walk. Options are strings, and each check reads its number afresh from the store, so a step sees
 * what the step before it corrected. The order of the steps in the clamp therefore matters.
 */
#include "DrillSettings.h"

#include "SettingsStore.h"
#include "text/SettingNumber.h"

using namespace DrillSettings;

namespace {

double numberOf(const SettingsStore &settings, const QString &key)
{
    return SettingNumber(settings.value(key));
}

QString sizeForm(int count)
{
    return QLatin1Char(' ') + QString::number(count);
}

} // namespace

bool WriteDrillDefaults(SettingsStore &settings, const QString &webAddress)
{
    // A store that already carries the marker keeps the user's options untouched.
    if (settings.value(Version) == VersionMarker)
        return false;
    settings.setValue(Version, VersionMarker);
    settings.setValue(WebAddress, webAddress);
    settings.setValue(RandomOrder, QStringLiteral("TRUE"));
    settings.setValue(ShowExamples, QStringLiteral("FALSE"));
    settings.setValue(TypingSpeed, QStringLiteral("5"));
    settings.setValue(Repeats, QStringLiteral("1"));
    settings.setValue(FirstWord, QStringLiteral("1"));
    settings.setValue(LastWord, QStringLiteral("1000000000"));
    settings.setValue(Source, QStringLiteral("标准日本语"));
    return true;
}

WordRange ClampDrillSettings(SettingsStore &settings, int listSize)
{
    const bool empty = listSize < 1;
    if (!empty && numberOf(settings, FirstWord) < 1)
        settings.setValue(FirstWord, QStringLiteral("1"));
    if (!empty && numberOf(settings, LastWord) > listSize)
        settings.setValue(LastWord, sizeForm(listSize));
    // A speed out of range goes back to the default, not to the nearer limit: 11 becomes 5, not
    // 10. Repeats below are treated the same way.
    if (numberOf(settings, TypingSpeed) < 1)
        settings.setValue(TypingSpeed, QStringLiteral("5"));
    if (numberOf(settings, TypingSpeed) > 10)
        settings.setValue(TypingSpeed, QStringLiteral("5"));
    if (numberOf(settings, Repeats) < 1)
        settings.setValue(Repeats, QStringLiteral("1"));
    if (numberOf(settings, Repeats) > 10)
        settings.setValue(Repeats, QStringLiteral("1"));
    if (empty)
        return WordRange{1, 0};
    // Comes after the last word is cut to the list: with 500 words, 800 to 900 becomes 800 to 500,
    // then 500 to 800.
    if (numberOf(settings, LastWord) < numberOf(settings, FirstWord)) {
        const QString first = settings.value(FirstWord);
        settings.setValue(FirstWord, settings.value(LastWord));
        settings.setValue(LastWord, first);
    }

    // The stored numbers can only narrow the full range: a last word of 800 left by the swap still
    // gives 500 here.
    WordRange range{1, listSize};
    const double first = numberOf(settings, FirstWord);
    const double last = numberOf(settings, LastWord);
    if (first > 1)
        range.first = WholeNumber(first);
    if (last < listSize)
        range.last = WholeNumber(last);
    return range;
}
