/*
 * Tests how the entry page templates are loaded from a folder and how an entry head is rendered
 * from them. Loading is tried on the shipped folder and on copies with one file left out,
 * comparing the strict load, which reports an error, with the lenient one. Rendering is tried
 * first on small heads written in the test, where removal of the read-aloud link can be checked
 * exactly, and then on the shipped head.
 */
#include "entry/EntryRendering.h"
#include "entry/EntryTemplates.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The closing slash matters, because file names are appended by plain concatenation.
const QString ShippedSys = QStringLiteral(YOMIRA_INSTALL_DIR "/sys/");

// A copy of the shipped entry templates without `missing`.
bool copyTemplates(const QString &folder, const QString &missing)
{
    // The set is the twelve files 401.sys to 412.sys. QFile::copy does not overwrite, so the
    // target folder must not hold them yet.
    for (int n = 401; n <= 412; ++n) {
        const QString name = QStringLiteral("%1.sys").arg(n);
        if (name != missing && !QFile::copy(ShippedSys + name, folder + name))
            return false;
    }
    return true;
}

} // namespace

class EntryTemplatesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void strictLoadNamesTheUnreadableFile_data()
    {
        QTest::addColumn<QString>("missing");
        // The first, a middle and the last number show that the strict load checks the whole range
        // and does not stop early.
        QTest::newRow("first") << "401.sys";
        QTest::newRow("a sense block") << "407.sys";
        QTest::newRow("last") << "412.sys";
    }

    void strictLoadNamesTheUnreadableFile()
    {
        QFETCH(QString, missing);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QVERIFY(copyTemplates(folder, missing));
        QString error;
        // The load must fail although eleven of the twelve files are there, and the message must
        // name the one that is absent.
        QVERIFY(!EntryTemplates::loadStrict(folder, &error));
        QVERIFY2(error.contains(missing), qPrintable(error));
    }

    void bothLoadsReadTheSameTemplates()
    {
        QString error;
        const std::optional<EntryTemplates> strict = EntryTemplates::loadStrict(ShippedSys, &error);
        QVERIFY2(strict, qPrintable(error));
        const EntryTemplates lenient = EntryTemplates::load(ShippedSys);
        // The text also proves the head is not empty, so the comparison that follows cannot pass
        // on two blank templates.
        QVERIFY(strict->headJapanese.contains(QStringLiteral("朗读"))); // decoded as GBK
        QCOMPARE(strict->headJapanese, lenient.headJapanese);
        QCOMPARE(strict->translation[0], lenient.translation[0]);
        QCOMPARE(strict->translation[1], lenient.translation[1]);
        QCOMPARE(strict->noPartOfSpeech, lenient.noPartOfSpeech);
        // Two empty strings would compare equal too, so this makes the translation comparison
        // above mean something.
        QVERIFY(!strict->translation[0].isEmpty());
    }

    void headWithoutReadAloudLink_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("expected");
        // The whole link goes, from its opening tag to its closing one, while the blank before it
        // and the "!" after it stay.
        QTest::newRow("link around the slot")
            << "<b>[@jiaming]</b> <a class=\"speak\" href=\"|LANGDU-[LANGDUNEIRONG]\">[朗读]</a>!"
            << "<b>かな</b> !";
        QTest::newRow("upper-case tags") << "<A HREF='|LANGDU-[LANGDUNEIRONG]'>x</A>[@hanzi]" << "[仮名]";
        QTest::newRow("slot in the link text") << "<a href=\"|Y\">[LANGDUNEIRONG]</a>." << ".";
        // Without a link around it only the slot goes; the finished link before it is untouched.
        QTest::newRow("slot outside a link") << "<a href=\"x\">y</a><i>[LANGDUNEIRONG]</i>"
                                             << "<a href=\"x\">y</a><i></i>";
        // The tag name begins with "a" but is not a link, so a match on "<a" alone would remove
        // too much.
        QTest::newRow("not a link tag") << "<abbr>[LANGDUNEIRONG]</abbr>" << "<abbr></abbr>";
        QTest::newRow("slot first") << "[LANGDUNEIRONG]<a href=\"x\">y</a>" << "<a href=\"x\">y</a>";
        // Each slot takes its own link with it and the "-" between survives, so removal must not
        // run from the first opening tag to the last closing one.
        QTest::newRow("two links") << "<a href=\"[LANGDUNEIRONG]\">1</a>-<a href=\"[LANGDUNEIRONG]\">2</a>"
                                   << "-";
        QTest::newRow("no slot") << "[@jiaming]" << "かな";
    }

    void headWithoutReadAloudLink()
    {
        QFETCH(QString, head);
        QFETCH(QString, expected);
        EntryTemplates templates;
        // Only the Japanese head is filled in; the false passed below selects it, so the other
        // templates can stay empty.
        templates.headJapanese = head;
        const QString reading = QStringLiteral("かな");
        const QString written = QStringLiteral("仮名");
        QCOMPARE(RenderEntryHead(templates, false, reading, written, QString(), ReadAloudLink::LeftOut), expected);
    }

    void shippedHeadWithAndWithoutReadAloudLink()
    {
        const EntryTemplates templates = EntryTemplates::load(ShippedSys);
        const QString with = RenderEntryHead(templates, false, QStringLiteral("かな"), QStringLiteral("仮名"),
                                             QStringLiteral("0"));
        const QString without = RenderEntryHead(templates, false, QStringLiteral("かな"), QStringLiteral("仮名"),
                                                QStringLiteral("0"), ReadAloudLink::LeftOut);
        QVERIFY(with.contains(QStringLiteral("|LANGDU-")));
        QVERIFY(!without.contains(QStringLiteral("LANGDU")));
        // The shipped head has no link besides the read-aloud one, so no opening link tag may
        // remain in either case.
        QVERIFY(!without.contains(QStringLiteral("<a"), Qt::CaseInsensitive));
        QVERIFY(without.contains(QStringLiteral("かな")));
        QVERIFY(without.contains(QStringLiteral("[仮名]")));
        // A Chinese-to-Japanese head has no such link; it is the same either way.
        QCOMPARE(RenderEntryHead(templates, true, QStringLiteral("ai4"), QStringLiteral("爱"), QString(),
                                 ReadAloudLink::LeftOut),
                 RenderEntryHead(templates, true, QStringLiteral("ai4"), QStringLiteral("爱"), QString()));
    }
};

YOMIRA_TEST(EntryTemplatesTest)
#include "tst_EntryTemplates.moc"
