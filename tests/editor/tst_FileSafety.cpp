#include "EditorFixture.h"
#include "TestRegistry.h"

#include <QLabel>
#include <QProcess>

using namespace EditorFixture;

namespace {

const QString OpenElsewhere = QStringLiteral("这个词库文件已经在另一个编辑器窗口中打开。");

// A small file system of its own, for a disk that fills up; unmounted when it goes. Mounting
// needs the rights to; isMounted() says whether it worked.
class SmallDisk
{
public:
    explicit SmallDisk(const QString &folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                                QStringLiteral("-o"), QStringLiteral("size=64k"),
                                                                QStringLiteral("tmpfs"), folder})
            == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    bool isMounted() const { return m_mounted; }
    // Writes into a file until the disk is full.
    bool fill() const
    {
        QFile filler(m_folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'x');
        for (int i = 0; i < 1000; ++i)
            if (filler.write(block) != block.size() || !filler.flush())
                return true;
        return false;
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace

// A dictionary file that others hold, that goes away or fills up while the editor has it,
// and texts the file does not take.
class FileSafetyTest : public QObject
{
    Q_OBJECT

    Installation m_installation;

private Q_SLOTS:
    // A second editor window asked to open a file the first holds says so and stays as it
    // was; once the first lets go, the file opens.
    void oneEditorAtATime()
    {
        const QString shared = twoRecordDictionary(m_installation, QStringLiteral("shared.YOMIRA"));
        const QString own = twoRecordDictionary(m_installation, QStringLiteral("own.YOMIRA"));
        Harness first(m_installation);
        Harness second(m_installation);
        QVERIFY(first.open(shared));
        QVERIFY(second.open(own));
        second.page.field(2) = QStringLiteral("typed in the second");

        second.dialogs.answer = shared;
        QVERIFY(second.choose(QStringLiteral("MENU:FILE:打开")));
        QVERIFY(second.shown(EditorWindow::Panel::Error));
        QCOMPARE(second.errorReason(), OpenElsewhere);
        QCOMPARE(second.editor.context().docPath, own);
        QVERIFY(second.editor.document()->isFile(own));
        QCOMPARE(second.window.statusPath(), own);

        // Nor does the file named on the command line open a second time.
        Harness third(m_installation);
        third.editor.openCommandLine(shared);
        QVERIFY(third.settle());
        QVERIFY(!third.editor.document());
        QCOMPARE(third.errorReason(), OpenElsewhere);

        // Nor is the file replaced under the editor that holds it.
        const QByteArray held = DictionaryFixture::fileHash(shared);
        QVERIFY(second.answer(EditorWindow::Panel::Error, 0));
        for (const char *command : {"MENU:FILE:另存为", "MENU:FILE:新建"}) {
            second.dialogs.answer = shared;
            QVERIFY(second.choose(QString::fromUtf8(command)));
            QVERIFY(second.answer(EditorWindow::Panel::Overwrite, 0));
            QCOMPARE(second.errorReason(), OpenElsewhere);
            QVERIFY(second.answer(EditorWindow::Panel::Error, 0));
            QCOMPARE(DictionaryFixture::fileHash(shared), held);
            QVERIFY(second.editor.document()->isFile(own));
        }

        first.page.field(2) = QStringLiteral("1");
        QVERIFY(first.choose(QStringLiteral("MENU:FILE:关闭")));
        second.dialogs.answer = shared;
        QVERIFY(second.choose(QStringLiteral("MENU:FILE:打开")));
        QVERIFY(!second.shown(EditorWindow::Panel::Error));
        QVERIFY(second.editor.document()->isFile(shared));
        QCOMPARE(stored(own).first().yindiao, QStringLiteral("typed in the second"));
        QCOMPARE(second.page.field(2), QStringLiteral("1"));
    }

    // The file (or its folder) goes while it is open: the editor says so, and Save As still
    // keeps everything, the typing included.
    void fileGoneWhileOpen_data()
    {
        QTest::addColumn<bool>("folderToo");
        QTest::newRow("file deleted") << false;
        QTest::newRow("folder removed") << true;
    }
    void fileGoneWhileOpen()
    {
        QFETCH(bool, folderToo);
        const QString folder = m_installation.file(QStringLiteral("gone-%1/").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("gone.YOMIRA");
        QVERIFY(QFile::copy(twoRecordDictionary(m_installation, QStringLiteral("gone-source.YOMIRA")), path));
        Harness editor(m_installation);
        QVERIFY(editor.open(path));
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条")));
        editor.page.field(3) = QStringLiteral("丙字");
        QVERIFY(folderToo ? QDir(folder).removeRecursively() : QFile::remove(path));

        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条")));
        QVERIFY(editor.shown(EditorWindow::Panel::Error));
        QVERIFY2(editor.errorReason().contains(QStringLiteral("已经不在")), qPrintable(editor.errorReason()));
        QVERIFY(!editor.errorReason().contains(QStringLiteral("不允许写入")));
        QCOMPARE(editor.page.field(3), QStringLiteral("丙字"));
        QVERIFY(editor.answer(EditorWindow::Panel::Error, 0));

        const QString saved = m_installation.file(QStringLiteral("saved-%1.YOMIRA").arg(folderToo));
        editor.dialogs.answer = saved;
        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:另存为")));
        QVERIFY2(!editor.shown(EditorWindow::Panel::Error), qPrintable(editor.errorReason()));
        QVERIFY(editor.editor.document()->isFile(saved));
        QCOMPARE(editor.window.statusPath(), saved);
        const QList<EntryRecord> records = stored(saved);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.first().jiaming, QStringLiteral("b"));
        QCOMPARE(records.last().hanzi, QStringLiteral("丙字"));
        QCOMPARE(editor.window.counterText(), QStringLiteral("2/2"));
        // And the copy takes writes as any file does.
        editor.page.field(2) = QStringLiteral("2");
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:上一条")));
        QVERIFY(!editor.shown(EditorWindow::Panel::Error));
        QCOMPARE(stored(saved).last().yindiao, QStringLiteral("2"));
    }

    // Texts longer than the file takes: every such field named by its label on the page of
    // the record's direction, with its limit, in one message; nothing written.
    void tooLongTexts_data()
    {
        QTest::addColumn<bool>("chineseToJapanese");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("Japanese to Chinese") << false
                                             << QStringList{QStringLiteral("“读音”最多 255 个字"),
                                                            QStringLiteral("“音调”最多 50 个字"),
                                                            QStringLiteral("“分类”最多 255 个字")};
        QTest::newRow("Chinese to Japanese") << true
                                             << QStringList{QStringLiteral("“拼音”最多 255 个字"),
                                                            QStringLiteral("“声调”最多 50 个字"),
                                                            QStringLiteral("“分类”最多 255 个字")};
    }
    void tooLongTexts()
    {
        QFETCH(bool, chineseToJapanese);
        QFETCH(QStringList, named);
        const QString path = m_installation.dictionary(
            QStringLiteral("long-%1.YOMIRA").arg(chineseToJapanese),
            {typed(QStringLiteral("b"), QStringLiteral("[1.1]乙"), chineseToJapanese),
             typed(QStringLiteral("c"), QStringLiteral("[1.1]丙"))});
        const QList<EntryRecord> before = stored(path);
        Harness editor(m_installation);
        QVERIFY(editor.open(path));
        const QString longReading = QString(300, QChar(u'か'));
        editor.page.field(1) = longReading;
        editor.page.field(2) = QString(51, QLatin1Char('1'));
        editor.page.field(5) = QString(5000, QChar(u'义')); // senses have no limit
        editor.page.field(8) = QString(256, QChar(u'类'));

        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条")));
        QVERIFY(editor.shown(EditorWindow::Panel::Error));
        const QString reason = editor.errorReason();
        for (const QString &field : named)
            QVERIFY2(reason.contains(field), qPrintable(reason));
        QVERIFY2(!reason.contains(QStringLiteral("汉字")) && !reason.contains(QStringLiteral("释义"))
                     && !reason.contains(QStringLiteral("CHECK")),
                 qPrintable(reason));
        QCOMPARE(stored(path), before);
        QCOMPARE(editor.page.field(1), longReading);
        QCOMPARE(editor.window.counterText(), QStringLiteral("1/2"));

        // At the limits the record is written.
        editor.page.field(1) = QString(255, QChar(u'か'));
        editor.page.field(2) = QString(50, QLatin1Char('1'));
        editor.page.field(8) = QString(255, QChar(u'类'));
        QVERIFY(editor.answer(EditorWindow::Panel::Error, 0));
        QVERIFY(editor.choose(QStringLiteral("MENU:DICT:下一条")));
        QVERIFY2(!editor.shown(EditorWindow::Panel::Error), qPrintable(editor.errorReason()));
        QCOMPARE(stored(path).first().jiamingB, QString(255, QChar(u'か')));
    }

    // New and Open start in the folder whose files the dictionary merges, made when missing.
    void dialogsStartInTheDictionaryFolder()
    {
        const QString dict = QDir::cleanPath(m_installation.root() + QStringLiteral("Shelvar/dict"));
        QDir(m_installation.root() + QStringLiteral("Shelvar")).removeRecursively();
        Harness editor(m_installation);
        editor.dialogs.answer = std::nullopt;
        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:新建")));
        QCOMPARE(editor.dialogs.places.size(), 1);
        QCOMPARE(editor.dialogs.places.last().folder, dict);
        QCOMPARE(editor.dialogs.places.last().title, QStringLiteral("新建词库"));
        QVERIFY(QFileInfo(dict).isDir());

        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:打开")));
        QCOMPARE(editor.dialogs.places.size(), 2);
        QCOMPARE(editor.dialogs.places.last().folder, dict);
    }

    // Save As onto a full disk says the disk is full.
    void saveAsOntoAFullDisk()
    {
        const QString folder = m_installation.file(QStringLiteral("small-disk"));
        SmallDisk disk(folder);
        if (!disk.isMounted())
            QSKIP("no small file system can be mounted here");
        QVERIFY(disk.fill());
        Harness editor(m_installation);
        const QString path = twoRecordDictionary(m_installation, QStringLiteral("to-full-disk.YOMIRA"));
        QVERIFY(editor.open(path));
        editor.dialogs.answer = folder + QStringLiteral("/copy.YOMIRA");
        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:另存为")));
        QVERIFY(editor.shown(EditorWindow::Panel::Error));
        QVERIFY2(editor.errorReason().contains(QStringLiteral("磁盘已满")), qPrintable(editor.errorReason()));
        QVERIFY(editor.editor.document()->isFile(path));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/copy.YOMIRA")));
    }

    // A count of many digits is shown whole in the counter's place.
    void counterShowsLargeCountsWhole()
    {
        Harness editor(m_installation);
        auto *counter = editor.window.findChild<QLabel *>(QStringLiteral("counter"));
        QVERIFY(counter);
        for (const auto &[value, count] : {std::pair{1, 2}, std::pair{181188, 267380}, std::pair{9999999, 9999999}}) {
            editor.window.showCounter(value, count);
            QCOMPARE(counter->text(), QStringLiteral("%1/%2").arg(value).arg(count));
            QVERIFY2(QFontMetrics(counter->font()).horizontalAdvance(counter->text()) <= counter->contentsRect().width(),
                     qPrintable(counter->text()));
        }
    }
};

YOMIRA_TEST(FileSafetyTest)
#include "tst_FileSafety.moc"
