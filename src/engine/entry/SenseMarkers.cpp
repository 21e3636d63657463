/*
 * Scans a field once, front to back, and files the place of each "[" under the marker or item
 * prefix it begins. The constructor hands the brackets to note() in ascending order, so the place
 * lists are sorted without a sort, which the binary search behind the next...() queries needs.
 */
#include "SenseMarkers.h"

#include <algorithm>

namespace {

// The decimal number written at `at` without leading zeros, at most two digits, and the
// place behind it; 0 when there is none.
int numberAt(const QString &field, qsizetype &at)
{
    const qsizetype start = at;
    int value = 0;
    // Up to three digits are read so that a number that is too long can be told from a two-digit
    // one: "123" gives digits = 3 and so 0, instead of 12 with a stray 3 behind it.
    while (at < field.size() && at - start < 3 && field[at] >= u'0' && field[at] <= u'9')
        value = value * 10 + (field[at++].unicode() - u'0');
    const qsizetype digits = at - start;
    if (digits == 0 || digits > 2 || field[start] == u'0')
        return 0;
    return value;
}

bool charAt(const QString &field, qsizetype at, char16_t c)
{
    return at < field.size() && field[at] == c;
}

void firstPlace(qsizetype &slot, qsizetype at)
{
    if (slot < 0)
        slot = at;
}

qsizetype firstAtOrAfter(const std::vector<qsizetype> &places, qsizetype from)
{
    const auto it = std::lower_bound(places.begin(), places.end(), from);
    return it == places.end() ? -1 : *it;
}

} // namespace

SenseMarkers::SenseMarkers(const QString &field)
{
    // -1 means "not seen"; 0 would not do, since a marker may stand at the very start of the
    // field.
    std::fill_n(m_partOfSpeech, Parts, -1);
    std::fill_n(&m_sense[0][0], Parts * Senses, -1);
    std::fill_n(&m_example[0][0][0], Parts * Senses * Examples, -1);
    const char16_t *data = reinterpret_cast<const char16_t *>(field.utf16());
    const qsizetype n = field.size();
    for (qsizetype at = 0; at < n; ++at) {
        if (data[at] == u'[') {
            m_brackets.push_back(at);
            note(at, field);
        }
    }
}

// The marker or item prefix that the "[" at `at` begins, if the formatter can ask for it.
void SenseMarkers::note(qsizetype at, const QString &field)
{
    qsizetype p = at + 1;
    const int i = numberAt(field, p);
    if (i < 1 || i > Parts)
        return;
    if (charAt(field, p, u']')) {
        firstPlace(m_partOfSpeech[i - 1], at);
        return;
    }
    if (!charAt(field, p++, u'.'))
        return;
    // Filed before j is checked, so "[1.99]" is no sense of its own but still ends the text of the
    // sense before it in part 1.
    m_itemsOfPart[i - 1].push_back(at);
    const int j = numberAt(field, p);
    if (j < 1 || j > Senses)
        return;
    if (charAt(field, p, u']')) {
        firstPlace(m_sense[i - 1][j - 1], at);
        return;
    }
    if (!charAt(field, p++, u'.'))
        return;
    // "[1.2.3]" is thus filed three times: as an item of part 1, as an item of sense 1.2, and as
    // example 1.2.3.
    m_itemsOfSense[i - 1][j - 1].push_back(at);
    const int k = numberAt(field, p);
    if (k >= 1 && k <= Examples && charAt(field, p, u']'))
        firstPlace(m_example[i - 1][j - 1][k - 1], at);
}

qsizetype SenseMarkers::nextBracket(qsizetype from) const
{
    return firstAtOrAfter(m_brackets, from);
}

qsizetype SenseMarkers::nextItemOf(int i, qsizetype from) const
{
    return firstAtOrAfter(m_itemsOfPart[i - 1], from);
}

qsizetype SenseMarkers::nextItemOf(int i, int j, qsizetype from) const
{
    return firstAtOrAfter(m_itemsOfSense[i - 1][j - 1], from);
}
