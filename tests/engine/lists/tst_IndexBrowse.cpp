/*
 * Follows the shipped index pages over a copy of the starter dictionary, from the general index
 * down to an entry and back up. follow() takes a link only when the current page shows it, then
 * passes it to the LinkDispatcher, whose handlers rewrite the index pane or the main pane for the
 * next step. Entries are not displayed: their handler records the key in m_entryShown, which the
 * tests compare. The objects are built once and shared by all rows, so each test begins by showing
 * the general index again.
 */
#include "lists/AppendixList.h"
#include "dictfile/DictionaryFile.h"
#include "search/DictionarySearch.h"
#include "FakePanes.h"
#include "lists/IndexPages.h"
#include "install/InstallSettings.h"
#include "pages/LinkDispatcher.h"
#include "pages/PageFrame.h"
#include "TestRegistry.h"
#include "text/TextFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The shipped index pages over the starter dictionary, followed link by link the way a new
// user browses: every link taken is one the page shows.
class IndexBrowseTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The members stand in order of dependence. They are destroyed in reverse, so the pages and
    // the dispatcher go before the dictionary they were built on, and the dictionary before the
    // temporary folder with its file.
    DictionaryFile m_dictionary;
    FakePanes m_panes;
    std::unique_ptr<PageFrame> m_frame;
    std::unique_ptr<IndexPages> m_index;
    std::unique_ptr<DictionarySearch> m_search;
    std::unique_ptr<AppendixList> m_appendix;
    std::unique_ptr<LinkDispatcher> m_links;
    QString m_entryShown;

    // Follows the link `command` of the pane's page (the index pane, or the main pane).
    void follow(const QString &command, const QString &pane)
    {
        // The page is html, so the command is escaped before it is searched for. The search must
        // come before the command runs, because running it may replace the text pane refers to. A
        // failed check leaves follow() only; the calling test continues but counts as failed.
        QVERIFY2(pane.contains("href=\"|" + command.toHtmlEscaped() + "\""), qPrintable(command));
        QString url = "|" + command;
        m_links->RunLinkCommand(url);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString install = QStringLiteral(YOMIRA_INSTALL_DIR "/");
        const QString copy = m_dir.path() + "/Nyumon.YOMIRA";
        // Opens a copy, so the installed dictionary stays as it was.
        QVERIFY(QFile::copy(install + "Shelvar/dict/Nyumon.YOMIRA", copy));
        const auto password = InstallSettings::DictPassword(install);
        // The password is dereferenced in the next step and must hold a value by then.
        QVERIFY(password);
        QVERIFY2(m_dictionary.Open(copy, *password, DictionaryFile::Order::Lookup),
                 qPrintable(m_dictionary.lastError()));

        const QString sys = install + "sys/";
        m_frame = std::make_unique<PageFrame>(m_panes, sys);
        m_index = std::make_unique<IndexPages>(m_panes, *m_frame, m_dictionary.records(), sys);
        m_index->setListTemplate("<div id=\"list\">[@L]</div>");
        m_index->setEventPump([] {});
        // Made because AppendixList takes a search; no test here looks anything up with it.
        m_search = std::make_unique<DictionarySearch>(m_panes, *m_frame, m_dictionary.records(),
                                                      [](const QString &) { return QString(); });
        m_appendix = std::make_unique<AppendixList>(m_panes, *m_frame, m_dictionary.records(), *m_search);
        m_appendix->setListTemplate("<div id=\"list\">[@L]</div>");
        m_appendix->setEventPump([] {});

        m_links = std::make_unique<LinkDispatcher>(*m_frame);
        LinkDispatcher &d = *m_links;
        registerIndexCommands(d, *m_index);
        // Only keeps the key. The panes and the header stay as they were, so the tests can go on
        // from the page that held the link.
        d.addPrefix("RIHAN-", [this](const QString &key) { m_entryShown = key; });
        registerAppendixCommands(d, *m_appendix);
        d.addWord("FULU", [this] {
            m_panes.main = ReadTemplateFile(QStringLiteral(YOMIRA_INSTALL_DIR "/ui/FULU.htm"));
        });
    }

    void browse_data()
    {
        QTest::addColumn<QStringList>("path"); // links followed from the general index
        QTest::addColumn<QString>("entry");    // the entry key of the last link

        QTest::newRow("kana") << QStringList{"RWJMSY", "RWJMSY-[かカ]"} << "かさ%傘";
        // The second character in the brackets is the store form of ガ, so one link covers the
        // hiragana and the katakana spelling.
        QTest::newRow("voiced kana") << QStringList{"RWJMSY", "RWJMSY-[が┍]"} << "がっこう%学校";
        QTest::newRow("Japanese radical by its variant form")
            << QStringList{"RWBSSY", "RWBSSY-氵585", "RWBSSZY-海"} << "うみ%海";
        // The same radical has another number here than in the Japanese index, so the two paths
        // cannot share their links.
        QTest::newRow("Chinese radical") << QStringList{"ZWBSSY", "ZWBSSY-氵835", "ZWBSSZY-海"} << "hai%海";
        QTest::newRow("Chinese simplified radical")
            << QStringList{"ZWBSSY", "ZWBSSY-讠967", "ZWBSSZY-词"} << "cidian%词典";
        QTest::newRow("hard-to-find characters")
            << QStringList{"ZWBSSY", "ZWBSSY-难检字表999", "ZWBSSZY-书"} << "shu%书";
        QTest::newRow("pinyin") << QStringList{"ZWPYSY", "ZWPYSY-hai"} << "hai%海";
    }
    void browse()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, entry);
        // Brings the shared objects back to the top, whatever the row before left open.
        m_index->ShowIndexPage(IndexPages::IndexGeneral, {});
        for (const QString &link : path)
            follow(link, m_panes.index);
        // Cleared so that a key left over from an earlier row cannot satisfy the comparison below.
        m_entryShown.clear();
        follow("RIHAN-" + entry, m_panes.index);
        QCOMPARE(m_entryShown, entry);

        // The header's back link climbs back to the general index.
        for (int step = path.size(); step > 0; --step) {
            // Read anew for each step, since every step back changes the header. A radical path of
            // three links takes three steps to reach level 1.
            const QString back = m_frame->headerBackCommand();
            QVERIFY2(back.startsWith("FH-"), qPrintable(back));
            QString url = "|" + back;
            m_links->RunLinkCommand(url);
        }
        QCOMPARE(m_frame->headerTitle(), QString("总索引"));
        QCOMPARE(m_index->level(), 1);
    }

    void appendix()
    {
        m_index->ShowIndexPage(IndexPages::IndexGeneral, {});
        follow("FULU", m_panes.index);
        // The category list opens in the main pane, so from here on the links are looked for there
        // and no longer in the index pane.
        follow("JS-饮食", m_panes.main);
        QVERIFY(m_panes.main.contains("<B>附录：饮食</B>"));
        follow("RIHAN-みず%水", m_panes.main);
        QCOMPARE(m_entryShown, QString("みず%水"));
        // The list is still in the main pane after the entry link, and its line for going back
        // must lead to the appendix page again.
        follow("FULU", m_panes.main);
    }
};

YOMIRA_TEST(IndexBrowseTest)
#include "tst_IndexBrowse.moc"
