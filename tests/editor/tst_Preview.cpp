/*
 * Checks the editor's preview view from two sides: the HTML that RenderPreview makes from a record
 * and a folder of templates, and what the editor window does while that view shows. The rendering
 * tests use small plain templates so that the whole output can be compared as a string. The others
 * work through a Harness, which stands in for the entry page, the preview and the desktop's URL
 * opener, and they settle the editor before looking at its state. The last tests cover the help
 * and About commands, which need no open file.
 */
#include "AboutWindow.h"
#include "EditorButtons.h"
#include "EditorFixture.h"
#include "HScroll.h"
#include "PreviewRendering.h"
#include "TestRegistry.h"

#include <QMessageBox>
#include <QPointer>
#include <QStringEncoder>
#include <QUrl>

using namespace EditorFixture;

namespace {

const QString Next = QStringLiteral("MENU:DICT:下一条");

// Templates that show plainly what went where: the heads mark their placeholders, the
// Chinese-to-Japanese head holds [@hanzi] twice, the Japanese-to-Chinese one carries the
// read-aloud link the preview leaves out.
const std::pair<const char *, const char *> PlainTemplates[] = {
    {"401.sys", "<J [@jiaming]|[@yindiao]|[@hanzi]><a class=\"speak\" href=\"|LANGDU-[LANGDUNEIRONG]\">[朗读]</a>"},
    {"402.sys", "<C [@hanzi]|[@jiaming]|[@hanzi]>"},
    {"403.sys", "{[@fenlei]}"},
    {"404.sys", "<pos [@cixing]>"},
    {"405.sys", "<POS [@cixing]>"},
    {"406.sys", "<s [@jieshi]>"},
    {"407.sys", "<S [@jieshi]>"},
    {"408.sys", "<e [@liju]>"},
    {"409.sys", "<E [@liju]>"},
    {"410.sys", ""},
    {"411.sys", "<T [@lijujieshi]>"},
    {"412.sys", "<t [@lijujieshi]>"},
};

// Writes the whole set of templates into a folder, whose name must end in a slash because the file
// name is simply appended. Existing files are truncated; the first one that cannot be opened ends
// the work with false.
bool writePlainTemplates(const QString &folder)
{
    // The templates are written in GBK, so the literals are decoded from UTF-8 and encoded again
    // on the way out.
    QStringEncoder gbk("GBK");
    for (const auto &[name, text] : PlainTemplates) {
        QFile file(folder + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(gbk.encode(QString::fromUtf8(text)));
    }
    return true;
}

// A record as the file holds it.
EntryRecord storedRecord(bool hanri, const QString &jiaming, const QString &hanzi, const QString &yindiao = {})
{
    EntryRecord record;
    record.hanri = hanri;
    record.jiaming = jiaming;
    record.hanzi = hanzi;
    record.yindiao = yindiao;
    return record;
}

// Sorted, so that the result can be compared with an expected list whatever order the command bar
// gives its keys in.
QStringList disabledKeys(const CommandBar &commands)
{
    QStringList keys;
    for (const QString &key : commands.keys())
        if (!commands.isEnabled(key))
            keys << key;
    keys.sort();
    return keys;
}

// Takes its list by value, so the caller's list keeps its order.
QStringList sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

// The keys come back in the order of the loop, menu before tool bar, and the expected lists must
// be written in that order. Checking all four also catches a view whose menu and tool bar marks
// disagree.
QStringList checkedViewKeys(const CommandBar &commands)
{
    QStringList keys;
    for (const char *key : {"MENU:VIEW:编辑", "TOOLBAR:编辑", "MENU:VIEW:预览", "TOOLBAR:预览"})
        if (commands.isChecked(QString::fromUtf8(key)))
            keys << QString::fromUtf8(key);
    return keys;
}

} // namespace

// The preview view: the record rendered by the dictionary program's own code, the commands
// it switches off and on, and every record reached while it shows.
class PreviewTest : public QObject
{
    Q_OBJECT

    Installation m_installation;
    // Filled once in initTestCase and only read after that. A test that removes a template makes a
    // folder of its own.
    QTemporaryDir m_plain;

    // The editor's view as the user sees it: which view shows, its marks, which commands
    // are off (beside those that need an open file).
    static void verifyView(Harness &editor, bool preview)
    {
        // Call this only with a file open: in the edit view it expects no command at all to be
        // disabled, which does not hold without a file.
        QCOMPARE(editor.window.isPreviewShown(), preview);
        QCOMPARE(checkedViewKeys(editor.commands()),
                 preview ? (QStringList{"MENU:VIEW:预览", "TOOLBAR:预览"}) : (QStringList{"MENU:VIEW:编辑", "TOOLBAR:编辑"}));
        QCOMPARE(disabledKeys(editor.commands()), preview ? sorted(EditorButtons::editOnly()) : QStringList());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(writePlainTemplates(m_plain.path() + QStringLiteral("/"))); }

    // The expected strings follow the plain templates. The head comes from 401.sys for 日汉 or
    // 402.sys for 汉日, then the category line from 403.sys in braces, which appears even when there
    // are no categories. Parts of speech, senses and extra material add their pieces only when
    // filled.
    void rendering_data()
    {
        QTest::addColumn<EntryRecord>("record");
        QTest::addColumn<QString>("entry");

        // Traced through 401.sys: the reading and tone go in as they are, the written form gains
        // square brackets, the read-aloud link disappears, and the empty category line leaves {}.
        EntryRecord record = storedRecord(false, "ねこ", "猫", "1");
        QTest::newRow("日汉 with a written form") << record << "<J ねこ|1|[猫]>{}";
        // Without a written form its brackets go too, so nothing follows the last bar.
        record = storedRecord(false, "ねこ", "", "1");
        QTest::newRow("日汉 without a written form") << record << "<J ねこ|1|>{}";
        // In the 汉日 direction the reading is set in round brackets, which stay even when it is
        // empty. The written form appears twice because both of its placeholders in 402.sys must
        // be replaced.
        record = storedRecord(true, "", "猫");
        QTest::newRow("汉日 with an empty reading") << record << "<C 猫|()|猫>{}";
        record = storedRecord(true, "māo", "猫");
        record.fenlei = "动物 家庭";
        QTest::newRow("汉日, placeholder twice, categories") << record << "<C 猫|(māo)|猫>{动物 家庭}";

        // Store form is shown in display form everywhere, as the dictionary program shows it.
        record = storedRecord(false, "┍ム", "┍", "0");
        // Box-drawing characters stand for voiced kana in the stored text: here ┍ shows as ガ, ┎ as
        // ギ and ┏ as グ. Each field of the record carries one, or a number mark, so that a field
        // skipped by the conversion would show up.
        record.fenlei = "┍行";
        // The leading number mark is dropped and the part of speech is put in square brackets:
        // [1]名 gives [名].
        record.cixing = "[1]名";
        record.jieshi = "[1.1]口香糖┎";
        // Extra material follows a ruled line and uses the sense template of the record's
        // direction, here 406.sys, so it comes out as <s グ>.
        record.ziliao = "┏";
        QTest::newRow("voiced katakana, 日汉") << record << "<J ガム|0|[ガ]>{ガ行}<pos [名]><s 口香糖ギ><hr size=\"1\"><s グ>";
        record = storedRecord(true, "┼ン", "面包");
        QTest::newRow("voiced katakana, 汉日 reading") << record << "<C 面包|(パン)|面包>{}";

        record = storedRecord(false, "ねこ", "猫");
        // A null and an empty string must render alike, with no ruled line and no empty sense
        // after the categories.
        record.ziliao = QString();
        QTest::newRow("extra material Null") << record << "<J ねこ||[猫]>{}";
        record.ziliao = QStringLiteral("");
        QTest::newRow("extra material empty") << record << "<J ねこ||[猫]>{}";
        // The j and c marks turn into font tags for Japanese and Chinese text, and are recognised
        // in either case; the next row has them in capitals.
        record.ziliao = "[j]猫[/j]は[c]猫[/c]";
        QTest::newRow("marks in lower case, 日汉")
            << record << "<J ねこ||[猫]>{}<hr size=\"1\"><s <font face=\"MS Gothic\"lang=\"JA\">猫</font>は"
                         "<font face=\"宋体\">猫</font>>";
        // The same record turned to the other direction: the head now comes from 402.sys and the
        // extra material from 407.sys, hence the capital S.
        record.hanri = true;
        record.ziliao = "[J]ね[/J][C]猫[/C]";
        QTest::newRow("marks in upper case, 汉日")
            << record << "<C 猫|(ねこ)|猫>{}<hr size=\"1\"><S <font face=\"MS Gothic\"lang=\"JA\">ね</font>"
                         "<font face=\"宋体\">猫</font>>";
        // Fields are HTML: their markup is meant and shown as markup.
        record = storedRecord(false, "ねこ", "<b>猫</b>");
        QTest::newRow("markup in a field") << record << "<J ねこ||[<b>猫</b>]>{}";
    }
    void rendering()
    {
        QFETCH(EntryRecord, record);
        QFETCH(QString, entry);
        // The link back to the edit view stands in front of every rendered entry, so the rows list
        // only what follows it.
        QCOMPARE(RenderPreview(record, m_plain.path() + QStringLiteral("/")), PreviewEditLink() + entry);
    }

    // The record rendered here has no senses or examples, yet a missing 412.sys must still be
    // reported: a template counts as missing even if this record has no text for it.
    void missingTemplateIsNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the head") << "401.sys";
        QTest::newRow("the category line") << "403.sys";
        QTest::newRow("a sense template") << "412.sys";
    }
    void missingTemplateIsNamed()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString sys = folder.path() + QStringLiteral("/");
        QVERIFY(writePlainTemplates(sys));
        QVERIFY(QFile::remove(sys + name));
        const QString shown = RenderPreview(storedRecord(false, "ねこ", "猫"), sys);
        QVERIFY(shown.startsWith(PreviewEditLink()));
        QVERIFY2(shown.contains(name), qPrintable(shown));
        // The message replaces the entry; a half-rendered record must not appear beside it.
        QVERIFY(!shown.contains(QStringLiteral("ねこ")));
    }

    void viewsSwitchTheCommandsThatEdit_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("menu") << "MENU:VIEW:预览" << "MENU:VIEW:编辑";
        QTest::newRow("tool bar") << "TOOLBAR:预览" << "TOOLBAR:编辑";
        // The way out may be a link inside the preview as well as a command. A leading bar in the
        // out column marks it as a link.
        QTest::newRow("the preview's link") << "TOOLBAR:预览" << "|EDIT";
    }
    void viewsSwitchTheCommandsThatEdit()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        Harness editor(m_installation);
        QVERIFY(editor.open(m_installation.dictionary(QStringLiteral("views.YOMIRA"),
                                                      {typed(QStringLiteral("ねこ"), QStringLiteral("[1.1]猫"))})));
        verifyView(editor, false);

        QVERIFY(editor.choose(in));
        verifyView(editor, true);
        QVERIFY(editor.preview.entry.contains(QStringLiteral("ねこ")));
        // The same view again changes nothing, mark included.
        QVERIFY(editor.choose(in));
        verifyView(editor, true);

        // Other links of the preview do nothing; its own link is compared exactly.
        for (const char *href : {"|RIHAN-ねこ%猫", "|edit", "|EDIT2"})
            editor.editor.followPreviewLink(QString::fromUtf8(href));
        QVERIFY(editor.settle());
        verifyView(editor, true);

        // Counted just before going back, so that the comparison at the end covers the return to
        // the edit view alone.
        const int fetches = editor.page.fetches;
        const int forms = editor.page.forms;
        if (out.startsWith(QLatin1Char('|'))) {
            editor.editor.followPreviewLink(out);
            QVERIFY(editor.settle());
        } else {
            QVERIFY(editor.choose(out));
        }
        verifyView(editor, false);
        // The entry page is uncovered as it was: nothing written, nothing reloaded.
        QCOMPARE(editor.page.fetches, fetches);
        QCOMPARE(editor.page.forms, forms);
    }

    void previewShowsWhatWasTyped()
    {
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("typed.YOMIRA"), {typed(QStringLiteral("いぬ"))});
        QVERIFY(editor.open(path));
        // Typed into the page only; the file does not have it yet. Choosing the preview must write
        // the record first and then render it, which is why both the preview and the stored file
        // are checked.
        editor.page.field(3) = QStringLiteral("犬");
        editor.page.field(5) = QStringLiteral("[1.1]狗");
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:预览")));
        QVERIFY2(editor.preview.entry.contains(QStringLiteral("[犬]")), qPrintable(editor.preview.entry));
        QVERIFY(editor.preview.entry.contains(QStringLiteral("狗")));
        QCOMPARE(stored(path).first().hanzi, QStringLiteral("犬"));
    }

    void failedWriteKeepsTheEditView()
    {
        Harness editor(m_installation);
        editor.window.show();
        const QString path = m_installation.dictionary(QStringLiteral("refused.YOMIRA"), {typed(QStringLiteral("いぬ"))});
        QVERIFY(editor.open(path));
        editor.page.field(5) = QStringLiteral("typed");
        // With the file refusing writes, the typed text cannot be stored. The switch must then
        // stop at the error panel, with the edit view still marked and nothing rendered.
        QVERIFY(refuseWrites(path));
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:预览")));
        QVERIFY(editor.shown(EditorWindow::Panel::Error));
        verifyView(editor, false);
        QCOMPARE(editor.preview.shows, 0);
        // Writing is allowed again so that the file is left as other code expects it.
        QVERIFY(allowWrites(path));
    }

    void everyRecordReachedIsRendered()
    {
        Harness editor(m_installation);
        QList<EntryRecord> records;
        for (const char *reading : {"あ", "い", "う"})
            records << typed(QString::fromUtf8(reading), QStringLiteral("[1.1]") + QString::fromUtf8(reading));
        // The second record is 汉日, so its reading appears in round brackets while its neighbours'
        // do not. The walk thus crosses a change of direction both ways.
        records[1].hanri = true;
        QVERIFY(editor.open(m_installation.dictionary(QStringLiteral("walk.YOMIRA"), records)));
        QVERIFY(editor.choose(QStringLiteral("MENU:VIEW:预览")));
        // Steps that cannot move are included on purpose. The third step asks for the record after
        // the last and stays on う, and the one after 最前 asks for the record before the first and
        // stays on あ; each must still render once.
        const QList<std::pair<const char *, const char *>> steps = {
            {"MENU:DICT:下一条", "(い)"}, {"MENU:DICT:下一条", "う"},   {"MENU:DICT:下一条", "う"},
            {"MENU:DICT:最前", "あ"},     {"MENU:DICT:上一条", "あ"}, {"MENU:DICT:最后", "う"},
        };
        for (const auto &[key, reading] : steps) {
            const int shows = editor.preview.shows;
            QVERIFY(editor.choose(QString::fromUtf8(key)));
            QCOMPARE(editor.preview.shows, shows + 1);
            QVERIFY2(editor.preview.entry.contains(QString::fromUtf8(reading)), key);
            // The entry page behind the preview must follow too. The brackets belong to the
            // rendering only, so (い) is compared as い.
            QCOMPARE(editor.page.field(1), QString::fromUtf8(reading).remove(QLatin1Char('(')).remove(QLatin1Char(')')));
        }
        // Dragging the navigator renders too.
        editor.window.navigator()->setValue(2);
        // The signal is what tells the editor of the drag. Position 2 is the second record, so
        // positions count from 1.
        Q_EMIT editor.window.navigator()->Change();
        QVERIFY(editor.settle());
        QVERIFY(editor.preview.entry.contains(QStringLiteral("(い)")));
        verifyView(editor, true);
    }

    // Closed in the preview view, then a file opened: the preview view goes on, showing the
    // new file's record, and the commands that edit stay off while it shows.
    void closeInThePreviewThenOpen()
    {
        Harness editor(m_installation);
        QVERIFY(editor.open(m_installation.dictionary(QStringLiteral("first.YOMIRA"), {typed(QStringLiteral("はじめ"))})));
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:预览")));
        QVERIFY(editor.choose(QStringLiteral("MENU:FILE:关闭")));
        QVERIFY(editor.shown(EditorWindow::Panel::Start));
        // With no file the disabled commands are those that depend on one, not the editing ones,
        // so verifyView does not fit here. The view marks stay on the preview although the start
        // panel shows.
        QCOMPARE(disabledKeys(editor.commands()), sorted(EditorButtons::fileDependent()));
        QCOMPARE(checkedViewKeys(editor.commands()), (QStringList{"MENU:VIEW:预览", "TOOLBAR:预览"}));

        QVERIFY(editor.open(m_installation.dictionary(QStringLiteral("second.YOMIRA"), {typed(QStringLiteral("つぎ"))})));
        QVERIFY(!editor.shown(EditorWindow::Panel::Start));
        verifyView(editor, true);
        QVERIFY(editor.preview.entry.contains(QStringLiteral("つぎ")));
        QVERIFY(editor.choose(QStringLiteral("MENU:VIEW:编辑")));
        verifyView(editor, false);
    }

    // Commands chosen while the preview view was on its way wait their turn, and those it
    // switches off do not run when their turn comes.
    void commandsThatEditDoNotRunBehindThePreview()
    {
        Harness editor(m_installation);
        const QString path = m_installation.dictionary(QStringLiteral("queued.YOMIRA"), {typed(QStringLiteral("あ"))});
        QVERIFY(editor.open(path));
        // All four are triggered without settling between them, so the last three are chosen
        // before the switch to the preview has finished. Whether a command may run has to be
        // decided when its turn comes, not when it was chosen.
        for (const char *key : {"TOOLBAR:预览", "TOOLBAR:添加", "MENU:DICT:汉日", "TOOLBAR:粘贴"})
            editor.commands().action(QString::fromUtf8(key))->trigger();
        QVERIFY(editor.settle());
        verifyView(editor, true);
        // One check for each command that must not run: no record added, the direction not
        // changed, and no paste passed on to the page.
        QCOMPARE(stored(path).size(), 1);
        QVERIFY(!stored(path).first().hanri);
        QVERIFY(editor.page.editCommands.isEmpty());
    }

    // A record whose rendering fails shows why, never the record shown before it.
    void failedRenderingNeverShowsThePreviousRecord()
    {
        // An installation of its own, because a template is removed from it below and the other
        // tests render with the shared one.
        Installation installation;
        Harness editor(installation);
        QVERIFY(editor.open(installation.dictionary(QStringLiteral("broken.YOMIRA"),
                                                    {typed(QStringLiteral("あ"), QStringLiteral("[1.1]甲")),
                                                     typed(QStringLiteral("い"), QStringLiteral("[1.1]乙"))})));
        QVERIFY(editor.choose(QStringLiteral("TOOLBAR:预览")));
        QVERIFY(editor.preview.entry.contains(QStringLiteral("甲")));
        // Removed after the first record has been rendered with it, so the next rendering has to
        // notice that the file is gone.
        QVERIFY(QFile::remove(installation.sysFolder() + QStringLiteral("406.sys")));
        QVERIFY(editor.choose(Next));
        QVERIFY2(editor.preview.entry.contains(QStringLiteral("406.sys")), qPrintable(editor.preview.entry));
        QVERIFY(!editor.preview.entry.contains(QStringLiteral("甲")));
        // The message still carries the link back, so the user can leave the preview.
        QVERIFY(editor.preview.entry.contains(QStringLiteral("|EDIT")));
        // Only the rendering failed; the move to the second record went through.
        QCOMPARE(editor.page.field(1), QStringLiteral("い"));
    }

    void helpOpensTheIndexWithTheDesktopsProgram_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("menu") << "MENU:HELP:内容";
        QTest::newRow("tool bar") << "TOOLBAR:帮助";
    }
    void helpOpensTheIndexWithTheDesktopsProgram()
    {
        QFETCH(QString, key);
        Harness editor(m_installation); // no file open: help is always there
        QVERIFY(editor.choose(key));
        const QString index = QDir::cleanPath(m_installation.programFolder() + QStringLiteral("HELP/INDEX.HTM"));
        // Comparing the whole list also shows that the page was opened exactly once.
        QCOMPARE(editor.urls.opened, QStringList{QUrl::fromLocalFile(index).toString()});
    }

    // Without a program for the page, known at once or only after the desktop took it: the
    // error panel names the page; its OK puts it away.
    void helpThatDoesNotOpenIsSaid_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("later");
        QTest::newRow("menu, at once") << "MENU:HELP:内容" << false;
        QTest::newRow("tool bar, later") << "TOOLBAR:帮助" << true;
    }
    void helpThatDoesNotOpenIsSaid()
    {
        QFETCH(QString, key);
        QFETCH(bool, later);
        Harness editor(m_installation);
        (later ? editor.urls.givesUpLater : editor.urls.refusesAtOnce) = true;
        QVERIFY(editor.choose(key));
        // Waited for, because in the later case the failure may arrive only after the command
        // itself has settled.
        QTRY_VERIFY(editor.shown(EditorWindow::Panel::Error));
        const QString index = QDir::cleanPath(m_installation.programFolder() + QStringLiteral("HELP/INDEX.HTM"));
        QCOMPARE(editor.errorReason(), QStringLiteral("无法打开“%1”：没有可以打开它的程序。").arg(index));
        QVERIFY(editor.answer(EditorWindow::Panel::Error, 0));
        QVERIFY(!editor.shown(EditorWindow::Panel::Error));
    }

    // The About box does not wait for the user; closing the window closes it.
    void aboutBoxGoesWithTheWindow()
    {
        Harness editor(m_installation);
        editor.window.show();
        QVERIFY(editor.choose(QStringLiteral("MENU:HELP:关于")));
        // A guarded pointer, since the box may be deleted along with its window; it then turns
        // null instead of dangling.
        QPointer<QMessageBox> box = editor.window.about()->box();
        QVERIFY(box && box->isVisible());
        // Non-modal, so choose can return while the box is open and the window can still be closed
        // beneath it.
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QVERIFY(box->text().contains(QStringLiteral("YomiraEdit")));
        editor.window.close();
        QVERIFY(editor.settle());
        QVERIFY(!editor.window.isVisible());
        // Either outcome is accepted: the box deleted, or still there but hidden.
        QTRY_VERIFY(!box || !box->isVisible());
    }
};

YOMIRA_TEST(PreviewTest)
#include "tst_Preview.moc"
