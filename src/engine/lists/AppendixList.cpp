/*
 * Answers a "JS-" link by walking the dictionary record set and collecting a link row for each
 * entry whose category field contains the category. ShowAppendixList() normalises the category and
 * passes build() to the lookup runner if one is set, else calls it directly. build() covers the
 * main pane with a wait notice, runs the walk, and then either shows the list or puts the covered
 * page back, depending on how the walk ended.
 */
#include "AppendixList.h"

#include "dictfile/DictionaryColumns.h"
#include "search/DictionarySearch.h"
#include "pages/LinkDispatcher.h"
#include "text/EntryLinkKey.h"
#include "text/ListLine.h"
#include "ListWalk.h"
#include "search/LookupRunner.h"
#include "pages/PageFrame.h"
#include "pages/PaneHost.h"
#include "pages/WindowEvents.h"
#include "PlainContains.h"
#include "text/StoreForm.h"

AppendixList::AppendixList(PaneHost &panes, PageFrame &frame, Recordset &dictRs, DictionarySearch &search)
    : m_panes(panes)
    , m_frame(frame)
    , m_dictRs(dictRs)
    , m_search(search)
{
}

void AppendixList::ShowAppendixList(QString &category)
{
    ToStoreForm(category);
    if (m_runner) {
        // The runner may call back after this method has returned, when the caller's string is
        // gone, so the lambda holds a copy.
        const QString stored = category;
        m_runner->run([this, stored] { build(stored); });
    } else {
        build(category);
    }
}

void AppendixList::build(const QString &category)
{
    // A stop request left over from an earlier search would end this walk at once.
    m_search.setAbortSearch(false);
    if (category.isEmpty())
        return;
    const auto inFrame = [this](const QString &text) { return QString(m_listTemplate).replace(QLatin1String("[@L]"), text); };
    const QString covered = m_panes.mainBody();
    m_panes.setMainBody(inFrame(QStringLiteral("<P>正在加载附录内容，请稍候...</p>")
                                + AppendHtmlLine(QStringLiteral("[点击此处或按ESC按键中止]"), QStringLiteral("CANCEL"), false, 0)));
    // Window events are let through before the walk starts, so that the notice and its cancel link
    // can appear.
    if (m_pump)
        m_pump();
    else
        WindowEvents::pumpThrottled();

    ListWalk walk(m_dictRs, ListWalk::PairRule::ReadingAndWritten);
    if (m_pump)
        walk.setEventPump(m_pump);
    walk.setStopCheck([this] { return m_search.AbortSearch(); });
    if (m_runner)
        walk.setSupersededCheck([this] { return m_runner->hasPending(); });

    // Pattern characters in a category are plain text: "C#" is a category like any other.
    const PlainContains inCategories(category);
    QString rows;
    int progress = 0;
    const ListWalk::End end = walk.run(
        [&](const RecordView &row, const DictionaryColumns &columns) {
            return inCategories.in(row, columns[EntryRecord::Fenlei]);
        },
        [&](const ListWalk::Row &row) {
            // A reading よむ with the written form 読む gives "よむ[読む]"; without a written form the
            // reading stands alone.
            const QString text = DisplayForm(row.hanzi.isEmpty() ? row.jiaming
                                                                 : row.jiaming + QLatin1Char('[') + row.hanzi + QLatin1Char(']'));
            const QString link = QStringLiteral("RIHAN-") + EntryLinkKey::make(row.jiaming, row.hanzi);
            AppendListRow(rows, text, link, !row.hanri);
            // The number of matches is not known beforehand, so the bar runs from 0 to 99 and
            // starts again.
            progress = (progress + 1) % 100;
            m_panes.setProgressVisible(true);
            m_panes.setProgressValue(progress);
        });
    m_panes.setProgressVisible(false);

    if (end == ListWalk::End::Superseded) {
        // Another lookup waits: it shows the next page, this list shows none.
        m_panes.setMainBody(covered);
        return;
    }
    // A stopped or failed walk still shows the rows it found; the note keeps them from passing for
    // the full list.
    QString note;
    if (end == ListWalk::End::Stopped)
        note = QStringLiteral("（由于中止了加载操作，此结果可能是不完全的。）");
    else if (end == ListWalk::End::Failed)
        note = QStringLiteral("（读取词典时出错，此结果可能是不完全的。）");
    if (rows.isEmpty())
        rows = QStringLiteral("[空]");
    const QString page = AppendHtmlLine(QStringLiteral("<B>附录：") + DisplayForm(category).toHtmlEscaped()
                                            + QStringLiteral("</B>") + note,
                                        QString(), false, 5)
        + AppendHtmlLine(QStringLiteral("-[返回]-"), QStringLiteral("FULU"), false, 0)
        + AppendHtmlLine(QStringLiteral("-"), QString(), false, 0) + rows;
    m_frame.showPage(inFrame(page), PageFrame::PageKindList);
}

void registerAppendixCommands(LinkDispatcher &dispatcher, AppendixList &appendix)
{
    dispatcher.addPrefix(QStringLiteral("JS-"), [&appendix](const QString &argument) {
        // ShowAppendixList() rewrites its argument to store form, so it needs a string of its own.
        QString category = argument;
        appendix.ShowAppendixList(category);
    });
}
