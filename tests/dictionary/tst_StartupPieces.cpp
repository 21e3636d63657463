/*
 * Checks that the first-run defaults are written when the START marker is missing or older than
 * 0002, and that a store already marked 0002 keeps the user's values.
 */
#include "FirstRunDefaults.h"
#include "SettingsStore.h"
#include "TestRegistry.h"

#include <QTest>

class StartupPiecesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstRunDefaults_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("written");
        QTest::newRow("missing marker") << QString() << true;
        QTest::newRow("older marker") << "0001" << true;
        QTest::newRow("marker in place") << "0002" << false;
    }
    void firstRunDefaults()
    {
        QFETCH(QString, start);
        QFETCH(bool, written);
        SettingsStore settings(QStringLiteral("FirstRunTest"));
        // Only the keys matter here, so any address will do; the foreign value shows later whether
        // a key was overwritten.
        for (const auto &[key, value] : FirstRunDefaultValues("x"))
            settings.setValue(key, "user's own");
        settings.setValue("START", start);

        QCOMPARE(WriteFirstRunDefaults(settings, "https://example.org/"), written);
        const auto defaults = FirstRunDefaultValues("https://example.org/");
        QCOMPARE(defaults.first().first, QString("START"));
        QCOMPARE(defaults.size(), 8);
        for (const auto &[key, value] : defaults) {
            // START holds the row's marker rather than "user's own", so it is compared separately
            // below.
            if (key == "START")
                continue;
            QCOMPARE(settings.value(key), written ? value : QString("user's own"));
        }
        QCOMPARE(settings.value("JSMS"), written ? QString("0") : QString("user's own"));
        QCOMPARE(settings.value("START"), written ? QString("0002") : start);
    }
};

YOMIRA_TEST(StartupPiecesTest)
#include "tst_StartupPieces.moc"
