/*
 * Maps link commands to actions through one table: the add methods append entries, and
 * RunLinkCommand acts on the first that matches. Whole-word actions are wrapped to ignore the
 * argument, so both sorts of entry are called the same way.
 */
#include "LinkDispatcher.h"

#include "LinkSeal.h"
#include "PageFrame.h"

LinkDispatcher::LinkDispatcher(PageFrame &frame)
    : m_frame(frame)
{
}

void LinkDispatcher::addWord(const QString &word, Action action)
{
    m_table.push_back({word, false, false, [action = std::move(action)](const QString &) { action(); }});
}

void LinkDispatcher::addPrefix(const QString &prefix, ArgumentAction action)
{
    m_table.push_back({prefix, true, false, std::move(action)});
}

void LinkDispatcher::addSealedWord(const QString &word, Action action)
{
    m_table.push_back({word, false, true, [action = std::move(action)](const QString &) { action(); }});
}

void LinkDispatcher::addSealedPrefix(const QString &prefix, ArgumentAction action)
{
    m_table.push_back({prefix, true, true, std::move(action)});
}

QString LinkDispatcher::LinkCommand(const QString &url)
{
    const qsizetype bar = url.indexOf(QLatin1Char('|'));
    return bar < 0 ? url : url.mid(bar + 1);
}

void LinkDispatcher::RunLinkCommand(QString &url)
{
    if (m_helpRule && !url.contains(QLatin1Char('#')) && !url.contains(QLatin1Char('|'))
        && !url.contains(QLatin1Char('@')) && m_helpRule(url))
        return;
    m_frame.restoreCoveredPage();
    // The seal stands in front of the bar, so it has to be read before LinkCommand cuts that part
    // off.
    const bool sealed = LinkSeal::isSealed(url);
    url = LinkCommand(url);
    for (const Entry &entry : m_table) {
        // The first match ends the search, even when refused for want of a seal, so a longer
        // prefix must be added before a shorter one it begins with.
        if (entry.prefix ? url.startsWith(entry.word) : url == entry.word) {
            if (entry.sealed && !sealed)
                return; // a link that came with content or a file
            entry.action(entry.prefix ? url.mid(entry.word.size()) : QString());
            return;
        }
    }
}
