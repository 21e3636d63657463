/*
 * Tests the Database wrapper on real SQLite files: refused and read-only opening, bound values,
 * attaching, damaged files and rollback, then the password seal stored in such a file. The helper
 * makeDatabase writes a small table t and hands back only the path, so a test opens the file
 * afresh through its own Database. All files share one temporary folder, which is why the tests
 * use different names.
 */
#include "Database.h"
#include "PasswordSeal.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class DatabaseTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns an empty string when the file or its table cannot be made. Each row holds 500
    // characters, so the row count also sets the file's size.
    QString makeDatabase(const QString &name, int rows = 3)
    {
        const QString path = m_dir.filePath(name);
        // A name may come round again, as target.db does for each data row; CREATE TABLE would
        // fail on a table that is already there.
        QFile::remove(path);
        Database db;
        if (!db.open(path, Database::OpenMode::Create)
            || !db.execute(QStringLiteral("CREATE TABLE t (v TEXT)")))
            return {};
        for (int i = 0; i < rows; ++i)
            db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QString(500, QLatin1Char('x'))});
        return path;
    }

private Q_SLOTS:
    void notADatabase()
    {
        const QString path = m_dir.filePath(QStringLiteral("text.yomira"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // An SQLite file starts with a fixed signature, which these bytes lack. SQLite does not
        // read a file merely on opening it, so the refusal expected below means that open()
        // already reads from it.
        f.write(QByteArray(4096, 'j'));
        f.close();
        Database db;
        QVERIFY(!db.open(path));
        QVERIFY(!db.isOpen());
        QVERIFY(!db.lastError().isEmpty());
    }

    void missingFileIsNotCreated()
    {
        Database db;
        const QString path = m_dir.filePath(QStringLiteral("missing.db"));
        QVERIFY(!db.open(path));
        QVERIFY(!QFile::exists(path));
    }

    void saysWhetherItCanWrite()
    {
        const QString path = makeDatabase(QStringLiteral("writable.db"));
        Database db;
        QVERIFY(!db.isReadOnly()); // nothing open
        QVERIFY(db.open(path));
        QVERIFY(!db.isReadOnly());
        // Opening again on an object that is already open has to switch to the new mode.
        QVERIFY(db.open(path, Database::OpenMode::ReadOnly));
        QVERIFY(db.isReadOnly());
    }

    void valuesAreBound()
    {
        Database db;
        QVERIFY(db.open(makeDatabase(QStringLiteral("bound.db"), 0)));
        const QString hostile = QStringLiteral("x'); DROP TABLE t; --");
        QVERIFY(db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {hostile}));
        // Reading the text back unchanged shows two things: the quote did not end the SQL literal,
        // and the table still exists.
        QCOMPARE(db.scalar(QStringLiteral("SELECT v FROM t")).toString(), hostile);
        // Two values for one placeholder must fail, not drop the surplus one.
        QVERIFY(!db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {1, 2}));
    }

    void attachNamesWithAwkwardCharacters_data()
    {
        QTest::addColumn<QString>("name");
        // Each name has a character that could end or change the path if it were pasted into the
        // statement: a closing bracket, a quote, a separator, and a prefix that SQLite can read as
        // a URI.
        QTest::newRow("bracket") << "a]b.yomira";
        QTest::newRow("quote") << "it's.yomira";
        QTest::newRow("semicolon") << "a;pwd=x.yomira";
        QTest::newRow("uri-like") << "file:x.yomira";
    }

    void attachNamesWithAwkwardCharacters()
    {
        QFETCH(QString, name);
        const QString source = makeDatabase(name);
        QVERIFY(!source.isEmpty());
        Database db;
        QVERIFY(db.open(makeDatabase(QStringLiteral("target.db"), 0)));
        QVERIFY2(db.attach(source, QStringLiteral("src")), qPrintable(db.lastError()));
        QVERIFY(db.execute(QStringLiteral("INSERT INTO main.t SELECT v FROM src.t")));
        // The target starts empty and the source has the default three rows, so 3 proves that the
        // rows came from the attached file.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 3);
        QVERIFY(db.detach(QStringLiteral("src")));
        // The source has just been detached, so what is refused here is the schema name, which has
        // to be a plain identifier.
        QVERIFY(!db.attach(source, QStringLiteral("x; DROP TABLE t")));
    }

    void truncatedFileFailsOnRead()
    {
        const QString path = makeDatabase(QStringLiteral("long.db"), 200);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // 200 rows of 500 characters spread over many pages. Cutting to a third keeps the start of
        // the file, so opening may still succeed while later pages are gone.
        QVERIFY(f.resize(f.size() / 3));
        f.close();
        Database db;
        if (!db.open(path))
            return; // refused at once: fine
        // The sum needs every row and so runs into the missing pages. The result must be invalid,
        // not a total below 200 * 500 = 100000.
        QVERIFY(!db.scalar(QStringLiteral("SELECT sum(length(v)) FROM t")).isValid());
        QVERIFY(!db.lastError().isEmpty());
    }

    void transactionsRollBack()
    {
        Database db;
        QVERIFY(db.open(makeDatabase(QStringLiteral("tx.db"), 1)));
        QVERIFY(db.beginTransaction());
        QVERIFY(db.execute(QStringLiteral("DELETE FROM t")));
        QVERIFY(db.rollback());
        // One row before, none after the DELETE, one again after the rollback.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
    }

    void seal()
    {
        Database db;
        QVERIFY(db.open(makeDatabase(QStringLiteral("seal.db"), 0)));
        QCOMPARE(PasswordSeal::check(db, QStringLiteral("main"), QStringLiteral("secret")),
                 PasswordSeal::Result::NotSealed);
        QVERIFY(PasswordSeal::write(db, QStringLiteral("secret"), 2000));
        QCOMPARE(PasswordSeal::check(db, QStringLiteral("main"), QStringLiteral("secret")),
                 PasswordSeal::Result::Sealed);
        // Differs only in the case of one letter, and must be told apart from a file without a
        // seal.
        QCOMPARE(PasswordSeal::check(db, QStringLiteral("main"), QStringLiteral("Secret")),
                 PasswordSeal::Result::OtherPassword);
        // The password itself is nowhere in the file.
        db.close();
        // Read only after close(), when the content has been written out and the file is no longer
        // held.
        QFile f(m_dir.filePath(QStringLiteral("seal.db")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("secret"));
    }

    // A round count far above the installation's own is no seal of ours: it is refused
    // before any derivation (which would take seconds), not checked and found wrong.
    void sealWithAbsurdRoundsIsNoSeal_data()
    {
        QTest::addColumn<qint64>("rounds");
        QTest::newRow("absurd") << qint64(2000000000);
        // This row needs the ceiling of 5 * DefaultRounds to stay below a million, that is,
        // DefaultRounds below 200000.
        QTest::newRow("a million") << qint64(1000000);
        QTest::newRow("just above the ceiling") << qint64(5 * PasswordSeal::DefaultRounds + 1);
        QTest::newRow("too few") << qint64(999);
    }
    void sealWithAbsurdRoundsIsNoSeal()
    {
        QFETCH(qint64, rounds);
        Database db;
        QVERIFY(db.open(makeDatabase(QStringLiteral("rounds-%1.db").arg(rounds), 0)));
        // The seal is valid and the password right; only the round count is changed afterwards, so
        // NotSealed can come from nothing else.
        QVERIFY(PasswordSeal::write(db, QStringLiteral("secret"), 2000));
        QVERIFY(db.execute(QStringLiteral("UPDATE yomira_seal SET rounds = ?"), {rounds}));
        QCOMPARE(PasswordSeal::check(db, QStringLiteral("main"), QStringLiteral("secret")),
                 PasswordSeal::Result::NotSealed);
    }

    // The published result is 64 bytes long; this compares the first 32, one SHA-256 block, which
    // PBKDF2 computes independently of the next.
    void pbkdf2KnownAnswer()
    {
        // RFC 7914 section 11: PBKDF2-HMAC-SHA256, "passwd" / "salt", 1 round.
        QCOMPARE(PasswordSeal::derive(QStringLiteral("passwd"), "salt", 1).toHex(),
                 QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"));
    }
};

YOMIRA_TEST(DatabaseTest)
#include "tst_Database.moc"
