#include "NotebookFixture.h"
#include "TestRegistry.h"

#include <QDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

namespace {

// The thread's events while a command waits: a timer that ticks every few milliseconds and
// does what the test asks of it on a given tick.
class Ticker
{
public:
    Ticker()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            ++m_ticks;
            const auto action = m_actions.find(m_ticks);
            if (action != m_actions.end())
                action->second();
        });
        m_timer.start();
    }
    void on(int tick, std::function<void()> action) { m_actions[tick] = std::move(action); }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    int m_ticks = 0;
    std::map<int, std::function<void()>> m_actions;
};

// An entry shown (its notebook key "b%|RH") over a notebook that holds "a%|RH", another
// program that has begun `lock` on the file, and the thread's ticking events.
struct HeldNotebook
{
    NotebookFixture::Notebook n;
    Database other;
    Ticker ticker;

    bool make(const QString &lock)
    {
        if (!n.open({"a%|RH"}))
            return false;
        n.showPage("<entry/>", PageFrame::PageKindEntry);
        n.frame->setNotebookKey(n.frame->historyPos(), "b%|RH");
        return other.open(n.path()) && other.execute(lock);
    }
    void letGoAt(int tick)
    {
        ticker.on(tick, [this] { QVERIFY(other.execute("ROLLBACK")); });
    }
};

} // namespace

// Another program holds the notebook's lock: a command of the dictionary program waits for it
// as long as every database does, while the thread goes on serving its events, and acts on the
// file once it is let go.
class NotebookLockWaitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandWaitsServingEvents_data()
    {
        QTest::addColumn<QString>("lock"); // what the other program began
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("letGoAtTick"); // -1: held past the wait
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("add, held past the wait")
            << "BEGIN IMMEDIATE" << "TIANJIASHENGCIB" << -1
            << "<M>错误|生词本无法写入：生词本正被另一个程序使用。</M>" << QStringList{"a%|RH"};
        QTest::newRow("add, let go during the wait")
            << "BEGIN IMMEDIATE" << "TIANJIASHENGCIB" << 3 << "<entry/>" << QStringList{"a%|RH", "b%|RH"};
        // An exclusive lock keeps out reads too: the look-up waits as the write does.
        QTest::newRow("delete, reads held too, let go during the wait")
            << "BEGIN EXCLUSIVE" << "SHANCHUSHENGCIBENB-a%|RH" << 3 << "<entry/>" << QStringList{};
    }
    void commandWaitsServingEvents()
    {
        QFETCH(QString, lock);
        QFETCH(QString, command);
        QFETCH(int, letGoAtTick);
        QFETCH(QString, shown);
        QFETCH(QStringList, stored);
        HeldNotebook held;
        QVERIFY(held.make(lock));
        if (letGoAtTick > 0)
            held.letGoAt(letGoAtTick);

        held.n.runOwn(command);
        QVERIFY2(held.ticker.ticks() >= 3, qPrintable(QString::number(held.ticker.ticks())));
        QCOMPARE(held.n.panes.main, shown);
        QCOMPARE(held.n.storedKeys(), stored);
    }

    // An export or import that another program's lock outlasts says that the notebook is in
    // use, as an add does, not that it was cancelled; nothing is written.
    void transferHeldPastTheWaitSaysInUse_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("shown");
        QTest::newRow("export")
            << "DAOCHUSHENGCIBEN" << "<M>错误|生词本无法导出：生词本正被另一个程序使用。</M>";
        QTest::newRow("import")
            << "DAORUSHENGCIBEN" << "<M>错误|生词本无法写入：生词本正被另一个程序使用。</M>";
    }
    void transferHeldPastTheWaitSaysInUse()
    {
        QFETCH(QString, command);
        QFETCH(QString, shown);
        HeldNotebook held;
        QVERIFY(held.make("BEGIN EXCLUSIVE"));
        NotebookFixture::Notebook &n = held.n;
        const QString file = n.dir.filePath("transfer.NWB");
        if (command == "DAORUSHENGCIBEN")
            QVERIFY(NotebookFixture::makeNotebookFile(file, {"c%|HR"}));
        n.dialogs.answers.push_back(file);

        n.runOwn(command);
        QVERIFY2(held.ticker.ticks() >= 3, qPrintable(QString::number(held.ticker.ticks())));
        QCOMPARE(n.panes.main, shown);
        QCOMPARE(n.frame->coveredPage(), QString("<entry/>"));
        QVERIFY(held.other.execute("ROLLBACK"));
        QCOMPARE(n.storedKeys(), QStringList{"a%|RH"});
        if (command == "DAOCHUSHENGCIBEN")
            QCOMPARE(QDir(n.dir.path()).entryList(QDir::Files), QStringList{});
    }

    // What is asked for while a command waits runs after it, on the file as that command left
    // it: here the notebook page, asked for during an add, lists the added key.
    void commandAskedDuringTheWaitRunsAfterIt()
    {
        HeldNotebook held;
        QVERIFY(held.make("BEGIN IMMEDIATE"));
        NotebookFixture::Notebook &n = held.n;
        bool addDoneWhenAsked = true;
        held.ticker.on(1, [&] {
            addDoneWhenAsked = n.storedKeys().contains("b%|RH");
            n.run("|SHENGCIBEN");
        });
        held.letGoAt(3);

        n.runOwn("TIANJIASHENGCIB");
        QVERIFY(!addDoneWhenAsked);
        QCOMPARE(n.frame->pageKind(), int(PageFrame::PageKindNotebook));
        QVERIFY(!n.linkOnPage("SHANCHUSHENGCIBEN-b%|RH").isEmpty());
        QVERIFY(!n.linkOnPage("SHANCHUSHENGCIBEN-a%|RH").isEmpty());
    }

    // Whatever reaches the connection while it waits (the drill's marks do not go through the
    // dictionary program's lookups) is told the file is in use and leaves the wait alone: the
    // waiting add goes on and the connection works afterwards.
    void connectionWhileItWaitsIsInUse()
    {
        HeldNotebook held;
        QVERIFY(held.make("BEGIN IMMEDIATE"));
        NotebookFixture::Notebook &n = held.n;
        bool ensured = true;
        bool reopened = true;
        QString reason;
        held.ticker.on(1, [&] {
            ensured = n.connection.ensureOpen();
            reopened = n.connection.open(n.path());
            reason = n.connection.failureReason();
        });
        held.letGoAt(3);

        n.runOwn("TIANJIASHENGCIB");
        QVERIFY(!ensured);
        QVERIFY(!reopened);
        QCOMPARE(reason, "生词本正被另一个程序使用");
        QCOMPARE(n.panes.main, "<entry/>");
        QCOMPARE(n.storedKeys(), (QStringList{"a%|RH", "b%|RH"}));
        QVERIFY(n.connection.isOpen());
        QCOMPARE(n.connection.table().lookUp("b%|RH"), NotebookTable::Lookup::Present);
    }
};

YOMIRA_TEST(NotebookLockWaitTest)
#include "tst_NotebookLockWait.moc"
