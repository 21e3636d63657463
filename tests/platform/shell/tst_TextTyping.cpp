/*
 * Runs TypeText against a QLineEdit, whose text is compared right after each call, and against an
 * input element of a page in an HtmlPane, whose value is polled. Each test puts a known text on
 * the clipboard first and compares it last, so typing that left other text there fails.
 */
#include "HtmlPane.h"
#include "TestRegistry.h"
#include "TextTyping.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// Typing kana into a field as an input method commits it: at the caret, over the
// selection, and never through the clipboard.
class TextTypingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typesAtTheCaretOverTheSelection()
    {
        QApplication::clipboard()->setText("the user's clipboard");
        QLineEdit field;
        field.show();
        field.setFocus();
        field.setText("たる");
        // Position 1 lies between た and る, so べ lands there; setSelection(1, 1) then covers just
        // that べ, which ガ replaces.
        field.setCursorPosition(1);
        TypeText(&field, "べ");
        QCOMPARE(field.text(), QString("たべる"));
        field.setSelection(1, 1);
        TypeText(&field, "ガ");
        QCOMPARE(field.text(), QString("たガる"));
        QCOMPARE(QApplication::clipboard()->text(), QString("the user's clipboard"));
    }

    void typesIntoTheSearchBoxOfAPage()
    {
        QTemporaryDir dir;
        HtmlPane::setInstallationFolder(dir.path());
        const QString page = dir.filePath("indexb.htm");
        {
            // The block's end closes the file, flushing the page to disk before navigate reads it.
            QFile file(page);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The bytes must match the charset the page declares.
            QStringEncoder gbk("GBK");
            file.write(gbk.encode(QString("<html><head><meta http-equiv=\"Content-Type\" "
                                          "content=\"text/html; charset=gbk\"></head>"
                                          "<body><input id=\"T1\" value=\"\"></body></html>")));
        }
        QApplication::clipboard()->setText("the user's clipboard");
        HtmlPane pane;
        pane.resize(400, 80);
        pane.show();
        // Connected before navigate, so a load that completes early is still recorded.
        QSignalSpy complete(&pane, &HtmlPane::documentComplete);
        QVERIFY(pane.navigate(page));
        QVERIFY(complete.wait(20000));
        pane.setFocus();
        pane.focusElement("T1");
        QVERIFY(QTest::qWaitFor([&] { return pane.isSynced(); }, 10000));
        TypeText(&pane, "か");
        // Sent without waiting for か to show, so order is checked too.
        TypeText(&pane, "な");
        QTRY_COMPARE_WITH_TIMEOUT(pane.fieldValue("T1"), QString("かな"), 10000);
        QCOMPARE(QApplication::clipboard()->text(), QString("the user's clipboard"));
    }
};

YOMIRA_TEST(TextTypingTest)
#include "tst_TextTyping.moc"
