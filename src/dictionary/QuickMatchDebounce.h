#pragma once

#include <QString>
#include <optional>

// Quick match while typing: a text is matched once it has stayed the same for one whole
// tick, is not empty and was not the last text matched. Comparisons are exact.
//
// A lookup the user asks for (Enter, the search link, any link command) outranks the quick
// match: hold() stops matching until release() names the text the search box held when the
// lookup was asked for, and that text then counts as matched, so a later tick does not
// show its quick match over the lookup's page.
class QuickMatchDebounce
{
public:
    // One tick with the current value of the search box; gives the text to match, if any.
    std::optional<QString> tick(const QString &typed);

    void hold() { ++m_holds; }
    void release(const QString &lookedUp);
    bool isHeld() const { return m_holds > 0; }

private:
    QString m_typedText;
    QString m_matchedText;
    int m_holds = 0;
};
