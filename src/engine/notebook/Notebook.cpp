#include "Notebook.h"

#include "search/DictionarySearch.h"
#include "text/ListLine.h"
#include "NotebookConnection.h"
#include "NotebookKey.h"
#include "NotebookRows.h"
#include "pages/PageFrame.h"
#include "pages/PaneHost.h"
#include "pages/WindowEvents.h"
#include "ShownPageRewrite.h"

#include <QStringList>

namespace {

const QString Notice() { return QStringLiteral("提示"); }
const QString Question() { return QStringLiteral("问题"); }
const QString Error() { return QStringLiteral("错误"); }

// A notebook row whose key has no "%" names no entry: it is shown under this reading, which
// tells the user to delete it, rather than lost.
const QString RepairPrefix()
{
    return QStringLiteral("这是一个由于0325版的BUG而生成的词条，不能使用，请删除它。->%");
}

} // namespace

Notebook::Notebook(PaneHost &panes, PageFrame &frame, DictionarySearch &search, NotebookConnection &notebook)
    : m_panes(panes)
    , m_frame(frame)
    , m_search(search)
    , m_notebook(notebook)
    , m_table(notebook.table())
{
}

bool Notebook::contains(const QString &key)
{
    return m_notebook.ensureOpen() && m_table.lookUp(key) == NotebookTable::Lookup::Present;
}

bool Notebook::openOrSay()
{
    if (m_notebook.ensureOpen())
        return true;
    m_frame.ShowMessagePage(Error(), QStringLiteral("生词本无法打开：") + m_notebook.failureReason() + QStringLiteral("。"));
    return false;
}

QString Notebook::alreadyPresentText()
{
    return QStringLiteral("该词汇已经在生词本中存在。");
}

void Notebook::pump()
{
    if (m_pump) {
        m_pump();
        return;
    }
    WindowEvents::pumpThrottled();
}

void Notebook::showFailure(const QString &what)
{
    // The user is told what went wrong in words of the program, never in SQLite's.
    m_frame.ShowMessagePage(Error(), what + m_table.failureReason() + QStringLiteral("。"));
}

void Notebook::showWriteFailure()
{
    showFailure(QStringLiteral("生词本无法写入："));
}

bool Notebook::canAdd(const QString &key)
{
    if (!NotebookKey::isWellFormed(key)) {
        m_frame.ShowMessagePage(Notice(), QStringLiteral("当前页面没有可以加入生词本的词条。"));
        return false;
    }
    if (!openOrSay())
        return false;
    switch (m_table.lookUp(key)) {
    case NotebookTable::Lookup::Absent:
        return true;
    case NotebookTable::Lookup::Present:
        m_frame.ShowMessagePage(Notice(), alreadyPresentText());
        return false;
    case NotebookTable::Lookup::Failed:
        showFailure(QStringLiteral("生词本无法读取："));
        return false;
    }
    return false;
}

void Notebook::AskAddToNotebook(const QString &key)
{
    if (!canAdd(key))
        return;
    m_frame.ShowConfirmPage(Question(), QStringLiteral("您确定要将此条目加入生词本？"),
                            QStringLiteral("TIANJIASHENGCIB"));
}

void Notebook::AddToNotebook(const QString &key)
{
    if (!NotebookKey::isWellFormed(key)) {
        canAdd(key); // says why
        return;
    }
    if (!openOrSay())
        return;
    switch (m_table.add(key)) {
    case NotebookTable::Change::Done:
        remakeShownNotebookPage();
        return;
    case NotebookTable::Change::Unchanged:
        m_frame.ShowMessagePage(Notice(), alreadyPresentText());
        return;
    case NotebookTable::Change::Failed:
        showWriteFailure();
        return;
    }
}

void Notebook::AskDeleteFromNotebook(const QString &key)
{
    m_frame.ShowConfirmPage(Question(), QStringLiteral("您确定要将此条目从生词本中删除？"),
                            QLatin1String("SHANCHUSHENGCIBENB-") + key.toHtmlEscaped());
}

void Notebook::DeleteFromNotebook(const QString &key)
{
    if (!openOrSay())
        return;
    QString stored;
    switch (m_table.remove(key, &stored)) {
    case NotebookTable::Change::Failed:
        // The row stays in the notebook, so it stays on the page too.
        showWriteFailure();
        return;
    case NotebookTable::Change::Unchanged:
        // Gone already (the drill may have removed it): the page shows the file as it is now
        // under the message.
        remakeShownNotebookPage();
        m_frame.ShowMessagePage(Error(), QStringLiteral("未知原因没有找到要删除的项目。"));
        return;
    case NotebookTable::Change::Done:
        break;
    }
    if (m_frame.pageKind() == PageFrame::PageKindNotebook) {
        remakeShownNotebookPage();
        return;
    }
    // Rows imported onto another page go from it too.
    QString body = m_panes.mainBody();
    int removed = NotebookRows::removeRow(body, key);
    if (stored != key)
        removed += NotebookRows::removeRow(body, stored);
    if (removed > 0)
        RewriteShownPage(m_frame, m_panes, body);
}

Notebook::ImportResult Notebook::importKey(const QString &key, QString &rows)
{
    if (!NotebookKey::isWellFormed(key))
        return ImportResult::Refused;
    if (!m_notebook.ensureOpen())
        return ImportResult::Failed;
    switch (m_table.add(key)) {
    case NotebookTable::Change::Done:
        break;
    case NotebookTable::Change::Unchanged:
        return ImportResult::Present;
    case NotebookTable::Change::Failed:
        return ImportResult::Failed;
    }
    rows += NotebookRows::row(key);
    return ImportResult::Added;
}

void Notebook::appendToShownPage(const QString &rows)
{
    if (rows.isEmpty())
        return;
    // The rows go at the end of the list: before what the list frame puts after its list,
    // when the page is a list page, else at the very end.
    QString body = m_panes.mainBody();
    const qsizetype slot = m_listTemplate.indexOf(QLatin1String("[@L]"));
    const QString frameTail = slot < 0 ? QString() : m_listTemplate.mid(slot + 4);
    if (!frameTail.isEmpty() && body.endsWith(frameTail))
        body.insert(body.size() - frameTail.size(), rows);
    else
        body += rows;
    RewriteShownPage(m_frame, m_panes, body);
}

Notebook::ImportResult Notebook::ImportNotebookEntry(const QString &key)
{
    QString rows;
    const ImportResult result = importKey(key, rows);
    appendToShownPage(rows);
    return result;
}

QString Notebook::repairedKey(const QString &key)
{
    QString repaired = RepairPrefix() + key;
    repaired.replace(QLatin1String("RH"), QLatin1String("HR"));
    // The rewrite is stored; when it cannot be, the row is shown as it is, so its delete link
    // still names the stored key.
    if (m_table.rewrite(key, repaired) != NotebookTable::Change::Done)
        return key;
    return repaired;
}

QString Notebook::rowFor(const QString &key)
{
    return NotebookRows::row(key.contains(QLatin1Char('%')) ? key : repairedKey(key));
}

void Notebook::remakeShownNotebookPage()
{
    if (m_frame.pageKind() != PageFrame::PageKindNotebook || !m_table.open())
        return;
    QString rows;
    for (const QString &key : m_table.keys())
        rows += rowFor(key);
    RewriteShownPage(m_frame, m_panes,
                     QString(m_listTemplate).replace(QLatin1String("[@L]"), NotebookRows::page(QString(), rows)));
}

void Notebook::ShowNotebook()
{
    const int build = ++m_build;
    m_search.setAbortSearch(false);
    if (!openOrSay())
        return;
    const QString before = m_panes.mainBody();
    m_panes.setMainBody(QString(m_listTemplate).replace(QLatin1String("[@L]"), NotebookRows::loadingText()));
    if (!m_table.open()) {
        m_panes.setMainBody(before);
        showFailure(QStringLiteral("生词本无法打开："));
        return;
    }
    pump();
    if (build != m_build)
        return;

    // The keys are taken first, so a row added or deleted while events run does not move
    // the walk.
    const QStringList keys = m_table.keys();

    QString abortNote;
    QString rows;
    int progress = 0;
    bool progressShown = false;
    for (const QString &key : keys) {
        if (m_search.AbortSearch()) {
            abortNote = NotebookRows::abortNote();
            break;
        }
        rows += rowFor(key);
        pump();
        if (build != m_build) // a newer build took over and shows its own page
            return;
        progress = progress == 100 ? 0 : progress + 1;
        if (!progressShown) {
            m_panes.setProgressVisible(true);
            progressShown = true;
        }
        if (progress % 10 == 0)
            m_panes.setProgressValue(progress);
    }
    m_panes.setProgressVisible(false);
    m_frame.showPage(QString(m_listTemplate).replace(QLatin1String("[@L]"), NotebookRows::page(abortNote, rows)),
                     PageFrame::PageKindNotebook);
}
