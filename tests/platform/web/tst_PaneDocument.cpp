/*
 * Drives an HtmlPane through its document calls and compares two views of the result: the getters,
 * which answer at once from what the pane holds, and the fetch calls, whose answers come later
 * through a callback. Writes are checked right away and again after sync() or a fetch, when the
 * page has had its say. Most tests share one pane and set their own body first; loadedPageIsRead
 * does not, so it has to run straight after initTestCase. Loading itself is tested on a separate
 * pane.
 */
#include "PaneFixture.h"
#include "TestRegistry.h"

#include <QClipboard>
#include <QGuiApplication>

// Reading and writing a pane's document: body, fields, focus and selection, visible text,
// scroll position and element offsets, edit commands.
class PaneDocumentTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;
    // Declared after m_fixture and so destroyed before it.
    std::unique_ptr<HtmlPane> m_pane;

    static QString fetchText(HtmlPane *pane, bool selection)
    {
        // Turns a fetch with a callback into a plain return value: the lambda starts exactly one
        // fetch, and answerTo gives back what its callback received.
        return PaneFixture::answerTo([&](auto answer) {
            if (selection)
                pane->fetchSelectedText(answer);
            else
                pane->fetchVisibleText(answer);
        });
    }

    // Asks by callback where fieldValue() returns at once, so comparing the two shows whether page
    // and pane agree. A key that is no field gives a null string.
    static QString pageField(HtmlPane *pane, const QString &key)
    {
        return PaneFixture::answerTo([&](auto answer) { pane->fetchFieldValue(key, answer); });
    }

    // Covers the cases the tests need: T1 is found by id, T5 by name only, P is an element but no
    // field, and the last paragraph must not show up in the visible text.
    static const QString &form()
    {
        // Written the way the browser writes markup back, so the read-back compares equal.
        static const QString html = QStringLiteral(
            "<p id=\"P\">读音 reading</p>"
            "<input id=\"T1\" value=\"初始\"><textarea name=\"T5\">义项</textarea>"
            "<p style=\"display:none\">hidden</p>");
        return html;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_pane = m_fixture.openPane(m_fixture.writePage(QStringLiteral("form.htm"), form()));
        QVERIFY(m_pane);
    }

    void loadedPageIsRead()
    {
        // The GBK page file's body, decoded, with the values its fields came with.
        QCOMPARE(m_pane->bodyHtml(), form());
        QCOMPARE(m_pane->fieldValue(QStringLiteral("T1")), QStringLiteral("初始"));
        QCOMPARE(m_pane->fieldValue(QStringLiteral("T5")), QStringLiteral("义项"));
        QVERIFY(!m_pane->hasField(QStringLiteral("P")));
        // Neither the hidden paragraph nor the field values count as visible text; simplified()
        // drops the white space left around them.
        QCOMPARE(fetchText(m_pane.get(), false).simplified(), QStringLiteral("读音 reading"));
    }

    void bodySetAndReadBack()
    {
        const QString body = QStringLiteral("<p>日本語 <b>一</b></p><p>二 &amp; <i>三</i></p>");
        m_pane->setBodyHtml(body);
        // Read back at once, from what the program set.
        QCOMPARE(m_pane->bodyHtml(), body);
        // The old body's fields are forgotten at once, without waiting for the page.
        QVERIFY(!m_pane->hasField(QStringLiteral("T1")));
        // Visible text has no tags, turns &amp; into & and puts an empty line between paragraphs.
        QCOMPARE(fetchText(m_pane.get(), false), QStringLiteral("日本語 一\n\n二 & 三"));
        // Compared again now that the page has answered: its reply must not have changed the body.
        QCOMPARE(m_pane->bodyHtml(), body);
        m_pane->setBodyHtml(form());
        QVERIFY(PaneFixture::sync(m_pane.get()));
        QCOMPARE(m_pane->fieldValue(QStringLiteral("T1")), QStringLiteral("初始"));
    }

    void fieldWriteFocusSelect()
    {
        m_pane->setBodyHtml(form());
        m_pane->setFieldValue(QStringLiteral("T1"), QStringLiteral("新しい値"));
        m_pane->setFieldValue(QStringLiteral("T5"), QStringLiteral("第二 line"));
        QCOMPARE(m_pane->fieldValue(QStringLiteral("T1")), QStringLiteral("新しい値"));
        m_pane->focusElement(QStringLiteral("T1"));
        // Fetching the selection right after these calls also shows that the page handles requests
        // in the order they were made.
        m_pane->selectElement(QStringLiteral("T1"));
        // The page holds the value, and the focused field's whole text is selected.
        QCOMPARE(fetchText(m_pane.get(), true), QStringLiteral("新しい値"));
        m_pane->focusElement(QStringLiteral("T5"));
        m_pane->selectElement(QStringLiteral("T5"));
        QCOMPARE(fetchText(m_pane.get(), true), QStringLiteral("第二 line"));
        QCOMPARE(pageField(m_pane.get(), QStringLiteral("T5")), QStringLiteral("第二 line"));
        // isNull() and not isEmpty(), since an empty field would also give an empty string.
        QVERIFY(pageField(m_pane.get(), QStringLiteral("P")).isNull()); // not a field
        QVERIFY(PaneFixture::sync(m_pane.get()));
        // Still the written value after the sync: the initial 初始 must not come back from the page.
        QCOMPARE(m_pane->fieldValue(QStringLiteral("T1")), QStringLiteral("新しい値"));
    }

    void typedValueIsReported()
    {
        m_pane->setBodyHtml(form());
        // Empties the field, so that the typed letters become its whole value.
        m_pane->setFieldValue(QStringLiteral("T1"), QString());
        // Keys need both: the pane focused among the widgets and T1 focused within the page.
        m_pane->setFocus();
        m_pane->focusElement(QStringLiteral("T1"));
        QVERIFY(PaneFixture::sync(m_pane.get()));
        // Made after the sync, so the setup above is not counted.
        QSignalSpy edited(m_pane.get(), &HtmlPane::fieldEdited);
        QTest::keyClicks(PaneFixture::input(m_pane.get()), QStringLiteral("kana"));
        // Polled, because the keys go to the page and the new value comes back later.
        QTRY_COMPARE(m_pane->fieldValue(QStringLiteral("T1")), QStringLiteral("kana"));
        QCOMPARE(pageField(m_pane.get(), QStringLiteral("T1")), QStringLiteral("kana"));
        QVERIFY(!edited.isEmpty());
        QCOMPARE(edited.last().at(0).toString(), QStringLiteral("T1"));
    }

    void writesBeforeTheDocumentIsReadyWait()
    {
        // Needs a pane whose document is not ready yet, which the shared one no longer offers.
        auto pane = std::make_unique<HtmlPane>();
        pane->resize(300, 200);
        pane->show();
        QSignalSpy complete(pane.get(), &HtmlPane::documentComplete);
        QVERIFY(pane->navigate(m_fixture.folder() + QStringLiteral("/form.htm")));
        pane->setBodyHtml(QStringLiteral("<input id=T1>"));
        pane->setFieldValue(QStringLiteral("T1"), QStringLiteral("早"));
        QVERIFY(complete.wait(20000));
        // The unquoted id shows that the text comes back as it was given; the browser would write
        // id="T1".
        QCOMPARE(pane->bodyHtml(), QStringLiteral("<input id=T1>"));
        QCOMPARE(pane->fieldValue(QStringLiteral("T1")), QStringLiteral("早"));
        pane->focusElement(QStringLiteral("T1"));
        pane->selectElement(QStringLiteral("T1"));
        // The selected text comes from the page, so the early writes were really carried out
        // there.
        QCOMPARE(fetchText(pane.get(), true), QStringLiteral("早"));

        // A load left before it was ready takes its writes with it.
        const QString next = m_fixture.writePage(QStringLiteral("next.htm"), QStringLiteral("<p>下一页</p>"));
        complete.clear();
        QVERIFY(pane->navigate(m_fixture.folder() + QStringLiteral("/form.htm")));
        pane->setBodyHtml(QStringLiteral("<p>meant for the page that was left</p>"));
        QVERIFY(pane->navigate(next));
        QVERIFY(complete.wait(20000));
        QCOMPARE(pane->bodyHtml(), QStringLiteral("<p>下一页</p>"));
        QCOMPARE(fetchText(pane.get(), false), QStringLiteral("下一页"));
    }

    void scrollAndOffsets()
    {
        m_pane->setBodyHtml(QStringLiteral("<div id=top style=\"margin-top:100px;height:50px;width:50%\">x</div>"
                                           "<div style=\"height:3000px\"></div><div id=PageH></div>"));
        m_pane->watchElement(QStringLiteral("top"));
        m_pane->watchElement(QStringLiteral("PageH"));
        QVERIFY(PaneFixture::sync(m_pane.get()));
        // Missing offsets become an empty rectangle of height 0, which fails the comparison below.
        const QRect top = m_pane->elementOffsets(QStringLiteral("top")).value_or(QRect());
        QCOMPARE(top.height(), 50);
        QVERIFY(top.y() >= 100);
        // 100 margin + 50 height + 3000 spacer = 3150; the comparison leaves room for any margin
        // of the body.
        QVERIFY(m_pane->elementOffsets(QStringLiteral("PageH")).value_or(QRect()).y() >= 3150);
        QVERIFY(!m_pane->elementOffsets(QStringLiteral("absent")).has_value());

        // A width that follows the pane's width is measured again when the pane is resized.
        const int width = top.width();
        m_pane->resize(m_pane->width() + 200, m_pane->height());
        // The element takes half the width, so 200 more for the pane gives it about 100 more;
        // asking for over 50 leaves slack.
        QTRY_VERIFY(m_pane->elementOffsets(QStringLiteral("top")).value_or(QRect()).width() > width + 50);

        m_pane->setScrollTop(500);
        // Known at once, and the same after the sync, once the page has scrolled.
        QCOMPARE(m_pane->scrollTop(), 500);
        QVERIFY(PaneFixture::sync(m_pane.get()));
        QCOMPARE(m_pane->scrollTop(), 500);
        QVERIFY(m_pane->scrollHeight() > 3000);

        // Scrolling by the user is reported.
        QSignalSpy changed(m_pane.get(), &HtmlPane::metricsChanged);
        QTest::keyClick(PaneFixture::input(m_pane.get()), Qt::Key_End);
        // Only a jump close to the end gets from 500 past 2500; a view 320 high could scroll to
        // about 3150 - 320 = 2830.
        QTRY_VERIFY(m_pane->scrollTop() > 2500);
        // Ends the widening from above, as later tests use the same pane.
        m_pane->resize(480, 320);
    }

    void editCommands()
    {
        m_pane->setBodyHtml(QStringLiteral("<p>全部 text</p><input id=T1 value=\"复制\"><input id=T2 value=old>"));
        m_pane->setFocus();
        // No field is focused, so the selection covers the page's text.
        m_pane->execEditCommand(HtmlPane::SelectAll);
        QCOMPARE(fetchText(m_pane.get(), true).simplified(), QStringLiteral("全部 text"));

        // Emptied first, so text left from before cannot pass for the copy.
        QGuiApplication::clipboard()->clear();
        m_pane->focusElement(QStringLiteral("T1"));
        m_pane->selectElement(QStringLiteral("T1"));
        m_pane->execEditCommand(HtmlPane::Copy);
        // The copy reaches the clipboard later; pasting before that would insert nothing or
        // something else.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("复制"));

        m_pane->focusElement(QStringLiteral("T2"));
        m_pane->selectElement(QStringLiteral("T2"));
        m_pane->execEditCommand(HtmlPane::Paste);
        // The selected "old" is replaced, not added to.
        QTRY_COMPARE(m_pane->fieldValue(QStringLiteral("T2")), QStringLiteral("复制"));

        // Pasting leaves no selection, so the text is selected again for Delete.
        m_pane->selectElement(QStringLiteral("T2"));
        m_pane->execEditCommand(HtmlPane::Delete);
        QTRY_COMPARE(m_pane->fieldValue(QStringLiteral("T2")), QString());
        // Takes back the Delete alone: the pasted text returns, not "old".
        m_pane->execEditCommand(HtmlPane::Undo);
        QTRY_COMPARE(m_pane->fieldValue(QStringLiteral("T2")), QStringLiteral("复制"));
    }
};

YOMIRA_TEST(PaneDocumentTest)
#include "tst_PaneDocument.moc"
