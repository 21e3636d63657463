/*
 * Turns an index kind and an argument into a page of the index pane. ShowIndexPage() goes through
 * the lookup runner if one is set; showNow() then asks buildPage() for a Page, whose text comes
 * from a file in the system folder or from a walk over the record set, and puts it into the pane
 * with its title and back command. Page levels run from 1 (general index) to 4 (words of one
 * character) and decide which scroll position is restored. The code of the last radical page is
 * kept, because the level 4 lists build their back command from it.
 */
#include "IndexPages.h"

#include "dictfile/DictionaryColumns.h"
#include "text/EntryLinkKey.h"
#include "text/ListLine.h"
#include "ListWalk.h"
#include "search/LookupRunner.h"
#include "pages/LinkDispatcher.h"
#include "pages/PageFrame.h"
#include "pages/PaneHost.h"
#include "text/StoreForm.h"
#include "search/TextCriterion.h"
#include "text/TextFiles.h"

namespace {

const QLatin1String Slot("[@L]");

// Chinese and Japanese share code points, so the font and language are named to get the Japanese
// shapes. `c` is inserted as it is and must already be escaped, as titleCharacter() returns it.
QString japaneseTitleCharacter(const QString &c)
{
    return QStringLiteral("<font face=\"MS Gothic\"><span lang=\"JA\">") + c + QStringLiteral("</span></font>");
}

// The first character of `text` (a whole code point), for a title.
QString firstCharacter(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // A character outside the basic plane takes two units, and cutting after the first would leave
    // half of it. Escaping comes after the cut, so "<" yields a whole "&lt;".
    const int length = text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
    return text.left(length).toHtmlEscaped();
}

// The character an entry list's pattern begins with: brackets of a character class removed.
QString titleCharacter(QString pattern)
{
    // For the pattern "[かが]" the title shows か.
    pattern.remove(QLatin1Char('['));
    pattern.remove(QLatin1Char(']'));
    return firstCharacter(pattern);
}

// For the reading よむ and the written form 読む the kana list shows "よむ[読む]", the pinyin list
// "読む（よむ）" and the kanji lists "読む(よむ)". The first two drop the brackets when the part inside them
// is empty.
QString listRowText(int kind, const QString &jiaming, const QString &hanzi)
{
    switch (kind) {
    case IndexPages::IndexKanaWords:
        return DisplayForm(hanzi.isEmpty() ? jiaming : jiaming + QLatin1Char('[') + hanzi + QLatin1Char(']'));
    case IndexPages::IndexPinyinWords:
        return DisplayForm(jiaming.isEmpty() ? hanzi
                                             : hanzi + QStringLiteral("（") + jiaming + QStringLiteral("）"));
    default: // the kanji lists always show the parentheses
        return DisplayForm(hanzi) + QLatin1Char('(') + DisplayForm(jiaming + QLatin1Char(')'));
    }
}

} // namespace

IndexPages::IndexPages(PaneHost &panes, PageFrame &frame, Recordset &dictRs, const QString &sysFolder)
    : IndexPages(panes, frame, sysFolder)
{
    m_dictRs = &dictRs;
}

IndexPages::IndexPages(PaneHost &panes, PageFrame &frame, const QString &sysFolder)
    : m_panes(panes), m_frame(frame), m_sysFolder(sysFolder)
{
    // File names are appended to the folder directly, so the separator has to be there.
    if (!m_sysFolder.endsWith(QLatin1Char('/')))
        m_sysFolder += QLatin1Char('/');
}

QString IndexPages::inFrame(const QString &text) const
{
    QString page = m_listTemplate;
    return page.replace(Slot, text);
}

// The file is named by the last three characters of the code: "口123" gives "123.sys". An empty
// result means that the code names no page.
QString IndexPages::radicalPageFile(const QString &code)
{
    if (code.size() < 3)
        return QString();
    const QString name = code.right(3);
    for (const QChar c : name)
        if (c.unicode() > 0x7F || !c.isLetterOrNumber())
            return QString(); // only a plain name: the code must not lead out of the folder
    return name + QStringLiteral(".sys");
}

void IndexPages::buildRadicalPage(Page &page, int kind, const QString &code)
{
    const bool chinese = kind == IndexCnRadicalPage;
    page.level = 3;
    // This code begins with a table's name instead of a radical; the general rule would cut it
    // down to its first character.
    if (chinese && code.startsWith(QStringLiteral("难检字表")))
        page.title = QStringLiteral("中文难检字表");
    else
        page.title = (chinese ? QStringLiteral("中文部首索引-") : QStringLiteral("日文部首索引-"))
            + firstCharacter(code) + QStringLiteral("部");
    page.backCommand = chinese ? QStringLiteral("FH-ZWBSSY") : QStringLiteral("FH-RWBSSY");
    const QString file = radicalPageFile(code);
    if (file.isEmpty()) {
        page.text = AppendHtmlLine(QStringLiteral("（部首代码“%1”无效，没有对应的字表。）").arg(code.toHtmlEscaped()),
                                   QString(), false, 5);
        return;
    }
    page.text = ReadTemplateFile(m_sysFolder + file);
    // Kept only when the code gave a file name, so the back command of a word list does not lead
    // to the notice about an invalid code.
    m_radicalPageCode = code;
}

// Title, back command and level are set before anything can fail, so that a page with an error
// notice still has its heading and a way back.
void IndexPages::buildEntryList(Page &page, int kind, const QString &argument)
{
    const QString c = titleCharacter(argument);
    switch (kind) {
    case IndexKanaWords:
        page.title = QStringLiteral("日文假名索引-") + japaneseTitleCharacter(c);
        page.backCommand = QStringLiteral("FH-RWJMSY");
        page.level = 3;
        break;
    case IndexJpKanjiWords:
        page.title = QStringLiteral("日文部首索引-") + japaneseTitleCharacter(c);
        // Before any radical character page was shown there is none to go back to.
        page.backCommand = m_radicalPageCode.isEmpty() ? QStringLiteral("FH-RWBSSY")
                                                       : QStringLiteral("FH-RWBSSZY-") + m_radicalPageCode;
        page.level = 4;
        break;
    case IndexCnHanziWords:
        page.title = QStringLiteral("中文部首索引-") + c;
        page.backCommand = m_radicalPageCode.isEmpty() ? QStringLiteral("FH-ZWBSSY")
                                                       : QStringLiteral("FH-ZWBSSZY-") + m_radicalPageCode;
        page.level = 4;
        break;
    default:
        page.title = QStringLiteral("中文拼音索引-") + c;
        page.backCommand = QStringLiteral("FH-ZWPYSY");
        page.level = 3;
        break;
    }

    // The argument is a pattern of the database's "like", used as it arrives.
    const TextCriterion startsLike = TextCriterion::like(argument + QLatin1Char('*'));
    if (!startsLike.isValid()) {
        page.text = AppendHtmlLine(
            QStringLiteral("（索引条件“%1”有误，无法列出词条。）").arg(argument.toHtmlEscaped()), QString(), false, 5);
        return;
    }
    // The kana and pinyin lists test the reading alone. The two character lists test the written
    // form and also the direction flag, since the same character can begin entries of both
    // directions.
    const bool byReading = kind == IndexKanaWords || kind == IndexPinyinWords;
    const bool wantHanri = kind == IndexCnHanziWords;
    const bool japanese = kind == IndexKanaWords || kind == IndexJpKanjiWords;

    QString rows;
    int listed = 0;
    int counter = 0;
    // Starts as Failed so that, without a record set, the list carries the read error notice and
    // does not pass for an empty index.
    ListWalk::End end = ListWalk::End::Failed;
    if (m_dictRs) {
        ListWalk walk(*m_dictRs, kind == IndexCnHanziWords ? ListWalk::PairRule::WrittenOnly
                                                           : ListWalk::PairRule::ReadingAndWritten);
        if (m_pump)
            walk.setEventPump(m_pump);
        // A waiting lookup ends the walk early; without this check it would have to wait until the
        // whole record set had been read.
        if (m_runner)
            walk.setSupersededCheck([this] { return m_runner->hasPending(); });
        end = walk.run(
            [&](const RecordView &row, const DictionaryColumns &columns) {
                if (byReading)
                    return startsLike.matches(row.utf8(columns[EntryRecord::Jiaming]));
                return row.boolean(columns[EntryRecord::Hanri]) == wantHanri
                    && startsLike.matches(row.utf8(columns[EntryRecord::Hanzi]));
            },
            [&](const ListWalk::Row &row) {
                const QString link = QStringLiteral("RIHAN-") + EntryLinkKey::make(row.jiaming, row.hanzi);
                AppendListRow(rows, listRowText(kind, row.jiaming, row.hanzi), link, japanese);
                ++listed;
                // The counter wraps at 100 and the bar is moved only at each tenth row: it shows
                // 10, 20 and so on to 90, then 0 again.
                counter = (counter + 1) % 100;
                m_panes.setProgressVisible(true);
                if (counter % 10 == 0)
                    m_panes.setProgressValue(counter);
            });
    }
    // Hidden before the outcome is looked at, so the bar also goes away when the walk was
    // superseded.
    m_panes.setProgressVisible(false);
    // The rows found so far are dropped; showNow() sees the flag and puts the former page back.
    if (end == ListWalk::End::Superseded) {
        page.superseded = true;
        return;
    }
    if (listed == 0)
        rows = QStringLiteral("<p>　</p><p>[空]</p>");
    // Placed in front of whatever rows there are: a walk that fails before its first match shows
    // both this notice and the mark for an empty list.
    if (end == ListWalk::End::Failed)
        rows = AppendHtmlLine(QStringLiteral("（读取词典时出错，此列表可能是不完全的。）"), QString(), false, 5) + rows;
    page.text = rows;
}

// Does not touch the pane's body or header. The caller has to check `superseded` and `known`
// before using the other fields, which are not filled for an unknown kind.
IndexPages::Page IndexPages::buildPage(int kind, const QString &argument)
{
    Page page;
    page.known = true;
    auto fromTemplate = [&](const char *file, const QString &title, const QString &back, int level) {
        page.text = ReadTemplateFile(m_sysFolder + QLatin1String(file));
        page.title = title;
        page.backCommand = back;
        page.level = level;
    };
    const QString toGeneral = QStringLiteral("FH-ZSY");
    switch (kind) {
    case IndexGeneral:
        // The general index is the top level, so it has no back command.
        fromTemplate("001.sys", QStringLiteral("总索引"), QString(), 1);
        break;
    case IndexKana:
        fromTemplate("002.sys", QStringLiteral("日文假名索引"), toGeneral, 2);
        break;
    case IndexJpRadicals:
        fromTemplate("003.sys", QStringLiteral("日文部首索引"), toGeneral, 2);
        break;
    case IndexCnRadicals:
        fromTemplate("418.sys", QStringLiteral("中文部首索引"), toGeneral, 2);
        break;
    case IndexPinyin:
        fromTemplate("400.sys", QStringLiteral("中文拼音索引"), toGeneral, 2);
        break;
    case IndexJpRadicalPage:
    case IndexCnRadicalPage:
        buildRadicalPage(page, kind, argument);
        break;
    case IndexKanaWords:
    case IndexJpKanjiWords:
    case IndexCnHanziWords:
    case IndexPinyinWords:
        buildEntryList(page, kind, argument);
        break;
    default:
        page.known = false;
        break;
    }
    return page;
}

void IndexPages::ShowIndexPage(int kind, const QString &argument)
{
    // Kind and argument are captured by value, because the runner may call showNow() after this
    // method has returned.
    if (m_runner)
        m_runner->run([this, kind, argument] { showNow(kind, argument); });
    else
        showNow(kind, argument);
}

void IndexPages::showNow(int kind, const QString &argument)
{
    // The position has to be read before the loading notice replaces the body, as it belongs to
    // the page being left. The range check skips levels that have no slot.
    if (m_level >= 0 && m_level < m_scrollPos.size())
        m_scrollPos[m_level] = m_panes.indexScrollTop();
    const QString covered = m_panes.indexBody();
    m_panes.setIndexBody(inFrame(QStringLiteral("正在加载...")));

    const Page page = buildPage(kind, argument);
    if (page.superseded) {
        // Another lookup waits: the pane shows what it showed before.
        m_panes.setIndexBody(covered);
        // m_level has not changed, so this is the position saved above; value() gives 0 if the
        // level has no slot.
        m_panes.setIndexScrollTop(m_scrollPos.value(m_level));
        return;
    }
    if (!page.known) {
        m_panes.setIndexBody(inFrame(QString()));
        // Level 0 lies below the levels of real pages, so whichever page comes next counts as
        // deeper and starts at its top. The header bar stays as it was.
        m_level = 0;
        return;
    }
    m_frame.SetHeaderBar(page.title, QString(), QString(), page.backCommand, QString(), 0);
    m_panes.setIndexBody(inFrame(page.text));
    // Going back from a word list (4) to a radical page (3) restores the place saved for level 3,
    // while opening a level 4 list from there starts at the top. A page of the same level takes
    // over the position just saved.
    m_panes.setIndexScrollTop(page.level <= m_level ? m_scrollPos.value(page.level) : 0);
    m_level = page.level;
}

// The words with "FH-" are the ones the page builders write as back commands, so a change there
// must be made here too. The handlers hold a reference to `index`, which must live as long as they
// can be called.
void registerIndexCommands(LinkDispatcher &dispatcher, IndexPages &index)
{
    const auto show = [&index](int kind) { return [&index, kind] { index.ShowIndexPage(kind, QString()); }; };
    const auto showWith = [&index](int kind) {
        return [&index, kind](const QString &argument) { index.ShowIndexPage(kind, argument); };
    };
    dispatcher.addWord(QStringLiteral("FH-ZSY"), show(IndexPages::IndexGeneral));
    dispatcher.addWord(QStringLiteral("FH-RWJMSY"), show(IndexPages::IndexKana));
    dispatcher.addWord(QStringLiteral("FH-ZWPYSY"), show(IndexPages::IndexPinyin));
    dispatcher.addWord(QStringLiteral("FH-RWBSSY"), show(IndexPages::IndexJpRadicals));
    dispatcher.addWord(QStringLiteral("FH-ZWBSSY"), show(IndexPages::IndexCnRadicals));
    dispatcher.addPrefix(QStringLiteral("FH-RWBSSZY-"), showWith(IndexPages::IndexJpRadicalPage));
    dispatcher.addPrefix(QStringLiteral("FH-ZWBSSZY-"), showWith(IndexPages::IndexCnRadicalPage));
    dispatcher.addWord(QStringLiteral("RWJMSY"), show(IndexPages::IndexKana));
    dispatcher.addPrefix(QStringLiteral("RWJMSY-"), showWith(IndexPages::IndexKanaWords));
    dispatcher.addWord(QStringLiteral("ZWPYSY"), show(IndexPages::IndexPinyin));
    dispatcher.addPrefix(QStringLiteral("ZWPYSY-"), showWith(IndexPages::IndexPinyinWords));
    dispatcher.addWord(QStringLiteral("RWBSSY"), show(IndexPages::IndexJpRadicals));
    dispatcher.addWord(QStringLiteral("ZWBSSY"), show(IndexPages::IndexCnRadicals));
    dispatcher.addPrefix(QStringLiteral("RWBSSY-"), showWith(IndexPages::IndexJpRadicalPage));
    dispatcher.addPrefix(QStringLiteral("ZWBSSY-"), showWith(IndexPages::IndexCnRadicalPage));
    // Unlike the other pairs, this prefix and its "FH-" form open different pages: "RWBSSZY-"
    // lists the words of a character, "FH-RWBSSZY-" returns to the radical page that the list was
    // opened from. The Chinese pair works the same way.
    dispatcher.addPrefix(QStringLiteral("RWBSSZY-"), showWith(IndexPages::IndexJpKanjiWords));
    dispatcher.addPrefix(QStringLiteral("ZWBSSZY-"), showWith(IndexPages::IndexCnHanziWords));
}
