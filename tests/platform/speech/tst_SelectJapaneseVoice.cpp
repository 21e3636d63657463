#include "FakeSpeech.h"
#include "SelectJapaneseVoice.h"
#include "TestRegistry.h"

#include <QTest>

// The first Japanese voice of the engine is chosen; without one, none.
class SelectJapaneseVoiceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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

YOMIRA_TEST(SelectJapaneseVoiceTest)
#include "tst_SelectJapaneseVoice.moc"
