#include "PaneFixture.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <csignal>

// Reading fields from the page: several in one answer, with every key, input-method commit
// and click that reached the pane before the read, and checkboxes; a slow or busy page is
// waited for; the answer always comes, once, from the pane's record only where no page can
// give it.
class PaneFieldReadsTest : public QObject
{
    Q_OBJECT

    // The tests' panes send a second marker to a page silent for a second.
    static constexpr int ReadDeadlineMs = 1000;

    PaneFixture m_fixture;
    std::unique_ptr<HtmlPane> m_pane;

    // The answers of a test's reads, by read number. Shared with the callbacks, so an answer
    // that comes after a failed test has returned lands here and not in freed memory.
    struct Answers {
        QMap<int, QVariantMap> fields;
        QMap<int, int> calls;
    };
    using AnswerLog = std::shared_ptr<Answers>;

    static std::function<void(const QVariantMap &)> record(const AnswerLog &log, int read)
    {
        return [log, read](const QVariantMap &fields) {
            log->fields.insert(read, fields);
            ++log->calls[read];
        };
    }

    static bool waitForAnswers(const AnswerLog &log, int count, int timeout = 10000)
    {
        return PaneFixture::waitUntil([&] { return log->calls.size() >= count; }, timeout);
    }

    // One read, waited for; an empty map when it never comes.
    static QVariantMap readFields(HtmlPane *pane, const QStringList &keys)
    {
        const auto log = std::make_shared<Answers>();
        pane->fetchFields(keys, record(log, 0));
        return waitForAnswers(log, 1) ? log->fields.value(0) : QVariantMap();
    }

    static void commit(QWidget *input, const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(input, &event);
    }

    static const QString &form()
    {
        static const QString html = QStringLiteral(
            "<p id=P>选项</p><input id=T1><textarea name=T2></textarea>"
            "<input type=checkbox id=C1><input type=checkbox name=C2 checked>");
        return html;
    }

    // Reads the text field T1 right after its input, in the same turn.
    class EnterReader : public QObject
    {
    public:
        EnterReader(HtmlPane *pane, AnswerLog log) : m_pane(pane), m_log(std::move(log)) {}
        int reads = 0;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == PaneFixture::input(m_pane) && event->type() == QEvent::KeyPress
                && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
                m_pane->fetchFields({QStringLiteral("T1")}, record(m_log, reads++));
            return false;
        }

    private:
        HtmlPane *m_pane;
        AnswerLog m_log;
    };

    // Runs `script` in the pane's script world and waits until it has run.
    bool runScript(const QString &script)
    {
        auto done = std::make_shared<bool>(false);
        m_pane->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                      [done](const QVariant &) { *done = true; });
        return PaneFixture::waitUntil([&] { return *done; });
    }

    void startTyping(const QString &key)
    {
        m_pane->setBodyHtml(form());
        m_pane->setFocus();
        m_pane->focusElement(key);
        QVERIFY(PaneFixture::sync(m_pane.get()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_pane = m_fixture.openPane(m_fixture.writePage(QStringLiteral("reads.htm"), form()));
        m_pane->setFieldReadDeadline(ReadDeadlineMs);
        QVERIFY(m_pane);
    }

    void inputBeforeTheReadIsInIt_data()
    {
        QTest::addColumn<bool>("keys");
        QTest::addColumn<bool>("commits");
        QTest::newRow("input-method commits") << false << true;
        QTest::newRow("keys and commits") << true << true;
    }

    void inputBeforeTheReadIsInIt()
    {
        // Each read is asked in the turn its input was sent in and goes out before the next
        // input: without waiting for the page to handle the input, some reads overtake it.
        QFETCH(bool, keys);
        QFETCH(bool, commits);
        constexpr int Reads = 4;
        QWidget *input = PaneFixture::input(m_pane.get());
        for (int round = 0; round < 20; ++round) {
            startTyping(QStringLiteral("T1"));
            const auto log = std::make_shared<Answers>();
            QString typed;
            QStringList expected;
            for (int read = 0; read < Reads; ++read) {
                if (keys) {
                    const QString chunk = QString::number(read);
                    QTest::keyClicks(input, chunk);
                    typed += chunk;
                }
                if (commits) {
                    commit(input, QStringLiteral("か"));
                    typed += QStringLiteral("か");
                }
                expected << typed;
                m_pane->fetchFields({QStringLiteral("T1")}, record(log, read));
                QCoreApplication::processEvents();
            }
            QVERIFY(waitForAnswers(log, Reads));
            for (int read = 0; read < Reads; ++read) {
                // Input that came after a read may be in it too, but none from before is lost.
                const QString answer = log->fields.value(read).value(QStringLiteral("T1")).toString();
                QVERIFY2(answer.startsWith(expected[read]),
                         qPrintable(QStringLiteral("round %1, read %2: \"%3\", typed \"%4\"")
                                        .arg(round).arg(read).arg(answer, expected[read])));
            }
            QCOMPARE(log->fields.value(Reads - 1).value(QStringLiteral("T1")).toString(), typed);
        }
    }

    void slowPageIsWaitedFor()
    {
        // A page that takes 150 ms over each key is still handling a burst of twelve keys when
        // a second has passed: the read waits for all of them, as long as the page keeps going.
        startTyping(QStringLiteral("T1"));
        QVERIFY(runScript(QStringLiteral("window.addEventListener('keydown', function () {"
                                         "    for (var t = Date.now(); Date.now() - t < window.slowKeys;) {}"
                                         "}, true); window.slowKeys = 150;")));
        const QString burst = QStringLiteral("twelve keys!");
        QElapsedTimer clock;
        clock.start();
        QTest::keyClicks(PaneFixture::input(m_pane.get()), burst);
        QCOMPARE(readFields(m_pane.get(), {QStringLiteral("T1")}).value(QStringLiteral("T1")), QVariant(burst));
        QVERIFY(clock.elapsed() >= 1500);
        QVERIFY(runScript(QStringLiteral("window.slowKeys = 0;")));
    }

    void readAskedByTheEnterKey()
    {
        // As a window reads its search box when Enter comes: the read is asked while the
        // Enter key itself is being delivered, right behind the last letter.
        const auto log = std::make_shared<Answers>();
        EnterReader reader(m_pane.get(), log);
        QWidget *input = PaneFixture::input(m_pane.get());
        input->installEventFilter(&reader);
        QStringList typed;
        for (int round = 0; round < 20; ++round) {
            startTyping(QStringLiteral("T1"));
            typed << QStringLiteral("w%1").arg(round);
            QTest::keyClicks(input, typed.last());
            QTest::keyClick(input, Qt::Key_Return);
        }
        QVERIFY(waitForAnswers(log, 20));
        input->removeEventFilter(&reader);
        QStringList answers;
        for (const QVariantMap &fields : std::as_const(log->fields))
            answers << fields.value(QStringLiteral("T1")).toString();
        QCOMPARE(answers, typed);
    }

    void severalFieldsInOneAnswer()
    {
        startTyping(QStringLiteral("T2"));
        m_pane->setFieldValue(QStringLiteral("T1"), QStringLiteral("写入"));
        QTest::keyClicks(PaneFixture::input(m_pane.get()), QStringLiteral("typed "));
        commit(PaneFixture::input(m_pane.get()), QStringLiteral("かな"));
        const auto log = std::make_shared<Answers>();
        const QStringList keys{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("C1"),
                               QStringLiteral("C2"), QStringLiteral("missing"), QStringLiteral("P")};
        m_pane->fetchFields(keys, record(log, 0));
        // Written after the read: not in its answer.
        m_pane->setFieldValue(QStringLiteral("T1"), QStringLiteral("later"));
        m_pane->setChecked(QStringLiteral("C1"), true);
        QVERIFY(waitForAnswers(log, 1));
        const QVariantMap fields = log->fields.value(0);
        QCOMPARE(fields.size(), keys.size());
        QCOMPARE(fields.value(QStringLiteral("T1")), QVariant(QStringLiteral("写入")));
        QCOMPARE(fields.value(QStringLiteral("T2")), QVariant(QStringLiteral("typed かな")));
        QCOMPARE(fields.value(QStringLiteral("C1")), QVariant(false));
        QCOMPARE(fields.value(QStringLiteral("C2")), QVariant(true));
        QVERIFY(!fields.value(QStringLiteral("missing")).isValid()); // no such element
        QVERIFY(!fields.value(QStringLiteral("P")).isValid());       // not a field
        QCOMPARE(readFields(m_pane.get(), {QStringLiteral("T1"), QStringLiteral("C1")}),
                 (QVariantMap{{QStringLiteral("T1"), QStringLiteral("later")}, {QStringLiteral("C1"), true}}));
    }

    void checkboxes()
    {
        m_pane->setBodyHtml(form());
        QVERIFY(PaneFixture::sync(m_pane.get()));
        // As the page has them: the record knows them at once.
        QVERIFY(m_pane->hasField(QStringLiteral("C1")));
        QVERIFY(!m_pane->isChecked(QStringLiteral("C1")));
        QVERIFY(m_pane->isChecked(QStringLiteral("C2")));
        QCOMPARE(m_pane->fieldValue(QStringLiteral("C2")), QString()); // no text

        // Set from the program: counts at once, and the page holds it.
        m_pane->setChecked(QStringLiteral("C1"), true);
        m_pane->setChecked(QStringLiteral("C2"), false);
        QVERIFY(m_pane->isChecked(QStringLiteral("C1")));
        QVERIFY(!m_pane->isChecked(QStringLiteral("C2")));
        QCOMPARE(readFields(m_pane.get(), {QStringLiteral("C1"), QStringLiteral("C2")}),
                 (QVariantMap{{QStringLiteral("C1"), true}, {QStringLiteral("C2"), false}}));
        QVERIFY(PaneFixture::sync(m_pane.get()));
        QVERIFY(m_pane->isChecked(QStringLiteral("C1")));

        // Clicked: reported, and a read asked in the same turn as the click holds it (each read
        // is answered before the next click, which would tick the box back).
        QSignalSpy changed(m_pane.get(), &HtmlPane::checkedChanged);
        QSignalSpy edited(m_pane.get(), &HtmlPane::fieldEdited);
        const QPoint box = PaneFixture::centreOf(m_pane.get(), QStringLiteral("C1"));
        const auto log = std::make_shared<Answers>();
        constexpr int Clicks = 20;
        for (int click = 0; click < Clicks; ++click) {
            QTest::mouseClick(PaneFixture::input(m_pane.get()), Qt::LeftButton, {}, box);
            m_pane->fetchFields({QStringLiteral("C1")}, record(log, click));
            QVERIFY(waitForAnswers(log, click + 1));
            QCOMPARE(log->fields.value(click).value(QStringLiteral("C1")), QVariant(click % 2 == 1));
        }
        QTRY_COMPARE(changed.size(), Clicks);
        QCOMPARE(changed.first(), (QVariantList{QStringLiteral("C1"), false}));
        QCOMPARE(changed.last(), (QVariantList{QStringLiteral("C1"), true}));
        QVERIFY(edited.isEmpty()); // a checkbox has no text to edit
        QVERIFY(m_pane->isChecked(QStringLiteral("C1")));
    }

    void answeredOnceWhenThePageCannotAnswer()
    {
        // No document at all: answered, with nothing known.
        {
            HtmlPane pane;
            pane.setFieldReadDeadline(ReadDeadlineMs);
            const auto log = std::make_shared<Answers>();
            pane.fetchFields({QStringLiteral("T1")}, record(log, 0));
            QVERIFY(waitForAnswers(log, 1));
            QCOMPARE(log->fields.value(0).size(), 1);
            QVERIFY(!log->fields.value(0).value(QStringLiteral("T1")).isValid());
            QCoreApplication::processEvents();
            QCOMPARE(log->calls.value(0), 1);
        }

        // The page's process ends while a read waits for it (held up first, so the read is
        // surely waiting): answered from the record, once; later reads as well, until the
        // pane loads a document again.
        HtmlPane pane(nullptr, HtmlPane::PageProcess::Own);
        pane.setFieldReadDeadline(ReadDeadlineMs);
        pane.resize(480, 320);
        pane.show();
        QSignalSpy complete(&pane, &HtmlPane::documentComplete);
        const QString page = m_fixture.writePage(QStringLiteral("ends.htm"), form());
        QVERIFY(pane.navigate(page));
        QVERIFY(complete.wait(20000));
        pane.setFieldValue(QStringLiteral("T1"), QStringLiteral("记录"));
        pane.setChecked(QStringLiteral("C1"), true);
        QVERIFY(PaneFixture::sync(&pane));
        QTRY_VERIFY_WITH_TIMEOUT(pane.page()->renderProcessPid() > 0, 10000);
        const auto renderer = pid_t(pane.page()->renderProcessPid());
        QCOMPARE(::kill(renderer, SIGSTOP), 0);
        const auto log = std::make_shared<Answers>();
        pane.fetchFields({QStringLiteral("T1"), QStringLiteral("C1"), QStringLiteral("T9")}, record(log, 0));
        QSignalSpy ended(pane.page(), &QWebEnginePage::renderProcessTerminated);
        QTest::ignoreMessage(QtWarningMsg,
                             "HtmlPane: the page's process ended; field reads were answered from the pane's record");
        QCOMPARE(::kill(renderer, SIGKILL), 0);
        QVERIFY(ended.wait(20000));
        QVERIFY(waitForAnswers(log, 1));
        const QVariantMap recorded{{QStringLiteral("T1"), QStringLiteral("记录")}, {QStringLiteral("C1"), true},
                                   {QStringLiteral("T9"), QVariant()}};
        QCOMPARE(log->fields.value(0), recorded);
        pane.fetchFields({QStringLiteral("T1"), QStringLiteral("C1"), QStringLiteral("T9")}, record(log, 1));
        QVERIFY(waitForAnswers(log, 2));
        QCOMPARE(log->fields.value(1), recorded);
        QCoreApplication::processEvents();
        QCOMPARE(log->calls, (QMap<int, int>{{0, 1}, {1, 1}}));

        QVERIFY(pane.navigate(page));
        QVERIFY(complete.wait(20000));
        QCOMPARE(readFields(&pane, {QStringLiteral("T1")}).value(QStringLiteral("T1")), QVariant(QString()));
    }

    void aBusyPageIsWaitedFor()
    {
        // A page busy for seconds (far beyond the pane's marker deadline) answers itself, with
        // what was written and typed before the read: a loaded machine delays the answer, it
        // never replaces it with the pane's record.
        startTyping(QStringLiteral("T1"));
        m_pane->setChecked(QStringLiteral("C1"), true);
        QTest::keyClicks(PaneFixture::input(m_pane.get()), QStringLiteral("typed"));
        QVERIFY(PaneWaits::inputHandled(m_pane.get()));
        m_pane->page()->runJavaScript(QStringLiteral("for (var t = Date.now(); Date.now() - t < 3000;) {}"),
                                      QWebEngineScript::ApplicationWorld);
        QTest::keyClicks(PaneFixture::input(m_pane.get()), QStringLiteral(" more"));
        const auto log = std::make_shared<Answers>();
        m_pane->fetchFields({QStringLiteral("T1"), QStringLiteral("C1")}, record(log, 0));
        QVERIFY(waitForAnswers(log, 1, 60000));
        QCOMPARE(log->fields.value(0), (QVariantMap{{QStringLiteral("T1"), QStringLiteral("typed more")},
                                                    {QStringLiteral("C1"), true}}));
        QCOMPARE(log->calls.value(0), 1);
    }

    void readAcrossANewDocument()
    {
        // The document is replaced while the read waits for the typing: still one answer.
        const QString next = m_fixture.writePage(QStringLiteral("next.htm"), QStringLiteral("<input id=T1 value=新>"));
        startTyping(QStringLiteral("T1"));
        QTest::keyClicks(PaneFixture::input(m_pane.get()), QStringLiteral("old"));
        const auto log = std::make_shared<Answers>();
        m_pane->fetchFields({QStringLiteral("T1")}, record(log, 0));
        QSignalSpy complete(m_pane.get(), &HtmlPane::documentComplete);
        QVERIFY(m_pane->navigate(next));
        QVERIFY(complete.wait(20000));
        QVERIFY(waitForAnswers(log, 1));
        // A later read is answered after everything due to the earlier one.
        QCOMPARE(readFields(m_pane.get(), {QStringLiteral("T1")}).value(QStringLiteral("T1")),
                 QVariant(QStringLiteral("新")));
        QCOMPARE(log->calls.value(0), 1);
    }
};

YOMIRA_TEST(PaneFieldReadsTest)
#include "tst_PaneFieldReads.moc"
