/*
 * Sets a page body and a selection, follows the read-aloud command and compares what was spoken.
 * Without an argument the text is gathered from the selection or the page's links and cleaned;
 * with an argument it goes to speech as it stands.
 */
#include "CommandsFixture.h"
#include "commands/ReadAloudText.h"
#include "TestRegistry.h"

#include <QTest>

// What "LANGDU" speaks: the selection, or else the texts of the page's read-aloud links.
class CommandsReadAloudTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void speechText_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("spoken");
        // The slash becomes a pause and the wave dash is dropped: "あ/い" gives "あ、い；" and "う～"
        // gives "う；".
        QTest::newRow("links of the page, each closed by ；")
            << "" << "<a href=\"|LANGDU-あ/い\">x</a> <a href=\"|LANGDU-う～\">y</a>" << "あ、い；う；";
        QTest::newRow("more attributes after the link target")
            << "" << "<a class=\"speak\" href=\"|LANGDU-朝\" title=\"朗读\">[朗读]</a>" << "朝；";
        QTest::newRow("single-quoted target holding a double quote")
            << "" << "<a href='|LANGDU-a\"b' title='x'>y</a>" << "a\"b；";
        QTest::newRow("no read-aloud link") << "" << "<p>text</p>" << "";
        QTest::newRow("attribute-escaped link text") << "" << "<a href=\"|LANGDU-A&amp;B\">x</a>" << "A&B；";
        // The last link never closes its quote, so it adds nothing, while the complete one before
        // it is still spoken.
        QTest::newRow("cut-off link at the end") << "" << "<a href=\"|LANGDU-あ\">x</a><a href=\"|LANGDU-い"
                                                 << "あ；";
        QTest::newRow("empty link text") << "" << "<a href=\"|LANGDU-\">x</a>" << "；";
        // A selection gets no closing "；", unlike the link texts.
        QTest::newRow("selection wins over the links") << "A…B" << "<a href=\"|LANGDU-あ\">x</a>" << "AB";
        QTest::newRow("selection cleaned") << "たべ/る～" << "" << "たべ、る";
    }
    void speechText()
    {
        QFETCH(QString, selection);
        QFETCH(QString, body);
        QFETCH(QString, spoken);
        CommandsFixture f;
        f.panes.main = body;
        f.panes.selection = selection;
        f.follow("|LANGDU");
        // Exactly one call is expected, even when there is nothing to say: the text is then an
        // empty string.
        QCOMPARE(f.panes.spoken, QStringList{spoken});
        QCOMPARE(f.commands->readAloud().speakText(), spoken);
    }

    void textOfTheLinkIsSpokenUnchanged()
    {
        CommandsFixture f;
        f.follow("|LANGDU-テスト/～");
        QCOMPARE(f.panes.spoken, QStringList{"テスト/～"});
    }
};

YOMIRA_TEST(CommandsReadAloudTest)
#include "tst_CommandsReadAloud.moc"
