/*
 * Runs SelectJapaneseVoice on a FakeSpeechService that starts on Chinese, then compares the
 * returned name, the locale the service is left on and the locales it was put on meanwhile. The
 * table rows vary which voices are on offer and whether taking a locale also sets a voice. The
 * last test switches the service off and expects no locale to be tried.
 */
#include "FakeSpeechService.h"
#include "SelectJapaneseVoice.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

const QLocale Chinese(QLocale::Chinese, QLocale::China);
const QLocale JapaneseJapan(QLocale::Japanese, QLocale::Japan);

} // namespace

// The Japanese voice is looked for among the Japanese locales only, and a locale that was
// only looked at is never where the service is left.
class SelectJapaneseVoiceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void japaneseVoice_data()
    {
        using Voices = QList<std::pair<QLocale, QStringList>>;
        QTest::addColumn<Voices>("voices");
        QTest::addColumn<bool>("localeTakesVoice");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QLocale>("endsOn");

        QTest::newRow("Japanese among many languages")
            << ManyLocales() << true << "Japanese" << JapaneseJapan;
        // Here the fake's setLocale leaves its voice empty, so the voice comparison holds only if
        // the selection sets the voice by name itself.
        QTest::newRow("the locale does not take a voice along")
            << ManyLocales() << false << "Japanese" << JapaneseJapan;
        QTest::newRow("no Japanese locale") << ManyLocales(false) << true << "" << Chinese;
        // The fake lists this locale but refuses it for want of voices and keeps the old one, so
        // Chinese stands.
        QTest::newRow("only a Japanese locale without voices")
            << Voices{{Chinese, {"zh"}}, {JapaneseJapan, {}}} << true << "" << Chinese;
    }
    void japaneseVoice()
    {
        using Voices = QList<std::pair<QLocale, QStringList>>;
        QFETCH(Voices, voices);
        QFETCH(bool, localeTakesVoice);
        QFETCH(QString, selected);
        QFETCH(QLocale, endsOn);
        FakeSpeechService service(voices, Chinese);
        service.localeTakesVoice = localeTakesVoice;

        QCOMPARE(SelectJapaneseVoice(service), selected);
        QCOMPARE(service.locale(), endsOn);
        if (!selected.isEmpty())
            QCOMPARE(service.voice(), selected);
        // The fake notes a locale before it accepts or refuses it, so refused tries are checked
        // here too.
        const QList<QLocale> looked = service.notes()->setLocales();
        for (const QLocale &locale : looked)
            QCOMPARE(locale.language(), QLocale::Japanese);
    }

    void serviceNotThere()
    {
        FakeSpeechService service(ManyLocales(), Chinese);
        service.available = false;
        QCOMPARE(SelectJapaneseVoice(service), QString());
        QVERIFY(service.notes()->setLocales().isEmpty());
    }
};

YOMIRA_TEST(SelectJapaneseVoiceTest)
#include "tst_SelectJapaneseVoice.moc"
