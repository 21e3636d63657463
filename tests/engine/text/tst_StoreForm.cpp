/*
 * Checks the character-for-character swap between voiced katakana and the box-drawing characters
 * that stand for them in stored text. ToStoreForm and ToDisplayForm change their argument and
 * return it; StoreForm and DisplayForm are used for their result alone. Escaping of slashes in
 * link text is checked at the end.
 */
#include "text/StoreForm.h"
#include "TestRegistry.h"

#include <QTest>

class StoreFormTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void allPairsRoundTrip()
    {
        // The two strings pair up by position: the first kana, ヴ, is stored as ┌, the last, ボ, as
        // ╆.
        const QString display = QStringLiteral("ヴガギグゲゴザジズゼゾダヂヅデドパピプペポバビブベボ");
        const QString store = QStringLiteral("┌┍┎┏┐┑┒┓┬┭┮┯┰┱┲┳┼┽┾┿╀╁╂╄╅╆");
        QString text = display;
        QCOMPARE(ToStoreForm(text), store);
        QCOMPARE(text, store);
        QCOMPARE(ToDisplayForm(text), display);
        QCOMPARE(text, display);
        // U+2543 is skipped in the run of box characters, between ╂ and ╄, so it must pass through
        // both conversions unchanged.
        QVERIFY(!store.contains(QChar(0x2543)));
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("store");
        QTest::newRow("word") << QStringLiteral("ガラス") << QStringLiteral("┍ラス");
        QTest::newRow("mixed text") << QStringLiteral("[1.1]テレビを見る")
                                    << QStringLiteral("[1.1]テレ╂を見る");
        QTest::newRow("empty") << QString() << QString();
    }
    void conversions()
    {
        QFETCH(QString, display);
        QFETCH(QString, store);
        QCOMPARE(StoreForm(display), store);
        QCOMPARE(DisplayForm(store), display);
    }

    void charactersOutsideTheTableStay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("hiragana") << QStringLiteral("がぎぐ");
        QTest::newRow("half-width katakana") << QStringLiteral("ｶﾞｶﾞ");
        // Two characters that look like ガ; they are not composed first, so neither is converted.
        QTest::newRow("combining voiced mark") << QStringLiteral("カ\u3099");
        QTest::newRow("wa-row voiced") << QStringLiteral("ヷヸヹヺ");
        QTest::newRow("unused box character") << QStringLiteral("╃");
    }
    void charactersOutsideTheTableStay()
    {
        QFETCH(QString, text);
        QCOMPARE(StoreForm(text), text);
        QCOMPARE(DisplayForm(text), text);
    }

    void storeCharacterInDisplayTextBecomesKatakana()
    {
        // DisplayForm cannot tell a box character typed as such from one that stands for a kana.
        QCOMPARE(DisplayForm(QStringLiteral("┌")), QStringLiteral("ヴ"));
    }

    void linkEscaping()
    {
        QCOMPARE(EscapeLinkText(QStringLiteral("a/b\\c")), QStringLiteral("a┈b┊c"));
        QCOMPARE(UnescapeLinkText(QStringLiteral("a┈b┊c")), QStringLiteral("a/b\\c"));
    }
};

YOMIRA_TEST(StoreFormTest)
#include "tst_StoreForm.moc"
