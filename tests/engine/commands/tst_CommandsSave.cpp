/*
 * Runs the save command against a fixture whose file dialog gives a preset answer, then checks
 * both the main pane and the bytes on disk. A save to an existing path goes through two links: the
 * command shows a question page, and the target taken from that page's OK link is followed to do
 * the writing. The refusal tests start from a file with known contents, so an overwrite would show
 * even if the pane looked right.
 */
#include "CommandsFixture.h"
#include "pages/LinkSeal.h"
#include "TestRegistry.h"

#include <QRegularExpression>
#include <QTest>

// Saving the shown page: a new file is written at once; an existing one only after the
// confirmation, whose OK link carries a one-time token instead of the path.
class CommandsSaveTest : public QObject
{
    Q_OBJECT

    static QByteArray contents(const QString &path)
    {
        // The marker keeps a file that cannot be opened apart from one that is empty.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The target of the confirmation page's OK link, as a click hands it over.
    static QString okLink(const QString &page)
    {
        // Takes the first href on the page, so the OK link has to come before any other link
        // there. A page without links gives an empty string.
        const QRegularExpressionMatch match = QRegularExpression("href=\"([^\"]*)\"").match(page);
        return match.hasMatch() ? match.captured(1) : QString();
    }

    // The save command as the header bar and the menu give it.
    static QString save() { return LinkSeal::sealed("BAOCUN"); }

    const QString failed = "MSG注意：:" + PageSaver::failureText();

private Q_SLOTS:
    void newFileIsWrittenWithoutAsking()
    {
        CommandsFixture f;
        f.frame->showPage("the page", PageFrame::PageKindList);
        f.dialogs.answer = f.app + "saved.TXT";
        f.follow(save());
        QCOMPARE(f.dialogs.asked, QStringList{"save *.TXT"});
        // The page text has no line end of its own; the save adds one.
        QCOMPARE(contents(f.app + "saved.TXT"), QByteArray("the page\r\n"));
        QCOMPARE(f.panes.main, QString("the page"));
    }

    void existingFileIsOverwrittenAfterConfirmation()
    {
        CommandsFixture f;
        const QString path = f.app + "old.txt";
        f.write("old.txt", "old");
        f.frame->showPage("the page", PageFrame::PageKindList);
        f.dialogs.answer = path;
        f.follow(save());

        QVERIFY(f.panes.main.startsWith("ASK问题:文件已经存在，是否覆盖？:"));
        const QString ok = okLink(f.panes.main);
        QVERIFY(LinkSeal::isSealed(ok));
        QVERIFY(LinkDispatcher::LinkCommand(ok).startsWith("BAOCUN-"));
        // Neither the full path nor the bare file name may show in the link, since the page text
        // can be read by whoever sees the page.
        QVERIFY(!ok.contains(path));
        QVERIFY(!ok.contains("old.txt"));
        // Asking alone must leave the old contents untouched.
        QCOMPARE(contents(path), QByteArray("old"));

        // OK brings the covered page back first and writes that page's text.
        f.follow(ok);
        QCOMPARE(f.panes.main, QString("the page"));
        QCOMPARE(contents(path), QByteArray("the page\r\n"));

        // The token is good once.
        f.frame->showPage("another page", PageFrame::PageKindList);
        // Another page is shown first, so a second write would change the file from "the page" to
        // "another page" and be noticed.
        f.follow(ok);
        QCOMPARE(f.panes.main, failed);
        QCOMPARE(contents(path), QByteArray("the page\r\n"));
    }

    // Only the confirmation's own token overwrites; a link that came with an entry does
    // nothing at all, even with a path.
    void otherLinksCannotOverwrite_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("answered");
        // A sealed link reaches the save command, which finds no matching token and answers with
        // the failure message. The unsealed row below is dropped earlier, so the page stays as it
        // was.
        QTest::newRow("a path, as an old page would carry it") << LinkSeal::sealed("BAOCUN-<path>") << true;
        QTest::newRow("an empty argument") << LinkSeal::sealed("BAOCUN-") << true;
        QTest::newRow("a made-up token") << LinkSeal::sealed("BAOCUN-0123456789abcdef0123456789abcdef") << true;
        QTest::newRow("a path in an entry's link") << "|BAOCUN-<path>" << false;
    }
    void otherLinksCannotOverwrite()
    {
        QFETCH(QString, link);
        QFETCH(bool, answered);
        CommandsFixture f;
        const QString path = f.app + "victim.txt";
        f.write("victim.txt", "keep me");
        f.frame->showPage("the page", PageFrame::PageKindList);
        // The folder is known only now, so the path is filled in here; rows without the
        // placeholder pass through unchanged.
        f.follow(link.replace("<path>", path));
        QCOMPARE(f.panes.main, answered ? failed : QString("the page"));
        QCOMPARE(contents(path), QByteArray("keep me"));
    }

    void aNewerSaveVoidsTheOlderConfirmation()
    {
        CommandsFixture f;
        f.write("a.txt", "a");
        f.write("b.txt", "b");
        f.frame->showPage("the page", PageFrame::PageKindList);
        f.dialogs.answer = f.app + "a.txt";
        f.follow(save());
        const QString first = okLink(f.panes.main);
        f.dialogs.answer = f.app + "b.txt";
        // This second question replaces the pending one, so the first link's token no longer
        // matches, although it was never used.
        f.follow(save());
        f.follow(first);
        QCOMPARE(f.panes.main, failed);
        QCOMPARE(contents(f.app + "a.txt"), QByteArray("a"));
        // The failed first link must not fall through to the newer target either.
        QCOMPARE(contents(f.app + "b.txt"), QByteArray("b"));
    }

    void failureShowsTheSaveMessageCancelNothing_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("name");
        QTest::newRow("dialog cancelled") << true << "";
        QTest::newRow("folder does not exist") << false << "no/such/folder/x.TXT";
    }
    void failureShowsTheSaveMessageCancelNothing()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, name);
        CommandsFixture f;
        f.frame->showPage("the page", PageFrame::PageKindList);
        // With no answer set, the dialog counts as cancelled.
        if (!cancel)
            f.dialogs.answer = f.app + name;
        f.follow(save());
        QCOMPARE(f.panes.main, cancel ? QString("the page") : failed);
        // The failure message is no history step: the position stays at 1, as after a cancel.
        QCOMPARE(f.frame->historyPos(), 1);
    }

    void oneLineEndThroughout()
    {
        CommandsFixture f;
        f.frame->showPage("the page", PageFrame::PageKindList);
        f.panes.mainText = "line 1\nline 2\r\nline 3\rline 4";
        f.dialogs.answer = f.app + "lines.TXT";
        f.follow(save());
        QCOMPARE(contents(f.app + "lines.TXT"), QByteArray("line 1\r\nline 2\r\nline 3\r\nline 4\r\n"));
    }
};

YOMIRA_TEST(CommandsSaveTest)
#include "tst_CommandsSave.moc"
