/*
 * Fills the index pane with template pages and remembers a scroll position per level.
 * ShowIndexPage saves the position, has buildPage choose the file, title, back command and level,
 * then sets the header and puts the text into the list frame. setListTemplate must have been
 * called first, as the frame is empty until then.
 */
#include "IndexPages.h"

#include "PageFrame.h"
#include "PaneHost.h"
#include "TextFiles.h"

namespace {

const QLatin1String Slot("[@L]");

} // namespace

IndexPages::IndexPages(PaneHost &panes, PageFrame &frame, const QString &sysFolder)
    : m_panes(panes), m_frame(frame), m_sysFolder(sysFolder)
{
    if (!m_sysFolder.endsWith(QLatin1Char('/')))
        m_sysFolder += QLatin1Char('/');
}

QString IndexPages::inFrame(const QString &text) const
{
    // QString::replace works in place, so a copy is filled and the template keeps its slot.
    QString page = m_listTemplate;
    return page.replace(Slot, text);
}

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
    default:
        Q_UNUSED(argument)
        page.known = false;
        break;
    }
    return page;
}

void IndexPages::ShowIndexPage(int kind, const QString &argument)
{
    // Read before the body changes, while the pane still shows the old page.
    if (m_level >= 0 && m_level < m_scrollPos.size())
        m_scrollPos[m_level] = m_panes.indexScrollTop();
    m_panes.setIndexBody(inFrame(QStringLiteral("正在加载...")));

    const Page page = buildPage(kind, argument);
    if (!page.known) {
        m_panes.setIndexBody(inFrame(QString()));
        // The next known page then counts as deeper and starts at the top.
        m_level = 0;
        return;
    }
    m_frame.SetHeaderBar(page.title, QString(), QString(), page.backCommand, QString(), 0);
    m_panes.setIndexBody(inFrame(page.text));
    // Leaving level 1 at 300 for level 2 puts 300 into slot 1 and starts the new page at 0; going
    // back to level 1, 1 <= 2 brings the 300 back.
    m_panes.setIndexScrollTop(page.level <= m_level ? m_scrollPos.value(page.level) : 0);
    m_level = page.level;
}
