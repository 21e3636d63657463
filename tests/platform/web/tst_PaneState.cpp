#include "PaneState.h"
#include "TestRegistry.h"

#include <QTest>

// The pane's record of field values and scroll position: the page's reports, which are
// always under way for a while, never undo what the program wrote after them.
class PaneStateTest : public QObject
{
    Q_OBJECT

    // Steps, separated by "|":
    //   w KEY VALUE SEQ    the program writes a field (write number SEQ)
    //   r KEY VALUE SEQ    the page reports a field, having applied write SEQ
    //   s K=V,K=V SEQ      the page reports all its fields ("-" for none)
    //   b SEQ              the program replaces the body
    //   d SEQ              a new document, loaded after write SEQ
    static void run(PaneState &state, const QString &steps)
    {
        for (const QString &step : steps.split(QLatin1Char('|'))) {
            const QStringList p = step.trimmed().split(QLatin1Char(' '));
            const QChar op = p[0][0];
            if (op == QLatin1Char('w')) {
                state.writeField(p[1], p[2], p[3].toLongLong());
            } else if (op == QLatin1Char('r')) {
                state.reportField(p[1], p[2], p[3].toLongLong());
            } else if (op == QLatin1Char('s')) {
                QVariantMap fields;
                if (p[1] != QLatin1String("-")) {
                    for (const QString &pair : p[1].split(QLatin1Char(',')))
                        fields.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
                }
                state.reportFields(fields, p[2].toLongLong());
            } else if (op == QLatin1Char('b')) {
                state.replaceBody(p[1].toLongLong());
            } else if (op == QLatin1Char('d')) {
                state.startDocument(p[1].toLongLong());
            }
        }
    }

    static void row(const char *name, const char *steps, const char *key, const char *expected)
    {
        QTest::newRow(name) << QString::fromUtf8(steps) << QString::fromUtf8(key) << QString::fromUtf8(expected);
    }

private Q_SLOTS:
    void fields_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "<absent>" when the field is not known

        row("typing reported before a write does not undo it", "w T1 new 5 | r T1 typed 4", "T1", "new");
        row("typing after the write counts", "w T1 new 5 | r T1 typed 5", "T1", "typed");
        row("snapshot older than the write keeps it", "w T2 new 8 | s T1=a 7", "T2", "new");
        row("snapshot after the write drops a field the page lacks", "w T2 new 8 | s T1=a 8", "T2", "<absent>");
        row("replaced body forgets the old fields", "s T1=a 0 | b 6", "T1", "<absent>");
        row("report from the old body is ignored", "s T1=a 0 | b 6 | r T1 late 5", "T1", "<absent>");
        row("snapshot of the new body is taken", "b 6 | s T9=n 6", "T9", "n");
        row("write after the body survives its snapshot", "b 6 | w T1 set 7 | s T1= 6", "T1", "set");
        row("new document keeps writes made while it loads", "w T1 old 2 | w T10 kept 4 | d 3", "T10", "kept");
        row("new document drops earlier writes", "w T1 old 2 | d 3", "T1", "<absent>");
        row("loaded page's field reported", "d 3 | s T1=file 0", "T1", "file");
        row("loaded page's field under a pending write", "w T1 set 4 | d 3 | s T1=file 0", "T1", "set");
        row("loaded page's fields under a pending body", "b 4 | d 3 | s T1=file 0", "T1", "<absent>");
    }

    void fields()
    {
        QFETCH(QString, steps);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        PaneState state;
        run(state, steps);
        QCOMPARE(state.hasField(key) ? state.fieldValue(key) : QStringLiteral("<absent>"), expected);
    }

    void scrollPosition()
    {
        PaneState state;
        state.writeScrollTop(500, 3);
        state.reportMetrics({{QStringLiteral("seq"), 2}, {QStringLiteral("scrollTop"), 40}});
        QCOMPARE(state.scrollTop(), 500);
        state.reportMetrics({{QStringLiteral("seq"), 3}, {QStringLiteral("scrollTop"), 480}}); // clamped by the page
        QCOMPARE(state.scrollTop(), 480);
        state.reportMetrics({{QStringLiteral("seq"), 3},
                             {QStringLiteral("scrollTop"), 900},
                             {QStringLiteral("boxes"), QVariantMap{{QStringLiteral("tableL"), QVariantList{1, 2, 3, 4}}}}});
        QCOMPARE(state.scrollTop(), 900); // the user scrolled
        QCOMPARE(state.elementOffsets(QStringLiteral("tableL")), std::optional<QRect>(QRect(1, 2, 3, 4)));
        state.startDocument(3);
        QCOMPARE(state.scrollTop(), 0);
        QVERIFY(!state.elementOffsets(QStringLiteral("tableL")));
    }
};

YOMIRA_TEST(PaneStateTest)
#include "tst_PaneState.moc"
