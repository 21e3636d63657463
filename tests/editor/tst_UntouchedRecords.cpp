#include "EditorFixture.h"
#include "TestRegistry.h"

using namespace EditorFixture;

namespace {

const QString Next = QStringLiteral("MENU:DICT:下一条");

// Moves to record `number` of the open file (the first is shown on opening).
bool goTo(Harness &editor, int number)
{
    while (editor.window.counterText().section(QLatin1Char('/'), 0, 0).toInt() < number) {
        if (!editor.choose(Next))
            return false;
    }
    return true;
}

const QString StoredReadingTooLong = QStringLiteral("“读音”里原来保存的文字比这一栏允许的长（最多 255 个字）");

} // namespace

// A record the user only looks at stays as the file holds it, byte for byte, whatever the
// page makes of its texts; a record the user changes is written whole.
class UntouchedRecordsTest : public QObject
{
    Q_OBJECT

    Installation m_installation;

private Q_SLOTS:
    // Every way of leaving a record, from the record with the over-long reading (4) or from
    // the first.
    void leavingWithoutTypingChangesNoByte_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("answer"); // the file dialogs': "self", "other", "fresh"
        QTest::newRow("through every record") << 1
                                               << QStringList{Next, Next, Next, Next, Next, "MENU:DICT:上一条",
                                                              "MENU:DICT:最前", "MENU:DICT:最后"}
                                               << "" << "";
        QTest::newRow("search, found and not") << 1 << QStringList{"MENU:DICT:搜索", "MENU:DICT:搜索"} << "补" << "";
        QTest::newRow("preview and back") << 4 << QStringList{"TOOLBAR:预览", "TOOLBAR:编辑", Next} << "" << "";
        QTest::newRow("close") << 4 << QStringList{"MENU:FILE:关闭"} << "" << "";
        QTest::newRow("exit") << 4 << QStringList{"MENU:FILE:退出"} << "" << "";
        QTest::newRow("open another") << 4 << QStringList{"MENU:FILE:打开"} << "" << "other";
        QTest::newRow("new") << 4 << QStringList{"MENU:FILE:新建"} << "" << "fresh";
        QTest::newRow("save as onto itself") << 4 << QStringList{"MENU:FILE:另存为"} << "" << "self";
        QTest::newRow("save as elsewhere") << 4 << QStringList{"MENU:FILE:另存为", Next} << "" << "fresh";
    }
    void leavingWithoutTypingChangesNoByte()
    {
        QFETCH(int, from);
        QFETCH(QStringList, keys);
        QFETCH(QString, search);
        QFETCH(QString, answer);
        const QString path = handMadeDictionary(m_installation, QStringLiteral("by hand.YOMIRA"));
        QVERIFY(!path.isEmpty());
        const QString fresh = m_installation.file(QStringLiteral("fresh.YOMIRA"));
        QFile::remove(fresh);
        const QByteArray before = DictionaryFixture::fileHash(path);
        Harness editor(m_installation);
        editor.window.show();
        editor.page.likeTheBrowser = true;
        QVERIFY(editor.open(path));
        QVERIFY(goTo(editor, from));
        editor.page.fields.search() = search; // the search text is no part of the record
        if (answer == QLatin1String("self"))
            editor.dialogs.answer = path;
        else if (answer == QLatin1String("other"))
            editor.dialogs.answer = twoRecordDictionary(m_installation, QStringLiteral("other.YOMIRA"));
        else
            editor.dialogs.answer = fresh;

        for (const QString &key : std::as_const(keys))
            QVERIFY(editor.choose(key));
        QVERIFY2(!editor.shown(EditorWindow::Panel::Error), qPrintable(editor.errorReason()));
        QVERIFY(DictionaryFixture::fileHash(path) == before);
        if (answer == QLatin1String("fresh") && keys.first().endsWith(QStringLiteral("另存为"))) {
            // The copy holds the records as the file held them.
            QCOMPARE(editor.editor.context().docPath, fresh);
            QCOMPARE(stored(fresh), stored(path));
        }
    }

    // A record the user changed is written whole, as the page shows it; one changed and
    // changed back is not written at all.
    void changedRecordIsWritten()
    {
        const QString path = handMadeDictionary(m_installation, QStringLiteral("changed.YOMIRA"));
        const QList<EntryRecord> before = stored(path);
        Harness editor(m_installation);
        editor.page.likeTheBrowser = true;
        QVERIFY(editor.open(path));
        editor.page.field(4) = QStringLiteral("[1]名词");
        QVERIFY(editor.choose(Next));
        editor.page.field(9) = QStringLiteral("typed");
        editor.page.field(9) = QStringLiteral("补\n充"); // as the page gave it back
        QVERIFY(editor.choose(Next));

        const QList<EntryRecord> after = stored(path);
        QCOMPARE(after.at(0).cixing, QStringLiteral("[1]名词"));
        QCOMPARE(after.at(0).jiaming, QStringLiteral("aa"));
        QCOMPARE(after.at(0).jieshi, QStringLiteral("[1.1]一\n[1.2]二"));
        QCOMPARE(after.at(1), before.at(1));
    }

    // A stored text longer than its field allows holds back only a change of its record,
    // and the message says that the text was there before.
    void overLongStoredTextHoldsBackOnlyAChange()
    {
        const QString path = handMadeDictionary(m_installation, QStringLiteral("long.YOMIRA"));
        const QByteArray before = DictionaryFixture::fileHash(path);
        Harness editor(m_installation);
        editor.window.show();
        editor.page.likeTheBrowser = true;
        QVERIFY(editor.open(path));
        QVERIFY(goTo(editor, 4));
        QCOMPARE(editor.page.field(1).size(), 65537);
        editor.page.field(5) = QStringLiteral("[1.1]改");

        QVERIFY(editor.choose(Next));
        QVERIFY(editor.shown(EditorWindow::Panel::Error));
        QVERIFY2(editor.errorReason().contains(StoredReadingTooLong), qPrintable(editor.errorReason()));
        QCOMPARE(editor.window.counterText(), QStringLiteral("4/5"));
        QVERIFY(DictionaryFixture::fileHash(path) == before);

        // The change taken back, the record is left as it is.
        QVERIFY(editor.answer(EditorWindow::Panel::Error, 0));
        editor.page.field(5) = QStringLiteral("[1.1]长");
        QVERIFY(editor.choose(Next));
        QVERIFY2(!editor.shown(EditorWindow::Panel::Error), qPrintable(editor.errorReason()));
        QCOMPARE(editor.window.counterText(), QStringLiteral("5/5"));
        QVERIFY(DictionaryFixture::fileHash(path) == before);
    }
};

YOMIRA_TEST(UntouchedRecordsTest)
#include "tst_UntouchedRecords.moc"
