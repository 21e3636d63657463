/*
 * Writes settings under one application name and checks that they read back, that a second
 * application's store does not see them, and that they reach an ini file which a fresh store of
 * the same name can read.
 */
#include "SettingsStore.h"
#include "TestRegistry.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

class SettingsStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stringsPerApplicationInTheTestsOwnFolder()
    {
        // The test main points XDG_CONFIG_HOME at a temporary folder.
        const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!home.isEmpty());

        SettingsStore dictionary(QLatin1String(SettingsStore::DictionaryApplication));
        SettingsStore drill(QLatin1String(SettingsStore::DrillApplication));
        QCOMPARE(dictionary.value("JSMS"), QString());
        dictionary.setValue("JSMS", "2");
        dictionary.setBool("KSPP", true);
        dictionary.sync();
        QCOMPARE(dictionary.value("JSMS"), QString("2"));
        QVERIFY(dictionary.isTrue("KSPP"));
        QCOMPARE(drill.value("JSMS"), QString());

        QVERIFY(QFile::exists(home + "/Yomira/REVIDIZA.ini"));
        SettingsStore again(QLatin1String(SettingsStore::DictionaryApplication));
        // The flag set with setBool(true) is kept as text, so the plain getter sees the word TRUE.
        QCOMPARE(again.value("KSPP"), QString("TRUE"));
    }
};

YOMIRA_TEST(SettingsStoreTest)
#include "tst_SettingsStore.moc"
