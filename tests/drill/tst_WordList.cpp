/*
 * Checks which dictionary entries a source selects, in what order, and what a build leaves in the
 * settings. One installation made at the start is shared and must stay unaltered afterwards; tests
 * that remove or damage a file make their own. Each test stores a source and a word range, calls
 * build() and reads the list back by word number. A failed build has to name its cause, empty the
 * list and leave the stored range alone.
 */
#include "DrillFixture.h"
#include "DrillSettings.h"
#include "SettingsStore.h"
#include "TestRegistry.h"
#include "WordList.h"

#include <QTest>

using namespace DrillSettings;

// The word list of each kind of source, over a merged dictionary of a temporary installation.
class WordListTest : public QObject
{
    Q_OBJECT

    DrillFixture::Installation m_installation;

    // Word numbers count from 1, so the loop includes size() itself.
    static QStringList readings(const WordList &words)
    {
        QStringList out;
        for (int n = 1; n <= words.size(); ++n)
            out.append(words.entry(n).jiaming);
        return out;
    }

private Q_SLOTS:
    // Qt Test runs this once before the tests, and runs none of them if a check here fails. The
    // entries are given out of reading order, so the lists expected below also show the sorting.
    // The entry māo, marked true, runs from Chinese to Japanese: no source selects it, although it
    // has the category 动物 and a notebook key.
    void initTestCase()
    {
        using DrillFixture::typed;
        QVERIFY(m_installation.make({
            typed("ねこ", "猫", "动物 标准日本语"),
            typed("māo", "猫", "动物", true),
            typed("いぬ", "犬", "动物"),
            typed("がっこう", "学校", "教育 标准日本语"),
            typed("あい", "愛", ""),
            typed("とけい", "時計", "o'clock"),
            typed("ほし", "星", "Nature"),
        }, {"ねこ%猫|RH", "māo%猫|HR"}));
        // Categories never written (Null): in no category, not even the empty one.
        QVERIFY(DictionaryFixture::alter(m_installation.mergedDictionary(),
                                         "INSERT INTO zhubiao (jiaming, jiamingB, hanri) VALUES ('ん', 'ん', 0)"));
    }

    void sources_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("words");
        // ん turns up in this row alone: its categories are Null, which no pattern matches, and
        // this source asks for no category.
        QTest::newRow("all") << "全部" << QStringList{"あい", "いぬ", "がっこう", "とけい", "ねこ", "ほし", "ん"};
        QTest::newRow("a category") << "动物" << QStringList{"いぬ", "ねこ"};
        QTest::newRow("the default source") << "标准日本语" << QStringList{"がっこう", "ねこ"};
        // Put into an SQL string as it is, the quote would end the string early.
        QTest::newRow("a quote is a character") << "o'clock" << QStringList{"とけい"};
        QTest::newRow("letter case ignored") << "nature" << QStringList{"ほし"};
        // The pattern may span categories: it runs from 动 in 动物 to 语 in 标准日本语. いぬ has only 动物 and
        // stays out.
        QTest::newRow("a star is a wildcard") << "动*语" << QStringList{"ねこ"};
        QTest::newRow("empty: every entry with categories") << ""
                                                            << QStringList{"あい", "いぬ", "がっこう", "とけい", "ねこ", "ほし"};
        // The source is taken with its blank; trimmed, it would select all seven words.
        QTest::newRow("all with a blank is a category") << "全部 " << QStringList{};
        // The unclosed bracket is no failure: sources() expects build() to succeed here with an
        // empty list.
        QTest::newRow("malformed pattern selects nothing") << "[动" << QStringList{};
        QTest::newRow("the notebook is a source of its own") << "生词本" << QStringList{"ねこ"};
    }
    void sources()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, words);
        // The upper bound lies far beyond the list, so build() has to bring it down to the number
        // of words.
        DrillFixture::resetSettings({{Source, source}, {FirstWord, "1"}, {LastWord, "1000000000"}});
        SettingsStore settings(QLatin1String(SettingsStore::DrillApplication));
        WordList list;
        QVERIFY2(list.build(m_installation.root(), settings), qPrintable(list.failure()));
        QCOMPARE(readings(list), words);
        QCOMPARE(list.firstWordNo(), 1);
        // For an empty list the range is 1 to 0, which a loop from first to last never enters.
        QCOMPARE(list.lastWordNo(), int(words.size()));
        QCOMPARE(list.isEmpty(), words.isEmpty());
        // The corrected bound is stored with a blank in front, " 7" for seven words, so a
        // comparison of the raw setting has to allow for it.
        if (!words.isEmpty())
            QCOMPARE(settings.value(LastWord), QLatin1Char(' ') + QString::number(words.size()));
    }

    void notebookSource()
    {
        using DrillFixture::typed;
        DrillFixture::Installation installation;
        // Two entries read かく, and the key takes only the one written 書く. The slash in そう/ぞう
        // stands as ┈ in its key, so the reading has to be converted before the two are compared.
        QVERIFY(installation.make(
            {
                typed("かく", "書く"),
                typed("かく", "描く"),
                typed("そう/ぞう", ""),
                typed("ABC", "x"),
                typed("māo", "猫", QString(), true),
                typed("ねこ", "猫"),
            },
            {"かく%書く|RH", "そう┈ぞう%|RH", "abc%X|RH", "māo%猫|HR", "ねこ%猫|HR", "ねこ%猫"}));
        // A written form never written (Null) counts as empty; a reading never written never
        // qualifies.
        QVERIFY(DictionaryFixture::alter(installation.mergedDictionary(),
                                         "INSERT INTO zhubiao (jiaming, jiamingB, hanri) VALUES ('そう/ぞう', 'ん', 0)"));
        // Its written form is the one in the key かく%書く, so a match by written form alone would
        // bring in a fifth word.
        QVERIFY(DictionaryFixture::alter(installation.mergedDictionary(),
                                         "INSERT INTO zhubiao (hanzi, jiamingB, hanri) VALUES ('書く', 'ん', 0)"));
        DrillFixture::resetSettings({{Source, "生词本"}, {FirstWord, "1"}, {LastWord, "1000000000"}});
        SettingsStore settings(QLatin1String(SettingsStore::DrillApplication));
        WordList list;
        QVERIFY2(list.build(installation.root(), settings), qPrintable(list.failure()));
        // Keys compared as the notebook compares them: letter case ignored. Keys of
        // Chinese-to-Japanese entries, or without a direction, select nothing.
        QCOMPARE(readings(list), (QStringList{"ABC", "かく", "そう/ぞう", "そう/ぞう"}));
        // Second in reading order, after ABC; the entry written 描く must not be here.
        QCOMPARE(list.entry(2).hanzi, QString("書く"));

        // Without a notebook file the notebook source cannot be built; the others can.
        QVERIFY(QFile::remove(installation.notebook()));
        QVERIFY(!list.build(installation.root(), settings));
        QCOMPARE(list.failure(), QString("找不到生词本 NEWWORD.MDB"));
        settings.setValue(Source, "全部");
        QVERIFY(list.build(installation.root(), settings));
        // Five of the six entries made above, without māo, and the two rows inserted later. The
        // row without a reading counts here, though the notebook source passes it over.
        QCOMPARE(list.size(), 7);
    }

    void failureIsNamedAndSettingsStay_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no merged dictionary") << "remove" << "找不到主词典 data.ymr";
        QTest::newRow("another installation's seal") << "unseal" << "主词典 data.ymr 不属于本安装（词典密码不符）";
        QTest::newRow("not a database") << "garble" << "主词典 data.ymr 已损坏，不是可用的词典文件";
        QTest::newRow("no installation settings") << "settings" << "无法读取本安装的设置 yomira.ini";
    }
    void failureIsNamedAndSettingsStay()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, failure);
        DrillFixture::Installation spoilt;
        QVERIFY(spoilt.make({DrillFixture::typed("ねこ", "猫", "动物")}));
        // "unseal" drops the whole seal table instead of putting in a different seal: a missing
        // seal is reported as a dictionary of another installation.
        if (spoil == "remove")
            QVERIFY(QFile::remove(spoilt.mergedDictionary()));
        else if (spoil == "unseal")
            QVERIFY(DictionaryFixture::alter(spoilt.mergedDictionary(), "DROP TABLE yomira_seal"));
        else if (spoil == "settings")
            QVERIFY(QFile::remove(spoilt.root() + "yomira.ini"));
        else {
            // The file is closed at the end of this block, so the text is on disk before build()
            // opens it.
            QFile file(spoilt.mergedDictionary());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a dictionary");
        }
        // The range 3 to 7 fits the shared installation's seven words, so the first build has no
        // reason to narrow it.
        DrillFixture::resetSettings({{Source, "全部"}, {FirstWord, "3"}, {LastWord, "7"}});
        SettingsStore settings(QLatin1String(SettingsStore::DrillApplication));
        WordList list;
        // A list built before is given up.
        QVERIFY(list.build(m_installation.root(), settings));
        // A successful build stores the last word with a blank in front. The plain "7" is put back
        // so that the check at the end would notice a failed build writing to it.
        settings.setValue(LastWord, "7");
        QVERIFY(!list.build(spoilt.root(), settings));
        QCOMPARE(list.failure(), failure);
        QVERIFY(list.isEmpty());
        QCOMPARE(list.size(), 0);
        QCOMPARE(settings.value(FirstWord), QString("3"));
        QCOMPARE(settings.value(LastWord), QString("7"));
    }
};

YOMIRA_TEST(WordListTest)
#include "tst_WordList.moc"
