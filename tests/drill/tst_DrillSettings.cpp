/*
 * Checks the two functions that keep the drill's stored settings usable. WriteDrillDefaults
 * overwrites them when the stored version is not the current one; ClampDrillSettings repairs the
 * numbers for a given list size and returns the range of words to drill. Both work on texts in a
 * store that outlives a test row, so each row resets it first. Texts are compared exactly, because
 * a value that is accepted must keep its spelling.
 */
#include "DrillFixture.h"
#include "DrillSettings.h"
#include "SettingsStore.h"
#include "TestRegistry.h"

#include <QTest>

using namespace DrillSettings;

// The drill's defaults and the clamp that brings the numeric options back into range.
class DrillSettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsAreWrittenForAnotherGeneration_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("written");
        QTest::newRow("first start") << QString() << true;
        QTest::newRow("another date") << "20031231" << true;
        QTest::newRow("this generation") << "20040304" << false;
    }
    void defaultsAreWrittenForAnotherGeneration()
    {
        QFETCH(QString, version);
        QFETCH(bool, written);
        // Both values differ from the defaults (标准日本语 and 5), so an overwrite cannot go unnoticed.
        DrillFixture::resetSettings({{Source, "全部"}, {TypingSpeed, "9"}});
        SettingsStore settings(QLatin1String(SettingsStore::DrillApplication));
        // A null version stands for a store without that key, as on a first start.
        if (!version.isNull())
            settings.setValue(Version, version);
        QCOMPARE(WriteDrillDefaults(settings, "https://example.org/"), written);
        if (!written) {
            QCOMPARE(settings.value(Source), QString("全部"));
            // The address was never stored, so an empty value shows that no default at all was
            // written.
            QCOMPARE(settings.value(WebAddress), QString());
            return;
        }
        const QList<std::pair<QString, QString>> defaults = {
            {Version, "20040304"}, {WebAddress, "https://example.org/"}, {RandomOrder, "TRUE"},
            {ShowExamples, "FALSE"}, {TypingSpeed, "5"}, {Repeats, "1"}, {FirstWord, "1"},
            {LastWord, "1000000000"}, {Source, "标准日本语"}};
        for (const auto &[key, value] : defaults)
            QCOMPARE(settings.value(key), value);
    }

    void clamp_data()
    {
        // Settings before (speed, repeats, first, last), the list size, the settings after
        // and the range.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // 1000000000 lies beyond the list, so the last word becomes 250. The clamp writes it with
        // a leading blank, unlike the replacements for speed, repeats and first word.
        QTest::newRow("defaults, 250 words")
            << QStringList{"5", "1", "1", "1000000000"} << 250 << QStringList{"5", "1", "1", " 250"} << 1 << 250;
        // Both numbers fit the list, so the texts only change places and gain no blank.
        QTest::newRow("first above last: exchanged as stored")
            << QStringList{"5", "1", "50", "10"} << 250 << QStringList{"5", "1", "10", "50"} << 10 << 50;
        QTest::newRow("a smaller last stays for a larger list")
            << QStringList{"5", "1", "1", "100"} << 500 << QStringList{"5", "1", "1", "100"} << 1 << 100;
        QTest::newRow("speed and repeats out of range")
            << QStringList{"0", "11", "1", "9"} << 9 << QStringList{"5", "1", "1", "9"} << 1 << 9;
        QTest::newRow("speed 11, repeats 0")
            << QStringList{"11", "0", "1", "9"} << 9 << QStringList{"5", "1", "1", "9"} << 1 << 9;
        QTest::newRow("speed a word; repeats 10 stays")
            << QStringList{"abc", "10", "1", "9"} << 9 << QStringList{"5", "10", "1", "9"} << 1 << 9;
        // Rounding a half to even would make this 10; the speed is replaced by 5 instead.
        QTest::newRow("speed 10.5") << QStringList{"10.5", "1", "1", "9"} << 9 << QStringList{"5", "1", "1", "9"} << 1 << 9;
        // Only the returned range is rounded, here to 2; the stored text keeps its fraction.
        QTest::newRow("first 2.5 rounds to even") << QStringList{"5", "1", "2.5", "9"} << 9
                                                  << QStringList{"5", "1", "2.5", "9"} << 2 << 9;
        QTest::newRow("first 3.5 rounds to even") << QStringList{"5", "1", "3.5", "9"} << 9
                                                  << QStringList{"5", "1", "3.5", "9"} << 4 << 9;
        // The check against 1 comes before the rounding, which would have turned 0.5 into 0.
        QTest::newRow("first 0.5 is first replaced") << QStringList{"5", "1", "0.5", "9"} << 9
                                                     << QStringList{"5", "1", "1", "9"} << 1 << 9;
        // Blanks must be accepted, as the clamp itself stores a last word such as " 250" and reads
        // it again at the next build.
        QTest::newRow("numbers with blanks") << QStringList{" 7", "1", " 3", " 8"} << 9
                                             << QStringList{" 7", "1", " 3", " 8"} << 3 << 8;
        QTest::newRow("beyond 32767") << QStringList{"5", "1", "40000", "1000000000"} << 50000
                                      << QStringList{"5", "1", "40000", " 50000"} << 40000 << 50000;
        // An empty list leaves the range the user set as it is.
        QTest::newRow("empty list") << QStringList{"0", "1", "3", "7"} << 0 << QStringList{"5", "1", "3", "7"} << 1 << 0;
    }
    void clamp()
    {
        QFETCH(QStringList, before);
        QFETCH(int, size);
        QFETCH(QStringList, after);
        QFETCH(int, first);
        QFETCH(int, last);
        // The order of these keys must match the columns `before` and `after`, which are read by
        // the same index.
        const QStringList keys{TypingSpeed, Repeats, FirstWord, LastWord};
        DrillFixture::resetSettings();
        SettingsStore settings(QLatin1String(SettingsStore::DrillApplication));
        for (int i = 0; i < keys.size(); ++i)
            settings.setValue(keys[i], before[i]);
        const WordRange range = ClampDrillSettings(settings, size);
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(settings.value(keys[i]), after[i]);
        QCOMPARE(range.first, first);
        QCOMPARE(range.last, last);
        // For an empty list the range is 1 to 0, its last below its first. The stored 3 and 7 stay
        // for a later list, though the speed is still repaired from 0 to 5.
        QCOMPARE(range.isEmpty(), size == 0);
    }
};

YOMIRA_TEST(DrillSettingsTest)
#include "tst_DrillSettings.moc"
