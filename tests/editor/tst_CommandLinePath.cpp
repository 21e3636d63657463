#include "CommandLinePath.h"
#include "TestRegistry.h"

#include <QTest>

// The file named on the command line is everything after the program, whatever pieces the
// shell cut it into, without a single double quote.
class CommandLinePathTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void path_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");
        QTest::newRow("no argument") << QStringList{"yomiraedit"} << "";
        QTest::newRow("one path") << QStringList{"yomiraedit", "/home/li/词库.YOMIRA"} << "/home/li/词库.YOMIRA";
        // The manager passes the path unquoted; a path with blanks arrives in pieces.
        QTest::newRow("blanks in pieces") << QStringList{"yomiraedit", "/home/li/my", "words.YOMIRA"}
                                          << "/home/li/my words.YOMIRA";
        QTest::newRow("quoted, blanks kept") << QStringList{"yomiraedit", "\"/home/li/my words.YOMIRA\""}
                                             << "/home/li/my words.YOMIRA";
        QTest::newRow("quotes anywhere") << QStringList{"yomiraedit", "/home/\"li\"/a.YOMIRA\""}
                                         << "/home/li/a.YOMIRA";
        QTest::newRow("two paths tried as one") << QStringList{"yomiraedit", "/a.YOMIRA", "/b.YOMIRA"}
                                                << "/a.YOMIRA /b.YOMIRA";
        QTest::newRow("only quotes") << QStringList{"yomiraedit", "\"\""} << "";
    }
    void path()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        QCOMPARE(CommandLinePath(arguments), path);
    }
};

YOMIRA_TEST(CommandLinePathTest)
#include "tst_CommandLinePath.moc"
