#include "dictfile/DictionaryFile.h"
#include "TestRegistry.h"
#include "DictionaryFixture.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

using namespace DictionaryFixture;

// Save As: a whole copy of the open dictionary file, consistent whatever else writes to it.
class DictionaryFileCopyTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static QString integrity(const QString &path)
    {
        Database db;
        if (!db.open(path, Database::OpenMode::ReadOnly))
            return db.lastError();
        return db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    }

    QStringList leftovers(const QString &name) const
    {
        return QDir(m_dir.path()).entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    }

private Q_SLOTS:
    void copyHoldsWhatWasCommitted()
    {
        const QString path = m_dir.filePath(QStringLiteral("source.yomira"));
        QVERIFY(makeDictionary(path, {entry(QStringLiteral("a"), QStringLiteral("亜")),
                                      entry(QStringLiteral("c"), QStringLiteral("字")),
                                      entry(QStringLiteral("b"), QStringLiteral("火"))}));
        DictionaryFile file;
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor, DictionaryFile::Writing::Required));
        QVERIFY(file.records().SetAbsolutePosition(1)); // "b", the file's third row
        EntryRecord page;
        page.jiaming = QStringLiteral("written");
        QVERIFY(file.WriteEntryPage(page));
        const qint64 writtenRow = file.records().RowId();

        // Another program is in the middle of a write to the same file.
        Database other;
        QVERIFY(other.open(path));
        QVERIFY(other.beginTransaction());
        QVERIFY(other.execute(QStringLiteral("INSERT INTO zhubiao (jiaming) VALUES ('uncommitted')")));
        QVERIFY(other.execute(QStringLiteral("UPDATE zhubiao SET hanzi = 'changed'")));

        const QString target = m_dir.filePath(QStringLiteral("copy.yomira"));
        QVERIFY2(file.CopyTo(target), qPrintable(file.lastError()));
        QVERIFY(other.commit());

        QCOMPARE(integrity(target), QStringLiteral("ok"));
        QCOMPARE(rowCount(target), 3);
        QCOMPARE(rowCount(path), 4);
        QVERIFY(leftovers(QStringLiteral("copy.yomira")).isEmpty());

        // The copy is a dictionary of this installation, writable, with the same row ids.
        DictionaryFile copy;
        QVERIFY2(copy.Open(target, password(), DictionaryFile::Order::Editor, DictionaryFile::Writing::Required),
                 qPrintable(copy.lastError()));
        const int position = copy.records().PositionOfRowId(writtenRow);
        QVERIFY(position >= 0);
        QCOMPARE(copy.EntryAt(position).jiaming, QStringLiteral("written"));
        for (int i = 0; i < copy.records().RecordCount(); ++i)
            QVERIFY(copy.EntryAt(i).hanzi != QStringLiteral("changed"));
    }

    // Copies taken while another connection commits batches of five rows hold whole batches.
    void copiesWhileAnotherConnectionWrites()
    {
        const QString path = m_dir.filePath(QStringLiteral("busy.yomira"));
        QVERIFY(makeDictionary(path, 50, QStringLiteral("entry")));
        DictionaryFile file;
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor));

        // Another program that writes again and again, with a breath between its writes as
        // any program has (one that never pauses would keep every reader out).
        std::atomic<bool> stop{false};
        std::atomic<int> batches{0};
        std::thread writer([&] {
            Database db;
            if (!db.open(path))
                return;
            while (!stop) {
                if (db.beginTransaction()) {
                    bool written = true;
                    for (int i = 0; i < 5 && written; ++i)
                        written = db.execute(QStringLiteral("INSERT INTO zhubiao (jiaming, jieshi) VALUES (?, ?)"),
                                             {QStringLiteral("w"), QString(2000, QLatin1Char('x'))});
                    if (written && db.commit())
                        ++batches;
                    else
                        db.rollback();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        const auto joinWriter = qScopeGuard([&] {
            stop = true;
            writer.join();
        });
        for (int i = 0; i < 8; ++i) {
            const QString target = m_dir.filePath(QStringLiteral("busy-copy-%1.yomira").arg(i));
            QVERIFY2(file.CopyTo(target), qPrintable(file.lastError()));
            QCOMPARE(integrity(target), QStringLiteral("ok"));
            const int rows = rowCount(target);
            QVERIFY(rows >= 50);
            QCOMPARE((rows - 50) % 5, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        QVERIFY(batches > 0);
    }

    void neverOntoItself_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::newRow("its own path") << "";
        QTest::newRow("another spelling") << "dotted";
        QTest::newRow("symbolic link") << "symlink";
        QTest::newRow("hard link") << "hardlink";
    }

    void neverOntoItself()
    {
        QFETCH(QString, alias);
        const QString name = QStringLiteral("self-%1.yomira").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString path = m_dir.filePath(name);
        QVERIFY(makeDictionary(path, 4, QStringLiteral("entry")));
        QString target = path;
        if (alias == QLatin1String("dotted")) {
            target = m_dir.path() + QStringLiteral("/./") + name;
        } else if (alias == QLatin1String("symlink")) {
            target = path + QStringLiteral(".link");
            QVERIFY(QFile::link(path, target));
        } else if (alias == QLatin1String("hardlink")) {
            target = path + QStringLiteral(".hard");
            QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()), 0);
        }
        DictionaryFile file;
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor));
        const QByteArray before = fileHash(path);
        QVERIFY(!file.CopyTo(target));
        QVERIFY(!file.lastError().isEmpty());
        QCOMPARE(fileHash(path), before);
        QCOMPARE(file.records().RecordCount(), 4);
        QVERIFY(file.AddEmptyRecord()); // still open and usable
        QCOMPARE(rowCount(path), 5);
    }

    void failedCopyLeavesTheTarget()
    {
        const QString path = m_dir.filePath(QStringLiteral("fail.yomira"));
        QVERIFY(makeDictionary(path, 2, QStringLiteral("entry")));
        DictionaryFile file;
        QVERIFY(!file.CopyTo(m_dir.filePath(QStringLiteral("nothing-open.yomira"))));
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor));

        QVERIFY(!file.CopyTo(m_dir.filePath(QStringLiteral("no-such-folder/copy.yomira"))));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no-such-folder"))));
        const QString folder = m_dir.filePath(QStringLiteral("a-folder.yomira"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!file.CopyTo(folder));
        QVERIFY(QFileInfo(folder).isDir());

        // An existing file is replaced whole.
        const QString existing = m_dir.filePath(QStringLiteral("existing.yomira"));
        QVERIFY(makeDictionary(existing, 9, QStringLiteral("old")));
        QVERIFY2(file.CopyTo(existing), qPrintable(file.lastError()));
        QCOMPARE(rowCount(existing), 2);
        QVERIFY(leftovers(QStringLiteral("existing.yomira")).isEmpty());
    }
};

YOMIRA_TEST(DictionaryFileCopyTest)
#include "tst_DictionaryFileCopy.moc"
