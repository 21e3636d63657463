#pragma once

#include <QString>
#include <optional>

// Quick match while typing: a text is matched once it has stayed the same for one whole
// tick, is not empty and was not the last text matched. Comparisons are exact.
class QuickMatchDebounce
{
public:
    // One tick with the current value of the search box; gives the text to match, if any.
    std::optional<QString> tick(const QString &typed);

private:
    QString m_typedText;
    QString m_matchedText;
};
