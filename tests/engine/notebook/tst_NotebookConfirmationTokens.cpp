/*
 * Checks that a token handed out for a path can be exchanged for that path exactly once, and only
 * by its exact text. Each test issues into its own store, then reads the result through take(),
 * which yields an empty optional on refusal. A store honours just the latest token, so issuing
 * again voids the one before.
 */
#include "pages/ConfirmationTokens.h"
#include "TestRegistry.h"

#include <QRegularExpression>
#include <QTest>

// The one-time tokens that stand in for chosen paths in OK links (notebook export, saving).
class NotebookConfirmationTokensTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tokenGivesItsValueOnce()
    {
        ConfirmationTokens tokens;
        const QString token = tokens.issue(QStringLiteral("/tmp/a b.NWB"));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch());
        QVERIFY(tokens.hasPending());
        QCOMPARE(tokens.take(token), std::optional<QString>(QStringLiteral("/tmp/a b.NWB")));
        QVERIFY(!tokens.take(token));
        QVERIFY(!tokens.hasPending());
    }

    void foreignTextsGiveNothing_data()
    {
        QTest::addColumn<QString>("presented");
        QTest::newRow("empty") << QString();
        QTest::newRow("a path") << QStringLiteral("/home/user/.bashrc");
        // The token is not known until the test body issues it, so the row holds a placeholder:
        // <token>x becomes the 32 hex digits followed by x.
        QTest::newRow("token with more after it") << QStringLiteral("<token>x");
        QTest::newRow("upper-case token") << QStringLiteral("<TOKEN>");
    }
    void foreignTextsGiveNothing()
    {
        QFETCH(QString, presented);
        ConfirmationTokens tokens;
        const QString token = tokens.issue(QStringLiteral("/tmp/out.NWB"));
        // QString::replace is case-sensitive by default, so this leaves <TOKEN> for the next line.
        presented.replace(QStringLiteral("<token>"), token);
        presented.replace(QStringLiteral("<TOKEN>"), token.toUpper());
        QVERIFY(!tokens.take(presented));
        // A wrong guess does not spend the real token.
        QCOMPARE(tokens.take(token), std::optional<QString>(QStringLiteral("/tmp/out.NWB")));
    }

    void newTokenVoidsTheEarlierOne()
    {
        ConfirmationTokens tokens;
        const QString first = tokens.issue(QStringLiteral("/tmp/1"));
        const QString second = tokens.issue(QStringLiteral("/tmp/2"));
        QVERIFY(first != second);
        QVERIFY(!tokens.take(first));
        QCOMPARE(tokens.take(second), std::optional<QString>(QStringLiteral("/tmp/2")));
        // take() has just emptied the store; without a fresh token the check after clear() would
        // pass even if clear() did nothing.
        tokens.issue(QStringLiteral("/tmp/3"));
        tokens.clear();
        QVERIFY(!tokens.hasPending());
    }
};

YOMIRA_TEST(NotebookConfirmationTokensTest)
#include "tst_NotebookConfirmationTokens.moc"
