/*
 * Drives DictionaryFile against real SQLite files and checks what its calls leave behind. A
 * typical test builds a dictionary with the fixture, opens it with the installation's password,
 * works on the current record and compares fields, nulls and row counts; several do so again after
 * reopening, which tests the file and not just the loaded rows. One group spoils a file first and
 * expects Open to refuse it without changing a byte. The last test looks at the files the build
 * puts in place. The dictionaries share one temporary folder, so a new test must pick an unused
 * file name.
 */
#include "dictfile/DictionaryFile.h"
#include "TestRegistry.h"
#include "DictionaryFixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace DictionaryFixture;

class DictionaryFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives the path of the new dictionary, or an empty string when the fixture could not make it.
    // Callers pass the result straight on without a check of their own.
    QString fresh(const QString &name, const QList<EntryRecord> &entries)
    {
        const QString path = m_dir.filePath(name);
        return makeDictionary(path, entries) ? path : QString();
    }

private Q_SLOTS:
    // QtTest runs this first and skips the test functions if it fails, so a missing template or
    // password shows up here once instead of as a failure in each test.
    void initTestCase()
    {
        QVERIFY2(QFileInfo::exists(templatePath()), "the build makes the template");
        QVERIFY(!password().isEmpty());
    }

    void installationPassword_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("expected"); // empty: no password, with a message
        QTest::newRow("plain") << QByteArray("[Dictionary]\nDictPassword=abc123\n") << "abc123";
        // A comma is a list separator to an INI reader such as QSettings, so a password holding
        // one could come back split or empty. It has to arrive whole.
        QTest::newRow("with a comma") << QByteArray("[Dictionary]\nDictPassword=ab,cd\n") << "ab,cd";
        QTest::newRow("no key") << QByteArray("[Dictionary]\nOther=1\n") << "";
        QTest::newRow("no file") << QByteArray() << "";
    }

    void installationPassword()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, expected);
        QTemporaryDir root;
        // A null array, as in the "no file" row, means that no yomira.ini is made at all. That is
        // why the test is isNull and not isEmpty.
        if (!ini.isNull()) {
            // The file closes at the end of this block, so the text is written out before
            // DictPassword reads it.
            QFile f(root.filePath(QStringLiteral("yomira.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
        QString error;
        const std::optional<QString> password = InstallSettings::DictPassword(root.path(), &error);
        QCOMPARE(password.value_or(QString()), expected);
        // There is a message exactly when there is no password: for "plain" both sides are true,
        // for "no key" both are false.
        QCOMPARE(error.isEmpty(), !expected.isEmpty());
        QVERIFY(!error.contains(QStringLiteral("abc123")));
    }

    // WriteEntryPage turns voiced kana into store-form characters in some fields only. The reading
    // ガス is stored as ┍ス in jiaming and kept as typed in jiamingB; jieshi is converted too, while
    // cixing is left alone. toDisplayForm goes the other way and cannot know who put a ┍ there, so
    // the one typed into hanzi is shown as ガ.
    void storeFormRoundTrip()
    {
        DictionaryFile file;
        QVERIFY(file.Open(fresh(QStringLiteral("store.yomira"), {entry(QStringLiteral("a"), QString())}),
                          password(), DictionaryFile::Order::Editor));
        EntryRecord page;
        page.jiaming = QStringLiteral("ガス");
        page.yindiao = QStringLiteral("1");
        page.hanzi = QStringLiteral("┍"); // a store-form character typed on the page
        page.cixing = QStringLiteral("[1]名词ガ");
        page.jieshi = QStringLiteral("[1.1]煤气。ガス");
        QVERIFY2(file.WriteEntryPage(page), qPrintable(file.lastError()));
        const EntryRecord stored = file.CurrentEntry();
        QCOMPARE(stored.jiaming, QStringLiteral("┍ス"));
        QCOMPARE(stored.jiamingB, QStringLiteral("ガス"));
        QCOMPARE(stored.cixing, QStringLiteral("[1]名词ガ")); // as typed
        QCOMPARE(stored.jieshi, QStringLiteral("[1.1]煤气。┍ス"));
        const EntryRecord shown = stored.toDisplayForm();
        QCOMPARE(shown.jiaming, QStringLiteral("ガス"));
        QCOMPARE(shown.hanzi, QStringLiteral("ガ"));
        // The record is the same after the file is opened again.
        file.Close();
        QVERIFY(file.Open(m_dir.filePath(QStringLiteral("store.yomira")), password(),
                          DictionaryFile::Order::Editor));
        QCOMPARE(file.CurrentEntry(), stored);
    }

    void addedRecordIsNullUntilWrittenFromAnEmptyPage()
    {
        DictionaryFile file;
        QVERIFY(file.Open(fresh(QStringLiteral("add.yomira"), {entry(QStringLiteral("b"), QStringLiteral("x"))}),
                          password(), DictionaryFile::Order::Editor));
        QVERIFY(file.AddEmptyRecord());
        QCOMPARE(file.records().RecordCount(), 2);
        QCOMPARE(file.records().AbsolutePosition(), 0); // the current record stays
        const RecordView added = file.records().At(1);
        // The loop ends before Hanri because the fields below it hold text, where null and empty
        // can be told apart. The direction is a boolean and is checked by itself.
        for (int f = 0; f < EntryRecord::Hanri; ++f)
            QVERIFY(added.isNull(file.column(EntryRecord::Field(f))));
        QCOMPARE(file.EntryAt(1).hanri, false);

        // Adding a record did not move the current position, and WriteEntryPage writes the current
        // record. Without this step the page would overwrite "b".
        QVERIFY(file.records().SetAbsolutePosition(1));
        QVERIFY(file.WriteEntryPage(EntryRecord()));
        const RecordView written = file.records().At(1);
        for (int f = 0; f < EntryRecord::Hanri; ++f) {
            // Writing an empty page is not the same as leaving the record alone: the text fields
            // go from null to empty strings.
            QVERIFY(!written.isNull(file.column(EntryRecord::Field(f))));
            QCOMPARE(written.text(file.column(EntryRecord::Field(f))), QString());
        }
        QCOMPARE(file.EntryAt(1).hanri, false);
    }

    void nullReadsEmptyAndFalse()
    {
        // The entry starts with a true direction and a written form, so the false and the empty
        // string read below can come only from the NULLs put in afterwards.
        const QString path = fresh(QStringLiteral("null.yomira"), {entry(QStringLiteral("e"), QStringLiteral("絵"), true)});
        QVERIFY(alter(path, QStringLiteral("UPDATE zhubiao SET hanri = NULL, hanzi = NULL")));
        DictionaryFile file;
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Lookup));
        const EntryRecord read = file.CurrentEntry();
        QCOMPARE(read.hanri, false);
        QCOMPARE(read.hanzi, QString());
        // QCOMPARE takes a null QString and an empty one as equal, so the line above cannot tell
        // them apart. Callers are promised an empty string that is not null.
        QVERIFY(!read.hanzi.isNull());
        QCOMPARE(read.jiaming, QStringLiteral("e"));
    }

    void directionWritesOnlyHanri()
    {
        DictionaryFile file;
        const QString path = fresh(QStringLiteral("dir.yomira"), {entry(QStringLiteral("c"), QStringLiteral("字"))});
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor));
        const EntryRecord before = file.CurrentEntry();
        QVERIFY(file.SetDirection(true));
        // The expected record is the old one with one field changed, so a change to another field
        // makes the comparison fail as well.
        EntryRecord expected = before;
        expected.hanri = true;
        QCOMPARE(file.CurrentEntry(), expected);
        file.Close();
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor));
        QCOMPARE(file.CurrentEntry(), expected);
    }

    void deleteNeverRemovesTheLastRecord()
    {
        DictionaryFile file;
        QVERIFY(file.Open(fresh(QStringLiteral("del.yomira"),
                                {entry(QStringLiteral("a"), QString()), entry(QStringLiteral("b"), QString())}),
                          password(), DictionaryFile::Order::Editor));
        QVERIFY(file.DeleteCurrentRecord());
        QCOMPARE(file.records().RecordCount(), 1);
        // Puts the position on the remaining record, so that the refusal below comes from its
        // being the last one and not from having no current record.
        file.records().MoveFirst();
        QVERIFY(!file.DeleteCurrentRecord());
        QVERIFY(!file.lastError().isEmpty());
        QCOMPARE(file.records().RecordCount(), 1);
    }

    // The two seeds differ. SeedNewFile puts in a record with the reading 123 and a null jiamingB;
    // SeedIfEmpty puts in one whose reading is null, and does so only when there are no records.
    // On a file that already has one it succeeds and adds nothing.
    void seeds()
    {
        DictionaryFile file;
        QVERIFY(file.Open(fresh(QStringLiteral("seed.yomira"), {}), password(), DictionaryFile::Order::Editor));
        QCOMPARE(file.records().RecordCount(), 0);
        QVERIFY(file.SeedNewFile());
        QCOMPARE(file.EntryAt(0).jiaming, QStringLiteral("123"));
        QVERIFY(file.records().At(0).isNull(file.column(EntryRecord::JiamingB)));
        QVERIFY(file.SeedIfEmpty());
        QCOMPARE(file.records().RecordCount(), 1);

        // The first file is still open here, so this also checks that Open can move an object from
        // one file to another without a Close between.
        QVERIFY(file.Open(fresh(QStringLiteral("seed2.yomira"), {}), password(), DictionaryFile::Order::Lookup));
        QVERIFY(file.SeedIfEmpty());
        QCOMPARE(file.records().RecordCount(), 1);
        QVERIFY(file.records().At(0).isNull(file.column(EntryRecord::Jiaming)));
    }

    void orders()
    {
        // Same sort key, written forms in descending order in the file.
        const QString path = fresh(QStringLiteral("order.yomira"),
                                   {entry(QStringLiteral("Ka"), QStringLiteral("蚊")),
                                    entry(QStringLiteral("ka"), QStringLiteral("可")),
                                    entry(QStringLiteral("a"), QStringLiteral("亜"))});
        // Ka and ka count as the same reading, and a comes before both. With ties left in file
        // order the editor sees 亜, 蚊, 可.
        DictionaryFile editor;
        QVERIFY(editor.Open(path, password(), DictionaryFile::Order::Editor));
        QCOMPARE(editor.EntryAt(0).hanzi, QStringLiteral("亜"));
        QCOMPARE(editor.EntryAt(1).hanzi, QStringLiteral("蚊")); // tie: file order
        QCOMPARE(editor.EntryAt(2).hanzi, QStringLiteral("可"));
        editor.Close();
        // Lookup order settles the same tie by the written form. The file holds the two forms in
        // the opposite order on purpose: if it had them ascending, both orders would give the same
        // result and the test would show nothing.
        DictionaryFile lookup;
        QVERIFY(lookup.Open(path, password(), DictionaryFile::Order::Lookup));
        QCOMPARE(lookup.EntryAt(1).hanzi, QStringLiteral("可")); // U+53EF before U+868A
        QCOMPARE(lookup.EntryAt(2).hanzi, QStringLiteral("蚊"));
    }

    void refusedValueLeavesTheRecord()
    {
        const QString path = fresh(QStringLiteral("refuse.yomira"), {entry(QStringLiteral("d"), QStringLiteral("字"))});
        DictionaryFile file;
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor));
        const EntryRecord before = file.CurrentEntry();
        EntryRecord page;
        page.jiaming = QString(300, QLatin1Char('a')); // longer than the column takes
        // This value would be accepted by itself. If fields were written one by one, it would be
        // left behind in the record after the long reading was refused.
        page.jieshi = QStringLiteral("[1.1]new");
        QVERIFY(!file.WriteEntryPage(page));
        QVERIFY(!file.lastError().isEmpty());
        QCOMPARE(file.CurrentEntry(), before);
        file.Close();
        // Reopening checks the file too, since the comparison above could be met by the loaded
        // record alone.
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor));
        QCOMPARE(file.CurrentEntry(), before);
    }

    void badFiles_data()
    {
        // A spoil value is one of the words text, reseal and truncate, or SQL statements separated
        // by a vertical bar. The message is a piece of text that lastError must contain.
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("message");
        QTest::newRow("not sqlite") << "text" << "not a dictionary file";
        QTest::newRow("no zhubiao") << "DROP TABLE zhubiao" << "no dictionary table";
        QTest::newRow("another password") << "reseal" << "another password";
        // A file without a seal gets the same message as one sealed with another password.
        QTest::newRow("not sealed") << "DROP TABLE yomira_seal" << "another password";
        // Every string contains the empty one, so this row asks for a refusal with some message,
        // whatever its words.
        QTest::newRow("truncated") << "truncate" << "";
        // The view here and the virtual table below have the same column names as the real table,
        // so looking for the fields is not enough to refuse them. The kind of object has to be
        // checked.
        QTest::newRow("zhubiao is a view")
            << "ALTER TABLE zhubiao RENAME TO z2|CREATE VIEW zhubiao AS SELECT * FROM z2" << "not a table";
        QTest::newRow("zhubiao is a virtual table")
            << "ALTER TABLE zhubiao RENAME TO z2|CREATE VIRTUAL TABLE zhubiao USING fts5(jiaming, yindiao, hanzi, "
               "cixing, jieshi, liju, lijujieshi, fenlei, ziliao, jiamingB, hanri)"
            << "not a table";
        // A trigger in the file would run inside the program's own writes: with this one, adding a
        // record would empty the dictionary.
        QTest::newRow("triggers")
            << "CREATE TRIGGER t AFTER INSERT ON zhubiao BEGIN DELETE FROM zhubiao; END" << "triggers";
        QTest::newRow("field missing") << "ALTER TABLE zhubiao DROP COLUMN ziliao" << "no field ziliao";
    }

    void badFiles()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(QStringLiteral("bad-%1.yomira").arg(QLatin1String(QTest::currentDataTag())));
        QVERIFY(makeDictionary(path, 400, QStringLiteral("entry with a long text to fill pages ")));
        if (spoil == QLatin1String("text")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("jiaming\thanzi\n");
        } else if (spoil == QLatin1String("reseal")) {
            Database db;
            QVERIFY(db.open(path));
            QVERIFY(PasswordSeal::write(db, QStringLiteral("another one")));
        } else if (spoil == QLatin1String("truncate")) {
            QFile f(path);
            // The 400 long entries spread over many pages, so half the file lacks pages that the
            // database header still counts.
            QVERIFY(f.resize(f.size() / 2));
        } else {
            // The order matters: the table must give up its name before a view or virtual table
            // can take it.
            for (const QString &sql : spoil.split(QLatin1Char('|')))
                QVERIFY(alter(path, sql));
        }
        // Taken after the spoiling and before Open, so a difference later can come only from Open
        // itself.
        const QByteArray before = fileHash(path);
        DictionaryFile file;
        QVERIFY(!file.Open(path, password(), DictionaryFile::Order::Editor));
        QVERIFY(!file.IsOpen());
        QVERIFY(!file.lastError().isEmpty());
        QVERIFY2(file.lastError().contains(message), qPrintable(file.lastError()));
        QCOMPARE(fileHash(path), before); // nothing repaired or changed
    }

    void shippedFiles()
    {
        DictionaryFile shipped;
        QVERIFY(shipped.Open(templatePath(), password(), DictionaryFile::Order::Editor));
        QCOMPARE(shipped.records().RecordCount(), 0);
        // Compares the names as a list, so the template must have the fields in the same order as
        // EntryRecord and no extra ones.
        QCOMPARE(shipped.records().FieldNames(), EntryRecord::fieldNames());
        shipped.Close();

        const QString starter = installRoot() + QStringLiteral("Shelvar/dict/Nyumon.YOMIRA");
        QVERIFY(shipped.Open(starter, password(), DictionaryFile::Order::Lookup));
        QVERIFY(shipped.records().RecordCount() >= 200);
        const int hanri = shipped.column(EntryRecord::Hanri);
        const int jiaming = shipped.column(EntryRecord::Jiaming);
        // Together with the next search this shows that the starter dictionary has entries of both
        // directions.
        QVERIFY(shipped.records().FindFirst([=](const RecordView &r) { return r.boolean(hanri); }));
        QVERIFY(shipped.records().FindFirst([=](const RecordView &r) { return !r.boolean(hanri); }));
        // Voiced katakana are stored in store form.
        QVERIFY(shipped.records().FindFirst(
            [=](const RecordView &r) { return r.text(jiaming) == QStringLiteral("テレ╂"); }));

        Database notebook;
        // An SQLite database in spite of its extension. It is opened read-only because it belongs
        // to the built installation and other tests may use it.
        QVERIFY(notebook.open(installRoot() + QStringLiteral("data/NEWWORD.MDB"), Database::OpenMode::ReadOnly));
        QCOMPARE(notebook.scalar(QStringLiteral("SELECT count(*) FROM tnewword WHERE newword IS NOT NULL")).toInt(), 0);
    }
};

// The moc file is included below because the Q_OBJECT class is declared in a .cpp file; without it
// the class would have no meta-object code to link with.
YOMIRA_TEST(DictionaryFileTest)
#include "tst_DictionaryFile.moc"
