#include "CjkMessageBox.h"
#include "Database.h"
#include "FailureReasons.h"
#include "FifoWatch.h"
#include "ManagerFixture.h"
#include "ManagerTexts.h"
#include "TestRegistry.h"
#include "dictfile/DictionaryMerge.h"

#include <QTest>
#include <sys/stat.h>

using namespace ManagerFixture;
using Button = ManagerWindow::Button;
using Panel = ManagerView::Panel;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The line of the only box shown that says why.
QString reasonShown(const Harness &manager)
{
    return manager.boxes.shown.size() == 1 ? manager.boxes.shown.first().text.section(QLatin1Char('\n'), 1)
                                           : QStringLiteral("%1 boxes").arg(manager.boxes.shown.size());
}

} // namespace

// Files from outside that the merge would not take, and export targets that are no plain
// file of their own.
class ManagerStrangeFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The import refuses what the merge would leave out, with the merge's reason.
    void importRefusesWhatTheMergeLeavesOut_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("hanri");
        QTest::addColumn<QString>("spoil"); // a statement run on the file
        QTest::addColumn<QString>("reason");
        QTest::newRow("hanri 7") << "UTF-8" << "ji" << 7 << QString() << "有 1 条记录分不出是日汉词条还是汉日词条";
        QTest::newRow("300-character reading") << "UTF-8" << QString(300, QChar(u'か')) << 0 << QString()
                                               << "有 1 条记录的读音超过 255 个字";
        QTest::newRow("UTF-16") << "UTF-16le"
                                << "ji" << 0 << QString() << "UTF-16le";
        QTest::newRow("not UTF-8") << "UTF-8" << "いぬ" << 0 << "UPDATE zhubiao SET jieshi = CAST(X'5BFF726E30575B5D' AS TEXT)"
                                   << "读音为“いぬ”的记录的释义不是 UTF-8 编码的文字";
    }
    void importRefusesWhatTheMergeLeavesOut()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, reading);
        QFETCH(int, hanri);
        QFETCH(QString, spoil);
        QFETCH(QString, reason);
        Installation installation;
        const QString outside = installation.path(QStringLiteral("out/strange.yomira"));
        QVERIFY(DictionaryFixture::makeUncheckedDictionary(outside, encoding,
                                                           DictionaryFixture::entry(reading, QStringLiteral("字")), hanri));
        if (!spoil.isEmpty())
            QVERIFY(DictionaryFixture::alter(outside, spoil));
        Harness manager(installation);
        manager.dialogs.answer = outside;
        manager.click(Button::Import);
        QVERIFY2(reasonShown(manager).contains(reason), qPrintable(reasonShown(manager)));
        QVERIFY(reasonShown(manager).contains(QStringLiteral("没有导入")));
        QVERIFY(!QFileInfo::exists(installation.dict() + QStringLiteral("strange.yomira")));
        QCOMPARE(manager.window().names(), QStringList());

        // The merge leaves the file out for the same reason.
        QVERIFY(QFile::copy(outside, installation.dict() + QStringLiteral("strange.yomira")));
        const MergeOutcome merged = MergeUserDictionaries(MergeFolders::fromInstallRoot(installation.root()),
                                                          DictionaryFixture::password());
        QCOMPARE(merged.leftOut.size(), 1);
        QVERIFY2(reasonShown(manager).contains(merged.leftOut.first().reason), qPrintable(merged.leftOut.first().reason));
    }

    // A choice for import that is no file is refused with what it is, before anything opens
    // it (a pipe would wait for a writer).
    void importChoicesThatAreNoFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pipe") << "pipe.yomira" << "设备、管道或其他特殊文件";
        QTest::newRow("device") << "/dev/null" << "设备、管道或其他特殊文件";
        QTest::newRow("folder") << "folder" << "文件夹";
        QTest::newRow("folder named like a dictionary") << "folder.yomira" << "文件夹";
    }
    void importChoicesThatAreNoFile()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, reason);
        Installation installation;
        QVERIFY(installation.make(QStringLiteral("dict/a.yomira=A")));
        const QString path = chosen.startsWith(QLatin1Char('/')) ? chosen : installation.path(QStringLiteral("out/") + chosen);
        if (chosen.startsWith(QLatin1String("pipe")))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (chosen.startsWith(QLatin1String("folder")))
            QVERIFY(QDir().mkpath(path));
        Harness manager(installation);
        manager.dialogs.answer = path;
        manager.click(Button::Import);
        QVERIFY(!manager.shown(Panel::ImportOverwrite));
        QCOMPARE(manager.boxes.shown.size(), 1);
        QVERIFY(manager.boxes.shown.first().text.startsWith(QLatin1String("ERROR!#1\n")));
        QVERIFY2(reasonShown(manager).contains(reason), qPrintable(reasonShown(manager)));
        if (chosen.startsWith(QLatin1String("pipe")))
            QVERIFY(QFile::remove(path));
        QCOMPARE(installation.files(), QStringList{QStringLiteral("dict/a.yomira=A")});
        QCOMPARE(manager.window().names(), QStringList{QStringLiteral("a.yomira")});
    }

    // A dictionary file with a FIFO at its journal's name is not waited on: the import says
    // which file is in the way and takes nothing.
    void importOfADictionaryWithAFifoAtItsJournal()
    {
        Installation installation;
        QVERIFY(installation.make(QStringLiteral("dict/a.yomira=A")));
        QVERIFY(installation.make(QStringLiteral("out/b.yomira=B")));
        const QString path = installation.path(QStringLiteral("out/b.yomira"));
        const QString journal = QFileInfo(path).canonicalFilePath() + QStringLiteral("-journal");
        QVERIFY(FifoWatch::putFifoAt(journal));

        FifoWatch watch(journal);
        Harness manager(installation);
        manager.dialogs.answer = path;
        manager.click(Button::Import);
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the import waited on the FIFO");
        QVERIFY(!manager.shown(Panel::ImportOverwrite));
        QCOMPARE(reasonShown(manager), QStringLiteral("系统报告的原因：%1 不是普通文件").arg(journal));
        QVERIFY(QFile::remove(journal));
        QCOMPARE(installation.files(),
                 (QStringList{QStringLiteral("dict/a.yomira=A"), QStringLiteral("out/b.yomira=B")}));
    }

    // A dictionary file left by a writer cut off in the middle of a write (its journal beside
    // it) cannot be read before the journal is played back, which the import, reading only,
    // may not do: it says so in words a user can act on, and takes nothing.
    void importOfADictionaryLeftMidWrite()
    {
        Installation installation;
        QVERIFY(installation.make(QStringLiteral("dict/a.yomira=A")));
        QVERIFY(installation.make(QStringLiteral("out/b.yomira=B")));
        const QString source = installation.path(QStringLiteral("out/b.yomira"));
        const QString cut = installation.path(QStringLiteral("out/c.yomira"));
        {
            Database writer;
            QVERIFY(writer.open(source));
            QVERIFY(writer.execute("CREATE TABLE pad(v)"));
            for (int row = 0; row < 400; ++row)
                QVERIFY(writer.execute("INSERT INTO pad VALUES (?)", {QString(500, QLatin1Char('x'))}));
            // The small cache spills the changed pages into the file before any commit: a copy
            // taken now is a file caught in the middle of a write, with its journal.
            QVERIFY(writer.execute("PRAGMA cache_size = 5") && writer.execute("BEGIN"));
            QVERIFY(writer.execute("UPDATE pad SET v = ?", {QString(500, QLatin1Char('y'))}));
            QVERIFY(QFile::copy(source, cut) && QFile::copy(source + "-journal", cut + "-journal"));
            QVERIFY(writer.rollback());
        }

        Harness manager(installation);
        manager.dialogs.answer = cut;
        manager.click(Button::Import);
        QVERIFY(!manager.shown(Panel::ImportOverwrite));
        QCOMPARE(reasonShown(manager), FailureReasons::writeCutOff());
        QVERIFY(!QFile::exists(installation.path(QStringLiteral("dict/c.yomira"))));
    }

    // Exporting onto a symbolic link, or importing a file whose name in the dictionary folder
    // is a link (an installation unpacked from an archive may hold one), follows nothing: the
    // file it leads to keeps its content and its modes; the link's name gets the copy.
    void copyOntoALink_data()
    {
        QTest::addColumn<bool>("import");
        QTest::newRow("export") << false;
        QTest::newRow("import") << true;
    }

    void copyOntoALink()
    {
        QFETCH(bool, import);
        Installation installation;
        QVERIFY(installation.make(QStringLiteral("dict/a.yomira=A")));
        QVERIFY(installation.make(QStringLiteral("out/private.yomira=P ro")));
        QVERIFY(installation.make(QStringLiteral("out/n.yomira=N")));
        const QString target = installation.path(QStringLiteral("out/private.yomira"));
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
        const QString link = installation.path(import ? QStringLiteral("dict/n.yomira") : QStringLiteral("out/link.yomira"));
        QVERIFY(QFile::link(target, link));
        Harness manager(installation);
        if (import) {
            manager.dialogs.answer = installation.path(QStringLiteral("out/n.yomira"));
            manager.click(Button::Import);
            QVERIFY(manager.shown(Panel::ImportOverwrite));
            manager.answer(Panel::ImportOverwrite, true);
        } else {
            QVERIFY(manager.select(QStringLiteral("a.yomira")));
            manager.dialogs.answer = link;
            manager.click(Button::Export);
            QVERIFY(manager.shown(Panel::ExportOverwrite));
            manager.answer(Panel::ExportOverwrite, true);
        }

        QCOMPARE(modeOf(target), mode_t(0400));
        QCOMPARE(Installation::content(target), QStringLiteral("P ro"));
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(Installation::content(link), import ? QStringLiteral("N") : QStringLiteral("A"));
        QCOMPARE(manager.boxTexts(), QStringList());
    }

    // Export targets that cannot take the copy, each with its reason in words for the user.
    void exportTargetsThatCannotBe_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("notSaid");
        QTest::newRow("pipe") << "pipe" << "特殊文件" << "文件夹";
        QTest::newRow("device") << "/dev/null" << "特殊文件" << "文件夹";
        QTest::newRow("folder") << "folder" << "文件夹" << "特殊文件";
        QTest::newRow("247 characters") << QString(247, QLatin1Char('n')) << "文件名太长" << "name";
    }
    void exportTargetsThatCannotBe()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QFETCH(QString, notSaid);
        Installation installation;
        QVERIFY(installation.make(QStringLiteral("dict/a.yomira=A")));
        QString path = target.startsWith(QLatin1Char('/')) ? target : installation.path(QStringLiteral("out/") + target);
        if (target == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (target == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        Harness manager(installation);
        QVERIFY(manager.select(QStringLiteral("a.yomira")));
        manager.dialogs.answer = path;
        manager.click(Button::Export);
        QVERIFY(!manager.shown(Panel::ExportOverwrite));
        const QString said = reasonShown(manager);
        QVERIFY2(said.contains(reason) && !said.contains(notSaid, Qt::CaseInsensitive), qPrintable(said));
        if (target == QLatin1String("pipe"))
            QVERIFY(QFile::remove(path)); // nothing reads it to list it
        QCOMPARE(installation.files(), QStringList{QStringLiteral("dict/a.yomira=A")});
    }

    // A name of the dictionary folder that is a link to a FIFO (an archive may hold one) is
    // listed, as the merge names it when it leaves it out: an export of it says what it is,
    // not that it has gone, and never waits on it; a delete removes the link, and only it.
    void linkToAFifoInTheDictionaryFolder()
    {
        Installation installation;
        QVERIFY(installation.make(QStringLiteral("dict/a.yomira=A")));
        const QString fifo = installation.path(QStringLiteral("out/pipe"));
        QVERIFY(QDir().mkpath(QFileInfo(fifo).absolutePath()));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString link = installation.dict() + QStringLiteral("p.yomira");
        QVERIFY(QFile::link(fifo, link));
        Harness manager(installation);
        QCOMPARE(manager.window().names(), (QStringList{QStringLiteral("a.yomira"), QStringLiteral("p.yomira")}));

        QVERIFY(manager.select(QStringLiteral("p.yomira")));
        const QString copy = installation.path(QStringLiteral("out/p-copy.yomira"));
        manager.dialogs.answer = copy;
        FifoWatch watch(fifo);
        manager.click(Button::Export);
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the export waited on the FIFO");
        QVERIFY2(reasonShown(manager).endsWith(QStringLiteral("不是普通文件")), qPrintable(reasonShown(manager)));
        QVERIFY(!QFileInfo::exists(copy));

        manager.boxes.shown.clear();
        QVERIFY(manager.select(QStringLiteral("p.yomira")));
        manager.click(Button::Delete);
        manager.answer(Panel::Delete, true);
        QCOMPARE(manager.boxTexts(), QStringList());
        QVERIFY(!QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        QCOMPARE(manager.window().names(), QStringList{QStringLiteral("a.yomira")});
        QVERIFY(QFile::remove(fifo));
    }

    // The boxes are wide enough for their title beside a caption's buttons.
    void errorBoxKeepsItsTitleWhole()
    {
        const QString title = QString::fromUtf8(ManagerTexts::Title);
        std::unique_ptr<QMessageBox> box(NewCjkMessageBox(QMessageBox::NoIcon, title, QStringLiteral("ERROR!#1\n短"),
                                                          QMessageBox::Ok, nullptr));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get(), EventWaits::BoundMs));
        QVERIFY2(box->width() >= QFontMetrics(box->font()).horizontalAdvance(title) + 4 * QFontMetrics(box->font()).height(),
                 qPrintable(QString::number(box->width())));
    }
};

YOMIRA_TEST(ManagerStrangeFilesTest)
#include "tst_ManagerStrangeFiles.moc"
