#include "DictionaryFixture.h"
#include "DictionaryProgram.h"
#include "FakeSpeech.h"
#include "HtmlPane.h"
#include "MainWindow.h"
#include "ShippedInstallation.h"
#include "TestRegistry.h"
#include "pages/PageFrame.h"

#include <QTemporaryDir>
#include <QTest>

// The back/forward history of a running program holds a bounded amount of page text: big
// result pages it let go are made again, the same as the first time, when the user goes back
// and forward to them.
class HistoryMemoryTest : public QObject
{
    Q_OBJECT

    static constexpr int Pages = 30;
    static constexpr qsizetype Budget = 1024 * 1024;

    static QString query(int i)
    {
        return QString(QChar(i < 26 ? u'a' + i : u'A' + i - 26));
    }

private Q_SLOTS:
    void bigPagesAreMadeAgainWhenGoneBackTo()
    {
        QTemporaryDir root;
        QVERIFY(ShippedInstallation::copyTo(root.path()));
        // Every entry holds every letter: each single-letter search lists all of them.
        QList<EntryRecord> entries;
        for (int i = 0; i < 1500; ++i)
            entries.append(DictionaryFixture::entry(QStringLiteral("かな"),
                                                    QStringLiteral("abcdefghijklmnopqrstuvwxyz%1").arg(i)));
        QVERIFY(DictionaryFixture::makeDictionary(root.path() + "/Shelvar/dict/letters.YOMIRA", entries));

        DictionaryProgram program(root.path() + "/", std::make_unique<FakeSpeech>());
        program.settings().setValue("START", "0002");
        program.settings().setValue("FYJS", "FALSE");
        program.settings().setValue("JSMS", "0");
        QVERIFY2(program.start(), qPrintable(program.error()));
        MainWindow *window = program.window();
        PageFrame *frame = program.frame();
        frame->setHistoryTextBudget(Budget);
        const int firstStep = frame->historyPos();

        QStringList shown;
        for (int i = 0; i < Pages; ++i) {
            window->toolbarPane()->setFieldValue("T1", query(i));
            program.searchTypedText();
            QTRY_COMPARE_WITH_TIMEOUT(frame->historyPos(), firstStep + i + 1, 60000);
            QVERIFY(window->mainBody().count("|RIHAN-") >= 1500);
            shown.append(window->mainBody());
            QVERIFY(frame->historyTextBytes() <= Budget);
        }
        QTRY_VERIFY_WITH_TIMEOUT(window->mainPane()->isSynced(), 60000);
        // The pages are larger than the bound together: the earlier ones let their text go.
        QVERIFY(qsizetype(shown.first().size() * sizeof(QChar)) * Pages > 4 * Budget);
        QVERIFY(!frame->holdsHistoryText(firstStep + 1));

        // Back through all of them, as the tool bar's back button goes, and forward again.
        for (int i = Pages - 2; i >= 0; --i) {
            window->toolbarLinkClicked("|HOUTUI");
            QTRY_COMPARE_WITH_TIMEOUT(frame->historyPos(), firstStep + i + 1, 60000);
            QCOMPARE(window->mainBody(), shown[i]);
            QVERIFY(frame->historyTextBytes() <= Budget);
            QTRY_VERIFY_WITH_TIMEOUT(window->mainPane()->isSynced(), 60000);
        }
        for (int i = 1; i < Pages; ++i) {
            window->toolbarLinkClicked("|QIANJIN");
            QTRY_COMPARE_WITH_TIMEOUT(frame->historyPos(), firstStep + i + 1, 60000);
            QCOMPARE(window->mainBody(), shown[i]);
            QVERIFY(frame->historyTextBytes() <= Budget);
        }
        QTRY_VERIFY_WITH_TIMEOUT(window->mainPane()->isSynced(), 60000);
    }
};

YOMIRA_TEST(HistoryMemoryTest)
#include "tst_HistoryMemory.moc"
