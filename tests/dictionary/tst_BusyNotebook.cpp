#include "Database.h"
#include "DictionaryFixture.h"
#include "DictionaryProgram.h"
#include "FakeSpeech.h"
#include "HtmlPane.h"
#include "MainWindow.h"
#include "NotebookFile.h"
#include "ShippedInstallation.h"
#include "TestRegistry.h"
#include "pages/LinkSeal.h"
#include "pages/PageFrame.h"

#include <QEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Counts the paints of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// Another program holds the notebook while the user adds the entry shown: the window goes on
// drawing and answering through the whole lock wait, says that the notebook is in use, and the
// entry it covered comes back as it was, never taken for one too large to show.
class BusyNotebookTest : public QObject
{
    Q_OBJECT

    static void run(DictionaryProgram &program, const QString &link)
    {
        QString url = link;
        program.RunLinkCommand(url);
    }

private Q_SLOTS:
    void addWhileAnotherProgramHoldsTheNotebook()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        QVERIFY(DictionaryFixture::makeDictionary(root.path() + "/Shelvar/dict/words.YOMIRA",
                                                  {DictionaryFixture::entry("かな", "仮名")}));
        DictionaryProgram program(root.path() + "/", std::make_unique<FakeSpeech>());
        program.settings().setValue("START", "0002");
        QVERIFY2(program.start(), qPrintable(program.error()));
        MainWindow *window = program.window();
        // Far shorter than the lock wait: time the window's thread was held would count.
        window->setMainPaneSettleTime(1000);
        QSignalSpy renewed(window, &MainWindow::mainPaneRenewed);

        run(program, "|RIHAN-かな%仮名");
        QTRY_COMPARE(program.frame()->pageKind(), int(PageFrame::PageKindEntry));
        QTRY_VERIFY(window->mainPane()->isSynced());
        const QString entryPage = window->mainBody();

        const QString notebook = root.path() + "/data/NEWWORD.MDB";
        Database other;
        QVERIFY(other.open(notebook) && other.execute("BEGIN IMMEDIATE"));
        run(program, LinkSeal::sealed("TIANJIASHENGCI"));
        QVERIFY(window->mainBody().contains("您确定要将此条目加入生词本？"));

        // A widget of the window's thread is asked to draw again and again while the OK is
        // carried out.
        QWidget probe;
        probe.resize(40, 40);
        PaintCounter painted(&probe);
        probe.show();
        QTRY_VERIFY(painted.paints > 0);
        painted.paints = 0;
        QTimer redraw;
        redraw.setInterval(20);
        connect(&redraw, &QTimer::timeout, &probe, qOverload<>(&QWidget::update));
        redraw.start();
        run(program, LinkSeal::sealed("TIANJIASHENGCIB"));
        redraw.stop();
        QVERIFY2(painted.paints >= 2, qPrintable(QString::number(painted.paints)));
        QVERIFY2(window->mainBody().contains("生词本无法写入：生词本正被另一个程序使用。"), qPrintable(window->mainBody()));

        // The pane shows the message; the entry under it was never given up.
        QTRY_VERIFY(window->mainPane()->isSynced());
        QCOMPARE(renewed.count(), 0);
        run(program, "|-"); // any link brings the covered page back
        QCOMPARE(window->mainBody(), entryPage);
        QTRY_VERIFY(window->mainPane()->isSynced());
        QCOMPARE(renewed.count(), 0);
        QVERIFY(!window->mainBody().contains("此词条的内容过大"));

        // Let go, the next add works.
        QVERIFY(other.execute("ROLLBACK"));
        run(program, LinkSeal::sealed("TIANJIASHENGCI"));
        run(program, LinkSeal::sealed("TIANJIASHENGCIB"));
        QCOMPARE(window->mainBody(), entryPage);
        QCOMPARE(NotebookFixture::keysOf(notebook), QStringList{"かな%仮名|RH"});
    }
};

YOMIRA_TEST(BusyNotebookTest)
#include "tst_BusyNotebook.moc"
