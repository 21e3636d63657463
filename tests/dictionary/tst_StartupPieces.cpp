#include "FakeSpeech.h"
#include "FirstRunDefaults.h"
#include "SelectJapaneseVoice.h"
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
        for (const auto &[key, value] : FirstRunDefaultValues("x"))
            settings.setValue(key, "user's own");
        settings.setValue("START", start);

        QCOMPARE(WriteFirstRunDefaults(settings, "https://example.org/"), written);
        const auto defaults = FirstRunDefaultValues("https://example.org/");
        QCOMPARE(defaults.first().first, QString("START"));
        QCOMPARE(defaults.size(), 8);
        for (const auto &[key, value] : defaults) {
            if (key == "START")
                continue;
            QCOMPARE(settings.value(key), written ? value : QString("user's own"));
        }
        QCOMPARE(settings.value("JSMS"), written ? QString("0") : QString("user's own"));
        QCOMPARE(settings.value("START"), written ? QString("0002") : start);
    }

    void japaneseVoice_data()
    {
        QTest::addColumn<QList<int>>("languages");
        QTest::addColumn<int>("selected");
        QTest::newRow("second of two Japanese")
            << QList<int>{QLocale::English, QLocale::Japanese, QLocale::Japanese} << 1;
        QTest::newRow("no Japanese voice") << QList<int>{QLocale::English, QLocale::Chinese} << -1;
        QTest::newRow("no voices at all") << QList<int>{} << -1;
    }
    void japaneseVoice()
    {
        QFETCH(QList<int>, languages);
        QFETCH(int, selected);
        FakeSpeech speech;
        for (int language : languages)
            speech.offered.append({QString("v"), QLocale::Language(language)});
        QCOMPARE(SelectJapaneseVoice(speech), selected >= 0);
        QCOMPARE(speech.selected, selected);
    }
};

YOMIRA_TEST(StartupPiecesTest)
#include "tst_StartupPieces.moc"
