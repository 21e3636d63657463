/*
 * Writes small INI files into a temporary folder, loads them with CIniFile and compares what the
 * lookups return with fixed expectations. The largest test is a table: each row gives the bytes of
 * a file, the section and key to ask for and the value that must come back, and runs with its own
 * folder and its own CIniFile. The other tests look at what a table row cannot show: the default's
 * own text, the folder after a load, and a second load into the same object. Load must come before
 * the lookups, and a failed load must leave the object empty.
 */
#include "CIniFile.h"
#include "FolderFiles.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

// Reading INI files: how lines become sections, keys and values, and what a lookup hands out.
class IniFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this first and then runs lookup() once per row. The column names must match
    // the QFETCH names there.
    void lookup_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // the default is always "dflt"

        QTest::newRow("plain") << QByteArray("[SETUP]\nSPCH=speech/voicecheck\n") << "SETUP" << "SPCH" << "speech/voicecheck";
        QTest::newRow("CR LF line ends") << QByteArray("[SETUP]\r\nSPCH=a\r\nLANG=b\r\n") << "SETUP" << "SPCH" << "a";
        QTest::newRow("last line without a line end") << QByteArray("[SETUP]\nSPCH=a") << "SETUP" << "SPCH" << "a";
        QTest::newRow("UTF-8 value") << QByteArray("[SETUP]\nLANG=语音/日本語\n") << "SETUP" << "LANG" << "语音/日本語";
        // The key is stored as "SPCH " with its blank, so asking for "SPCH" misses and gives the
        // default.
        QTest::newRow("blank before = belongs to the key") << QByteArray("[SETUP]\nSPCH =a\n") << "SETUP" << "SPCH" << "dflt";
        QTest::newRow("blank after = starts the value") << QByteArray("[SETUP]\nSPCH= a\n") << "SETUP" << "SPCH" << " a";
        QTest::newRow("trailing blanks and tabs go") << QByteArray("[SETUP]\nSPCH=a \t\x0b\x0c\n") << "SETUP" << "SPCH" << "a";
        // U+3000 counts as white space for QString::trimmed(), so trimming the value with that
        // call would break this row.
        QTest::newRow("trailing ideographic blank stays") << QByteArray("[SETUP]\nSPCH=a\u3000\n") << "SETUP" << "SPCH" << "a\u3000";
        QTest::newRow("header in lower case") << QByteArray("[setup]\nSPCH=a\n") << "SETUP" << "SPCH" << "dflt";
        QTest::newRow("key in lower case") << QByteArray("[SETUP]\nspch=a\n") << "SETUP" << "SPCH" << "dflt";
        // Only a "[" at the very start of the line opens a section. SPCH therefore still belongs
        // to SETUP.
        QTest::newRow("header with a blank in front is a key line")
            << QByteArray("[SETUP]\n [SOUND]\nSPCH=a\n") << "SETUP" << "SPCH" << "a";
        QTest::newRow("blank inside a header is part of the name") << QByteArray("[ SETUP ]\nSPCH=a\n") << " SETUP " << "SPCH" << "a";
        // The cut falls at the later ";", so "a;b;c" gives "a;b"; a cut at the first would give
        // "a".
        QTest::newRow("two ; cut at the second") << QByteArray("[SETUP]\nSPCH=a;b;c\n") << "SETUP" << "SPCH" << "a;b";
        QTest::newRow("leading ; empties the value") << QByteArray("[SETUP]\nSPCH=;none\n") << "SETUP" << "SPCH" << "";
        // Nothing is trimmed after the comment is cut off, so "a ;comment" keeps the blank and
        // gives "a ".
        QTest::newRow("blank before ; stays") << QByteArray("[SETUP]\nSPCH=a ;comment\n") << "SETUP" << "SPCH" << "a ";
        QTest::newRow("further = in the value") << QByteArray("[SETUP]\nSPCH=a=b=c\n") << "SETUP" << "SPCH" << "a=b=c";
        // The key counts as present with an empty value, so the default is not used.
        QTest::newRow("no = gives an empty value") << QByteArray("[SETUP]\nSPCH\n") << "SETUP" << "SPCH" << "";
        QTest::newRow("leading = gives an empty key") << QByteArray("[SETUP]\n=a\n") << "SETUP" << "" << "a";
        // The lookup stops at the first [SETUP], which has only LANG, and gives the default
        // instead of going on to "b".
        QTest::newRow("second section of a name is never seen")
            << QByteArray("[SETUP]\nLANG=a\n[SETUP]\nSPCH=b\n") << "SETUP" << "SPCH" << "dflt";
        QTest::newRow("first section of a name is searched")
            << QByteArray("[SETUP]\nLANG=a\n[SETUP]\nLANG=b\n") << "SETUP" << "LANG" << "a";
        // Keys go the other way from sections: among equal names the last key counts, but the
        // first section.
        QTest::newRow("repeated key: the later line wins") << QByteArray("[SETUP]\nSPCH=a\nSPCH=b\n") << "SETUP" << "SPCH" << "b";
        // Asks for the blanks themselves as a key. Had the line been stored as a key without "=",
        // the answer would be "" and not the default.
        QTest::newRow("line of blanks and tabs is skipped")
            << QByteArray("[SETUP]\n \t \nSPCH=a\n") << "SETUP" << " \t " << "dflt";
        QTest::newRow("[] opens a section with an empty name") << QByteArray("[SETUP]\n[]\nSPCH=a\n") << "" << "SPCH" << "a";
        // Keys above the first header are reached under a section named by a single blank.
        QTest::newRow("keys before the first header") << QByteArray("SPCH=a\n[SETUP]\n") << " " << "SPCH" << "a";
        QTest::newRow("... are not in the section after it") << QByteArray("SPCH=a\n[SETUP]\n") << "SETUP" << "SPCH" << "dflt";
        QTest::newRow("missing key") << QByteArray("[SETUP]\nLANG=a\n") << "SETUP" << "SPCH" << "dflt";
        QTest::newRow("missing section") << QByteArray("[OTHER]\nSPCH=a\n") << "SETUP" << "SPCH" << "dflt";
        QTest::newRow("empty file") << QByteArray() << "SETUP" << "SPCH" << "dflt";
    }
    // No row stores "dflt" as a value, so a missed lookup can be told from a key that was found
    // empty.
    void lookup()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);

        QTemporaryDir dir;
        const QString path = dir.filePath("lang.ini");
        QVERIFY(FolderFiles::write(path, file));
        CIniFile ini;
        QVERIFY(ini.Load(path));
        QCOMPARE(ini.GetString(section, key, "dflt"), value);
    }

    // A default is handed out as given, never cut at a ";".
    void defaultIsNotCut()
    {
        // SPCH must be absent from the file here: as a stored value, "a;b" would come back as "a".
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.ini");
        QVERIFY(FolderFiles::write(path, "[SETUP]\nLANG=a\n"));
        CIniFile ini;
        QVERIFY(ini.Load(path));
        QCOMPARE(ini.GetString("SETUP", "SPCH", "a;b"), QString("a;b"));
    }

    // The file is read, never written or created, whether or not it may be written.
    void loadLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("read-only file") << true << true << true;
        QTest::newRow("writable file") << true << false << true;
        QTest::newRow("missing file") << false << false << false;
    }
    void loadLeavesTheFolderAsItWas()
    {
        QFETCH(bool, present);
        QFETCH(bool, readOnly);
        QFETCH(bool, loaded);

        QTemporaryDir dir;
        const QString path = dir.filePath("lang.ini");
        // The CR LF line ends make a rewrite with other line ends show up in the byte comparison
        // below.
        const QByteArray bytes("[SETUP]\r\nSPCH=speech/voicecheck\r\n");
        if (present) {
            QVERIFY(FolderFiles::write(path, bytes));
            if (readOnly)
                QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        const QStringList before = FolderFiles::listing(dir.path());
        // For the missing file both readings are invalid date-times, which compare equal.
        const QDateTime modified = QFileInfo(path).lastModified();

        CIniFile ini;
        QCOMPARE(ini.Load(path), loaded);
        QCOMPARE(ini.GetString("SETUP", "SPCH", "dflt"), loaded ? QString("speech/voicecheck") : QString("dflt"));
        QCOMPARE(FolderFiles::listing(dir.path()), before);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        if (present) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        }
    }

    // A second load replaces what the first one read; a failed one leaves nothing of it.
    void loadReplacesTheContents()
    {
        // Each file has a key the other lacks, so anything left over from a.ini would show as a
        // value for SPCH.
        QTemporaryDir dir;
        QVERIFY(FolderFiles::write(dir.filePath("a.ini"), "[SETUP]\nSPCH=a\n"));
        QVERIFY(FolderFiles::write(dir.filePath("b.ini"), "[SETUP]\nLANG=b\n"));
        CIniFile ini;
        QVERIFY(ini.Load(dir.filePath("a.ini")));
        QVERIFY(ini.Load(dir.filePath("b.ini")));
        QCOMPARE(ini.GetString("SETUP", "SPCH", "dflt"), QString("dflt"));
        QCOMPARE(ini.GetString("SETUP", "LANG", "dflt"), QString("b"));
        // The only header in b.ini has index 1, not 0. A name that is not there gives -1, as after
        // the failed load below.
        QCOMPARE(ini.FindSection("SETUP"), 1);

        QVERIFY(!ini.Load(dir.filePath("missing.ini")));
        QCOMPARE(ini.GetString("SETUP", "LANG", "dflt"), QString("dflt"));
        QCOMPARE(ini.FindSection("SETUP"), -1);
        QCOMPARE(ini.filePath(), QString());
    }
};

YOMIRA_TEST(IniFileTest)
#include "tst_IniFile.moc"
