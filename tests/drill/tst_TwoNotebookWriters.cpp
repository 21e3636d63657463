#include "../engine/notebook/NotebookFixture.h"
#include "DrillNotebook.h"
#include "notebook/NotebookRows.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <set>

namespace {

// A notebook key for a word: the word as the reading, no written form.
QString key(const QString &word)
{
    return word + "%|RH";
}

QString wordOf(const QString &key)
{
    return key.left(key.indexOf('%'));
}

// The dictionary program (its notebook on one connection, its pages in string panes) and the
// drill (its notebook on a connection of its own) on one NEWWORD.MDB.
struct TwoPrograms
{
    NotebookFixture::Notebook dictionary;
    DrillNotebook drill;

    bool open(const QStringList &words)
    {
        QStringList keys;
        for (const QString &word : words)
            keys.append(key(word));
        return dictionary.open(keys) && drill.open(dictionary.dir.path() + "/");
    }

    // The words of the file, sorted; a word stored twice shows twice.
    QStringList fileWords() const
    {
        QStringList words;
        for (const QString &stored : dictionary.storedKeys())
            words.append(wordOf(stored));
        std::sort(words.begin(), words.end());
        return words;
    }

    // The notebook page of the file's rows, as the dictionary program would show it now.
    QString pageOfFile() const
    {
        QStringList keys = dictionary.storedKeys();
        std::sort(keys.begin(), keys.end());
        QString rows;
        for (const QString &stored : keys)
            rows += NotebookRows::row(stored);
        return "<list>" + NotebookRows::page(QString(), rows) + "</list>";
    }

    // What the dictionary program's main pane shows, in short: "page" for a notebook page that
    // lists the file as it is, "asks" for the add question, a message's text, or the page.
    QString dictionaryShows() const
    {
        const QString &main = dictionary.panes.main;
        if (main == pageOfFile())
            return "page";
        if (main.startsWith("<Q>问题|您确定要将此条目加入生词本？"))
            return "asks";
        if (main.startsWith("<Q>问题|您确定要将此条目从生词本中删除？"))
            return "asks to delete";
        if (main.startsWith("<M>"))
            return main.mid(main.indexOf('|') + 1).chopped(4);
        return main;
    }

    static QString said(DrillNotebook::Change change)
    {
        switch (change) {
        case DrillNotebook::Change::Done:
            return "done";
        case DrillNotebook::Change::Unchanged:
            return "unchanged";
        case DrillNotebook::Change::Failed:
            break;
        }
        return "failed";
    }

    // One step of a schedule: "D ..." the dictionary program, "R ..." the drill. What it says.
    QString run(const QString &step)
    {
        const QString word = step.section(' ', 2);
        NotebookFixture::Notebook &d = dictionary;
        if (step == "D show") {
            d.run("|SHENGCIBEN");
        } else if (step.startsWith("D ask ")) {
            // An entry shown, then its add link in the header bar.
            d.showPage("<entry/>", PageFrame::PageKindEntry);
            d.frame->setNotebookKey(d.frame->historyPos(), key(word));
            d.runOwn("TIANJIASHENGCI");
        } else if (step == "D ok") {
            d.clickOk();
        } else if (step.startsWith("D delete ")) {
            // The row's delete link on the page shown, then the confirmation's OK.
            const QString link = d.linkOnPage("SHANCHUSHENGCIBEN-" + key(word));
            if (link.isEmpty())
                return "no delete link for " + word;
            d.run(link);
            d.clickOk();
        } else if (step == "D uncover") {
            d.run("|-"); // any link brings the covered page back
        } else if (step.startsWith("R add ")) {
            return said(drill.add(key(word)));
        } else if (step.startsWith("R remove ")) {
            return said(drill.remove(key(word)));
        } else {
            return "unknown step " + step;
        }
        return dictionaryShows();
    }
};

const QString AlreadyThere = "该词汇已经在生词本中存在。";
const QString NotFound = "未知原因没有找到要删除的项目。";

} // namespace

// The dictionary program and the drill writing one notebook: every question and change acts
// on the file as it is at that moment, by key.
class TwoNotebookWritersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each step: "who what; the file's words after it; what the program says or shows".
    void givenSchedules_data()
    {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("drill removes and adds under the shown page; the dictionary deletes the removed word")
            << QStringList{"报纸", "茶"}
            << QStringList{
                   "D show;       报纸 茶; page",
                   "R remove 茶;  报纸;    done",
                   "R add 吃;     吃 报纸; done",
                   "D delete 茶;  吃 报纸; " + NotFound,
                   "D uncover;    吃 报纸; page",
               };
        QTest::newRow("the drill adds while the dictionary asks")
            << QStringList{"报纸"}
            << QStringList{
                   "D ask 爸爸;   报纸;      asks",
                   "R add 爸爸;   爸爸 报纸; done",
                   "D ok;         爸爸 报纸; " + AlreadyThere,
                   "D ask 爸爸;   爸爸 报纸; " + AlreadyThere,
               };
        QTest::newRow("the dictionary adds while the drill asks")
            << QStringList{"报纸"}
            << QStringList{
                   "D ask 爸爸;   报纸;      asks",
                   "D ok;         爸爸 报纸; <entry/>",
                   "R add 爸爸;   爸爸 报纸; unchanged",
                   "R remove 爸爸; 报纸;     done",
                   "R remove 爸爸; 报纸;     unchanged",
               };
        QTest::newRow("a delete on the shown page shows what the drill added meanwhile")
            << QStringList{"报纸", "茶"}
            << QStringList{
                   "D show;       报纸 茶;    page",
                   "R add 吃;     吃 报纸 茶; done",
                   "D delete 报纸; 吃 茶;     page",
                   "R remove 茶;  吃;         done",
                   "R add 茶;     吃 茶;      done",
                   "D delete 茶;  吃;         page",
               };
    }
    void givenSchedules()
    {
        QFETCH(QStringList, start);
        QFETCH(QStringList, steps);
        TwoPrograms p;
        QVERIFY(p.open(start));
        for (const QString &line : steps) {
            const QStringList parts = line.split(';');
            QCOMPARE(parts.size(), 3);
            const QString step = parts[0].simplified();
            QStringList expected = parts[1].simplified().split(' ', Qt::SkipEmptyParts);
            std::sort(expected.begin(), expected.end());
            const QString says = p.run(step);
            QVERIFY2(p.fileWords() == expected,
                     qPrintable(step + ": the file holds " + p.fileWords().join(' ')));
            QVERIFY2(says == parts[2].trimmed(), qPrintable(step + ": " + says));
        }
    }

    // Both programs in turn, chosen at random, against a model of the file: no key is ever
    // stored twice, no delete takes another key's row, and after each change of the dictionary
    // program its notebook page lists the file as it is.
    void randomInterleaving()
    {
        const quint32 seed = 20261217;
        QRandomGenerator random(seed);
        const QStringList words{"报纸", "茶", "吃", "爸爸", "妈妈", "书", "水", "山", "猫", "狗"};
        TwoPrograms p;
        QVERIFY(p.open({"报纸", "茶"}));
        std::set<QString> model{"报纸", "茶"};
        QString asked; // the word of the dictionary's open add question
        const auto someWord = [&] { return words.at(int(random.bounded(quint32(words.size())))); };

        for (int op = 0; op < 400; ++op) {
            const QString word = someWord();
            QString step;
            QString expected;
            switch (random.bounded(6)) {
            case 0:
                step = "D show";
                expected = "page";
                break;
            case 1:
                step = "D ask " + word; // takes an earlier question away too
                expected = model.count(word) ? AlreadyThere : "asks";
                asked = model.count(word) ? QString() : word;
                break;
            case 2: {
                if (asked.isEmpty() || !p.dictionary.panes.main.startsWith("<Q>"))
                    continue;
                step = "D ok";
                expected = model.count(asked) ? AlreadyThere : "<entry/>";
                model.insert(asked);
                asked.clear();
                break;
            }
            case 3: {
                // A row of the page the dictionary shows, however old that page is.
                if (p.dictionary.frame->pageKind() != PageFrame::PageKindNotebook
                    || !p.dictionary.panes.main.startsWith("<list>"))
                    continue;
                QStringList shown;
                for (const QString &w : words)
                    if (!p.dictionary.linkOnPage("SHANCHUSHENGCIBEN-" + key(w)).isEmpty())
                        shown.append(w);
                if (shown.isEmpty())
                    continue;
                const QString row = shown.at(int(random.bounded(quint32(shown.size()))));
                step = "D delete " + row;
                expected = model.erase(row) ? "page" : NotFound;
                break;
            }
            case 4:
                step = "R add " + word;
                expected = model.insert(word).second ? "done" : "unchanged";
                break;
            default:
                step = "R remove " + word;
                expected = model.erase(word) ? "done" : "unchanged";
                break;
            }
            // Any other click of the dictionary program's takes its question away; the drill's
            // steps may come between the question and its OK.
            if (step.startsWith("D ") && step != "D ok" && !step.startsWith("D ask"))
                asked.clear();
            const QString says = p.run(step);
            const QStringList modelWords(model.begin(), model.end());
            QVERIFY2(p.fileWords() == modelWords, qPrintable(QString("seed %1, step %2 (%3): the file holds %4, expected %5")
                                                                 .arg(seed).arg(op).arg(step, p.fileWords().join(' '),
                                                                                        modelWords.join(' '))));
            QVERIFY2(says == expected, qPrintable(QString("seed %1, step %2 (%3): %4").arg(seed).arg(op).arg(step, says)));
        }
    }

    // Another program holds the notebook longer than the lock wait (5 s) just as the drill opens
    // it, for the word list or for a change: the notebook is in use, as when a change waits
    // too long, not broken or unreadable, and nothing changes.
    void busyAtOpenIsInUse_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("failure");
        QTest::newRow("opening for the word list") << "open" << "生词本正被另一个程序使用";
        QTest::newRow("opening for a change") << "R add 吃" << "生词本正被另一个程序使用";
    }
    void busyAtOpenIsInUse()
    {
        QFETCH(QString, step);
        QFETCH(QString, failure);
        TwoPrograms p;
        QVERIFY(p.open({"茶"}));
        Database other;
        QVERIFY(other.open(p.dictionary.path()) && other.execute("BEGIN EXCLUSIVE"));
        if (step == "open")
            QVERIFY(!p.drill.open(p.dictionary.dir.path() + "/"));
        else
            QCOMPARE(p.run(step), QString("failed"));
        QCOMPARE(p.drill.failure(), failure);
        QVERIFY(other.execute("ROLLBACK"));
        QCOMPARE(p.fileWords(), QStringList{"茶"});
    }

    // Another program holds the notebook, reads too, when the drill adds a word: the drill's
    // thread goes on serving its events while the file it opens anew waits for the lock, and
    // the word is added once the other program lets go.
    void drillServesEventsWhileItWaits()
    {
        TwoPrograms p;
        QVERIFY(p.open({"茶"}));
        Database other;
        QVERIFY(other.open(p.dictionary.path()) && other.execute("BEGIN EXCLUSIVE"));
        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(5);
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (++ticks == 3)
                QVERIFY(other.execute("ROLLBACK"));
        });
        ticker.start();
        QCOMPARE(p.run("R add 吃"), QString("done"));
        QVERIFY(ticks >= 3);
        QCOMPARE(p.fileWords(), (QStringList{"吃", "茶"}));
    }

    // The drill in a process of its own adds and removes the words of a pool as fast as it can,
    // while the dictionary program adds and deletes the same words and words of its own: no
    // word is ever stored twice, and the dictionary program's own words stay exactly as it left
    // them (no delete takes another word's row). A change that gave up waiting for the other
    // writer (far more writes a second than users make) changes nothing and says so.
    void concurrentWriters()
    {
        TwoPrograms p;
        QVERIFY(p.open({}));
        NotebookFixture::Notebook &d = p.dictionary;
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(NOTEBOOK_WRITER, {d.dir.path() + "/", "7", "300"});
        QVERIFY(writer.waitForStarted(60000));

        const QStringList pool{"报纸", "茶", "吃", "爸爸", "妈妈", "书"};
        const QString inUse = "<M>错误|生词本无法写入：生词本正被另一个程序使用。</M>";
        QRandomGenerator random(11);
        std::set<QString> own;
        int stepsWhileWriting = 0;
        int busy = 0;
        for (int step = 0; step < 1000 && (step < 300 || writer.state() != QProcess::NotRunning); ++step) {
            const bool ownWord = random.bounded(2);
            const QString word = ownWord ? QString("自%1").arg(random.bounded(8))
                                         : pool.at(int(random.bounded(quint32(pool.size()))));
            const bool adding = random.bounded(2);
            if (adding) {
                d.showPage("<entry/>", PageFrame::PageKindEntry);
                d.frame->setNotebookKey(d.frame->historyPos(), key(word));
                d.runOwn("TIANJIASHENGCIB");
            } else {
                d.runOwn("SHANCHUSHENGCIBENB-" + key(word));
            }
            if (d.panes.main == inUse) {
                ++busy;
            } else {
                QVERIFY2(!d.panes.main.contains("无法"), qPrintable(QString("step %1: %2").arg(step).arg(d.panes.main)));
                if (ownWord && adding)
                    own.insert(word);
                else if (ownWord)
                    own.erase(word);
            }
            const QStringList words = p.fileWords();
            QStringList ownStored;
            for (qsizetype i = 0; i < words.size(); ++i) {
                QVERIFY2(i == 0 || words[i] != words[i - 1], qPrintable(QString("step %1: %2 stored twice").arg(step).arg(words[i])));
                if (words[i].startsWith("自"))
                    ownStored.append(words[i]);
            }
            QCOMPARE(ownStored, QStringList(own.begin(), own.end()));
            if (writer.state() != QProcess::NotRunning)
                ++stepsWhileWriting;
        }
        // The notebook's lock waits let events run: the writer's end may have been taken in
        // one of them already (waitForFinished() is false for a process that has ended).
        QVERIFY(writer.state() == QProcess::NotRunning || writer.waitForFinished(300000));
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer.exitCode(), 0);
        qInfo("dictionary changes while the drill wrote: %d (%d gave up waiting); the drill's changes "
              "(made, found as they would leave them, gave up waiting): %s",
              stepsWhileWriting, busy, writer.readAllStandardOutput().trimmed().constData());
        QVERIFY(stepsWhileWriting > 0);
    }
};

YOMIRA_TEST(TwoNotebookWritersTest)
#include "tst_TwoNotebookWriters.moc"
