#include "text/CharacterForms.h"
#include "TestRegistry.h"
#include "text/TextFiles.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString InstalledSys = QStringLiteral(YOMIRA_INSTALL_DIR "/sys/");

CharacterTables tables(const char *chinese, const char *japanese)
{
    return {QString::fromUtf8(chinese), QString::fromUtf8(japanese)};
}

} // namespace

class CharacterFormsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void conversions_data()
    {
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("japanese");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("toJapanese");
        QTest::addColumn<QString>("toChinese");
        QTest::newRow("pairs") << "发图" << "発図" << "发图书" << "発図书" << "发图书";
        QTest::newRow("no table character") << "发图" << "発図" << "abc" << "abc" << "abc";
        QTest::newRow("empty text") << "发图" << "発図" << "" << "" << "";
        // 图 has no counterpart in the shorter target table: it is deleted.
        QTest::newRow("shorter target") << "发图" << "発" << "发图书" << "発书" << "发书";
        // 发 becomes 発 by the first pair and X by the later pair 発→X; back, X becomes 発 by
        // the second pair only, since the pair 発→发 came before it.
        QTest::newRow("chained") << "发発" << "発X" << "发" << "X" << "発";
        QTest::newRow("empty tables") << "" << "" << "发图" << "发图" << "发图";
    }
    void conversions()
    {
        QFETCH(QString, chinese);
        QFETCH(QString, japanese);
        QFETCH(QString, input);
        QFETCH(QString, toJapanese);
        QFETCH(QString, toChinese);
        const CharacterTables t{chinese, japanese};
        QString text = input;
        QCOMPARE(CtoJ(text, t), toJapanese);
        QCOMPARE(text, toJapanese);
        QCOMPARE(JtoC(text, t), toChinese);
    }

    void shippedTablesAreOneToOne()
    {
        const CharacterTables t = CharacterTables::readTemplates(InstalledSys);
        QVERIFY2(t.chinese.size() >= 2000, qPrintable(QString::number(t.chinese.size())));
        QCOMPARE(t.chinese.size(), t.japanese.size());
        for (const QString *table : {&t.chinese, &t.japanese}) {
            QSet<QChar> seen;
            for (QChar c : *table) {
                QVERIFY2(!c.isSurrogate() && c.script() == QChar::Script_Han, qPrintable(QString(c)));
                QVERIFY2(!seen.contains(c), qPrintable(QStringLiteral("repeated ") + c));
                seen.insert(c);
            }
        }
        // No character is both a source and a target, so pair-after-pair replacement equals
        // one pass over a map, in both directions.
        const QSet<QChar> chinese(t.chinese.begin(), t.chinese.end());
        for (QChar c : t.japanese)
            QVERIFY2(!chinese.contains(c), qPrintable(QString(c)));
    }

    void shippedTablesConvertSampleText()
    {
        const CharacterTables t = CharacterTables::readTemplates(InstalledSys);
        QString text = QStringLiteral("发图书馆学习东京国际会议");
        QCOMPARE(CtoJ(text, t), QStringLiteral("発図書館学習東京国際会議"));
        QCOMPARE(JtoC(text, t), QStringLiteral("发图书馆学习东京国际会议"));
        // Characters with a meaning of their own in Japanese are left alone.
        QString desk = QStringLiteral("机");
        QCOMPARE(CtoJ(desk, t), QStringLiteral("机"));
    }

    void unreadableTables()
    {
        QTemporaryDir empty;
        QString text = QStringLiteral("发图");
        QCOMPARE(CtoJ(text, CharacterTables::readTemplates(empty.path())), QStringLiteral("发图"));
        QString error;
        QVERIFY(!CharacterTables::readStrict(empty.path(), &error));
        QVERIFY(error.contains(QLatin1String("413.sys")));
        QVERIFY(CharacterTables::readStrict(InstalledSys, &error));
    }
};

YOMIRA_TEST(CharacterFormsTest)
#include "tst_CharacterForms.moc"
