/*
 * Drives the two conversion commands through the harness's fake page and clipboard, so a
 * conversion shows as clipboard text plus a recorded Paste command, not as changed field text.
 * Each test opens a one-record file, puts a known text on the clipboard, chooses a command and
 * waits for it to settle. The same two observations, clipboard and recorded commands, tell a
 * conversion from the cases that must change nothing.
 */
#include "EditorFixture.h"
#include "TestRegistry.h"

using namespace EditorFixture;

namespace {

const QString ToJapanese = QStringLiteral("MENU:EDIT:转换为日文汉字");
const QString ToChinese = QStringLiteral("MENU:EDIT:转换为中文汉字");

} // namespace

// The two conversions of the selected text between Chinese and Japanese character forms:
// the converted text goes onto the clipboard and is pasted over the selection.
class ConversionsTest : public QObject
{
    Q_OBJECT

    Installation m_installation;

private Q_SLOTS:
    void convert_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("converted");
        QTest::newRow("to Japanese forms") << ToJapanese << "发图书馆" << "発図書館";
        QTest::newRow("back to Chinese forms") << ToChinese << "発図書館" << "发图书馆";
        // Latin letters, blanks and kana pass through while 发 in the same selection still becomes
        // 発, so a character without a counterpart does not stop the rest.
        QTest::newRow("characters the tables lack pass") << ToJapanese << "abc あ 发" << "abc あ 発";
    }
    void convert()
    {
        QFETCH(QString, key);
        QFETCH(QString, selection);
        QFETCH(QString, converted);
        Harness editor(m_installation);
        QVERIFY(editor.open(m_installation.dictionary(QStringLiteral("convert.YOMIRA"), {typed(QStringLiteral("あ"))})));
        editor.page.selection = selection;
        editor.clipboard.held = QStringLiteral("held before");
        QVERIFY(editor.choose(key));
        QCOMPARE(editor.clipboard.held, converted);
        QCOMPARE(editor.page.editCommands, QList<HtmlPane::EditCommand>{HtmlPane::Paste});
        QCOMPARE(editor.page.fetches, 0); // nothing is written
    }

    void nothingSelectedLeavesTheClipboard()
    {
        Harness editor(m_installation);
        QVERIFY(editor.open(m_installation.dictionary(QStringLiteral("none.YOMIRA"), {typed(QStringLiteral("あ"))})));
        editor.clipboard.held = QStringLiteral("held before");
        // The fake page's selection is still empty here; converting nothing must neither paste nor
        // raise the error panel.
        for (const QString &key : {ToJapanese, ToChinese})
            QVERIFY(editor.choose(key));
        QCOMPARE(editor.clipboard.held, QStringLiteral("held before"));
        QVERIFY(editor.page.editCommands.isEmpty());
        QVERIFY(!editor.shown(EditorWindow::Panel::Error));
    }

    // A table that cannot be read is named; nothing is touched.
    void unreadableTableIsNamed_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("Chinese forms") << "413.sys";
        QTest::newRow("Japanese forms") << "414.sys";
    }
    void unreadableTableIsNamed()
    {
        QFETCH(QString, table);
        // A folder of its own, since removing a table from the shared m_installation would break
        // the tests that convert with it.
        Installation installation;
        QVERIFY(QFile::remove(installation.sysFolder() + table));
        Harness editor(installation);
        QVERIFY(editor.open(installation.dictionary(QStringLiteral("tables.YOMIRA"), {typed(QStringLiteral("あ"))})));
        editor.page.selection = QStringLiteral("发");
        editor.clipboard.held = QStringLiteral("held before");
        // Both directions are tried with one table gone, and both must fail naming it: each
        // conversion needs 413.sys and 414.sys, whichever way it goes.
        for (const QString &key : {ToJapanese, ToChinese}) {
            QVERIFY(editor.choose(key));
            QVERIFY(editor.shown(EditorWindow::Panel::Error));
            QVERIFY2(editor.errorReason().contains(table), qPrintable(editor.errorReason()));
            QVERIFY(editor.answer(EditorWindow::Panel::Error, 0));
        }
        QCOMPARE(editor.clipboard.held, QStringLiteral("held before"));
        QVERIFY(editor.page.editCommands.isEmpty());
    }
};

YOMIRA_TEST(ConversionsTest)
#include "tst_Conversions.moc"
