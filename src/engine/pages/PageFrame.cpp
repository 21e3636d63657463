/*
 * Draws the header bar and moves pages between the main pane and a history of numbered steps.
 * Steps count from 1, and page texts, kinds and remakes sit in three parallel lists at index step
 * - 1. A new page goes through showPage: body, then header, then push, since the push reads the
 * body back from the pane and the kind that the header call stored. Pushes and moves end by
 * trimming page texts to the byte budget. Message pages stay outside the history and only remember
 * the body they cover.
 */
#include "PageFrame.h"

#include "LinkSeal.h"
#include "PaneHost.h"
#include "text/TextFiles.h"

#include <algorithm>
#include <cstdlib>

PageFrame::PageFrame(PaneHost &panes, const QString &sysFolder)
    : m_panes(panes), m_sysFolder(sysFolder)
{
    if (!m_sysFolder.endsWith(QLatin1Char('/')))
        m_sysFolder += QLatin1Char('/');
}

QString PageFrame::sysFile(const QString &name) const
{
    return m_sysFolder + name;
}

QString PageFrame::fragmentFileName(int kind)
{
    switch (kind) {
    case PageKindList: return QStringLiteral("415.sys");
    case PageKindEntry: return QStringLiteral("416.sys");
    case PageKindNotebook: return QStringLiteral("417.sys");
    case PageKindHelp: return QStringLiteral("420.sys");
    default: return QString();
    }
}

void PageFrame::SetHeaderBar(const QString &title, const QString &status, const QString &searchMode,
                             const QString &backCommand, const QString &fragment, int leftPaneMode)
{
    if (!title.isEmpty())
        m_title = title;
    if (!status.isEmpty())
        m_status = status;
    if (!searchMode.isEmpty())
        m_searchMode = searchMode;
    if (!fragment.isEmpty())
        m_fragment = fragment;
    if (leftPaneMode != 0)
        m_leftPaneMode = leftPaneMode;
    if (backCommand != QLatin1String("-"))
        m_backCommand = backCommand;

    // The left menu's two pictures show which of its pages is open.
    if (m_leftPaneMode == 2) {
        // The swap changes the stored template, not the copy filled in below, so each branch has
        // to undo the other's names.
        m_headerTemplate.replace(QLatin1String("LMENU1.BMP"), QLatin1String("LMENU1.GIF"));
        m_headerTemplate.replace(QLatin1String("LMENU2.GIF"), QLatin1String("LMENU2.BMP"));
    } else if (m_leftPaneMode == 1) {
        m_headerTemplate.replace(QLatin1String("LMENU1.GIF"), QLatin1String("LMENU1.BMP"));
        m_headerTemplate.replace(QLatin1String("LMENU2.BMP"), QLatin1String("LMENU2.GIF"));
    }

    const QString backLink = m_backCommand.isEmpty()
        ? QString()
        : QLatin1String("<a href=\"|") + m_backCommand
            + QLatin1String("\"><img border=\"0\" src=\"images/017.bmp\"></a>");
    QString header = m_headerTemplate;
    header.replace(QLatin1String("[@T]"), m_title);
    header.replace(QLatin1String("[@ZT]"), m_status);
    header.replace(QLatin1String("[@JSMS]"), m_searchMode);
    header.replace(QLatin1String("[@FHURL]"), backLink);
    // The fragment is a template of the installation: its links are the program's own.
    header.replace(QLatin1String("[@RWINT]"), LinkSeal::sealLinks(m_fragment));
    m_panes.setFrameBody(header);
}

void PageFrame::ShowPageHeader(int kind)
{
    m_pageKind = kind;
    m_panes.setMainShowsDictionaryContent(kind == PageKindEntry);
    const QString fragment = ReadTemplateFile(sysFile(fragmentFileName(kind)));
    SetHeaderBar(QString(), QString(), QString(), QStringLiteral("-"), fragment, 0);
}

void PageFrame::PushHistoryPage(PageRemake remake)
{
    ++m_historyPos;
    // After going back from step 5 to 3, a push makes the position 4 and keeps the first 3 entries
    // of each list, so the old steps 4 and 5 are gone.
    m_historyPages = m_historyPages.mid(0, m_historyPos - 1);
    m_historyKinds = m_historyKinds.mid(0, m_historyPos - 1);
    m_historyRemakes = m_historyRemakes.mid(0, m_historyPos - 1);
    QString page = m_panes.mainBody();
    if (page.isNull())
        page = QLatin1String(""); // a null text stands for one let go
    m_historyPages.append(page);
    m_historyKinds.append(m_pageKind);
    m_historyRemakes.append(std::move(remake));
    boundHistoryText();
}

void PageFrame::showPage(const QString &body, int kind, PageRemake remake)
{
    // Cleared so that the next link command does not put the old page back over the new one.
    m_coveredPage.clear();
    m_panes.setMainBody(body);
    ShowPageHeader(kind);
    PushHistoryPage(std::move(remake));
}

QString PageFrame::historyPage(int step) const
{
    // A step out of range gives a null text here, so the checks below protect only the remake
    // list. A remade page goes to the caller without being stored.
    const QString page = m_historyPages.value(step - 1);
    if (!page.isNull() || step < 1 || step > m_historyRemakes.size() || !m_historyRemakes[step - 1])
        return page;
    return m_historyRemakes[step - 1]();
}

qsizetype PageFrame::historyTextBytes() const
{
    qsizetype bytes = 0;
    for (int i = 0; i < m_historyPages.size(); ++i) {
        // The shown step is left out of the count and is never let go, so it may exceed the budget
        // on its own.
        if (i != m_historyPos - 1)
            bytes += m_historyPages[i].size() * qsizetype(sizeof(QChar));
    }
    return bytes;
}

void PageFrame::setHistoryTextBudget(qsizetype bytes)
{
    m_historyBudget = bytes;
    boundHistoryText();
}

void PageFrame::boundHistoryText()
{
    qsizetype bytes = historyTextBytes();
    if (bytes <= m_historyBudget)
        return;
    // The steps farthest from the one shown go first: the user reaches them last.
    QList<int> steps;
    for (int i = 0; i < m_historyPages.size(); ++i) {
        // A step without a remake could not be rebuilt, so it keeps its text even if the total
        // stays above the budget.
        if (i != m_historyPos - 1 && m_historyRemakes[i] && !m_historyPages[i].isNull())
            steps.append(i);
    }
    const int shown = m_historyPos - 1;
    // With step 4 of 6 shown (index 3), indexes 0, 1, 2, 4 and 5 lie 3, 2, 1, 1 and 2 away, so 0
    // goes first; ties keep list order, so 1 goes before 5.
    std::stable_sort(steps.begin(), steps.end(),
                     [shown](int a, int b) { return std::abs(a - shown) > std::abs(b - shown); });
    for (const int i : std::as_const(steps)) {
        if (bytes <= m_historyBudget)
            break;
        bytes -= m_historyPages[i].size() * qsizetype(sizeof(QChar));
        m_historyPages[i] = QString();
    }
}

void PageFrame::showHistoryStep()
{
    m_coveredPage.clear();
    const int i = m_historyPos - 1;
    if (m_historyPages[i].isNull()) {
        m_historyPages[i] = historyPage(m_historyPos);
        // A remake may itself return null, which would leave the shown step marked as let go.
        if (m_historyPages[i].isNull())
            m_historyPages[i] = QLatin1String("");
    }
    m_panes.setMainBody(m_historyPages[i]);
    ShowPageHeader(historyKind(m_historyPos));
    // The step just left now counts towards the budget, so the texts are trimmed again after the
    // move.
    boundHistoryText();
}

bool PageFrame::goBack()
{
    if (m_historyPos < 2)
        return false;
    --m_historyPos;
    showHistoryStep();
    return true;
}

bool PageFrame::goForward()
{
    if (m_historyPos >= historyCount())
        return false;
    ++m_historyPos;
    showHistoryStep();
    return true;
}

QString PageFrame::coverPage(const QString &templateName, const QString &title, const QString &text)
{
    if (m_coveredPage.isEmpty())
        m_coveredPage = m_panes.mainBody();
    QString page = ReadTemplateFile(sysFile(templateName));
    page.replace(QLatin1String("[@NR]"), text);
    page.replace(QLatin1String("[@T]"), title);
    return page;
}

void PageFrame::ShowMessagePage(const QString &title, const QString &text)
{
    m_panes.setMainBody(coverPage(QStringLiteral("421.sys"), title, text));
}

void PageFrame::ShowConfirmPage(const QString &title, const QString &text, const QString &okCommand)
{
    QString page = coverPage(QStringLiteral("422.sys"), title, text);
    // The OK link is the program's own: sealed, so the command it confirms may act.
    page.replace(QLatin1String("|[@MSGOK]"), LinkSeal::sealed(okCommand));
    // Has to run second: it would also match the placeholder behind a bar and leave that link
    // without its seal.
    page.replace(QLatin1String("[@MSGOK]"), okCommand);
    m_panes.setMainBody(page);
}

bool PageFrame::restoreCoveredPage()
{
    if (m_coveredPage.isEmpty())
        return false;
    m_panes.setMainBody(m_coveredPage);
    m_coveredPage.clear();
    return true;
}

void PageFrame::setNotebookKey(int step, const QString &key)
{
    if (step < 1)
        return;
    // Cuts off the keys of later steps and pads skipped ones with null: with 2 keys held, step 5
    // gives 5 entries, those of steps 3 and 4 being null.
    m_notebookKeys.resize(step);
    m_notebookKeys[step - 1] = key;
}
