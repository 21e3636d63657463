#include "StoreForm.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct Pair {
    char16_t display;
    char16_t store;
};

// The semi-voiced row comes before the voiced b-row, and U+2543 is not used.
constexpr std::array<Pair, 26> StoreFormTable{{
    {u'ヴ', u'┌'}, {u'ガ', u'┍'}, {u'ギ', u'┎'}, {u'グ', u'┏'}, {u'ゲ', u'┐'},
    {u'ゴ', u'┑'}, {u'ザ', u'┒'}, {u'ジ', u'┓'}, {u'ズ', u'┬'}, {u'ゼ', u'┭'},
    {u'ゾ', u'┮'}, {u'ダ', u'┯'}, {u'ヂ', u'┰'}, {u'ヅ', u'┱'}, {u'デ', u'┲'},
    {u'ド', u'┳'}, {u'パ', u'┼'}, {u'ピ', u'┽'}, {u'プ', u'┾'}, {u'ペ', u'┿'},
    {u'ポ', u'╀'}, {u'バ', u'╁'}, {u'ビ', u'╂'}, {u'ブ', u'╄'}, {u'ベ', u'╅'},
    {u'ボ', u'╆'},
}};

// The 26 sources and the 26 targets are distinct and disjoint, so one pass over the text
// gives the same result as replacing pair after pair. Only a character within the range of
// the sources is looked up, and the text is copied only when one of them is there.
template <typename From, typename To>
QString &mapInPlace(QString &text, From from, To to)
{
    // The lowest and highest source, worked out once for each direction.
    static const auto rangeOf = [](From field) {
        char16_t low = 0xFFFF;
        char16_t high = 0;
        for (const Pair &pair : StoreFormTable) {
            low = std::min(low, pair.*field);
            high = std::max(high, pair.*field);
        }
        return std::pair(low, high);
    };
    static const std::pair<char16_t, char16_t> displayRange = rangeOf(&Pair::display);
    static const std::pair<char16_t, char16_t> storeRange = rangeOf(&Pair::store);
    const std::pair<char16_t, char16_t> &range = from == &Pair::display ? displayRange : storeRange;
    const char16_t lowest = range.first;
    const char16_t highest = range.second;
    const char16_t *begin = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const end = begin + text.size();
    const char16_t *hit = std::find_if(begin, end, [&](char16_t u) { return u >= lowest && u <= highest; });
    if (hit == end)
        return text;
    const qsizetype first = hit - begin;
    QChar *data = text.data(); // a copy of its own from here on
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t u = data[i].unicode();
        if (u < lowest || u > highest)
            continue;
        for (const Pair &pair : StoreFormTable) {
            if (u == pair.*from) {
                data[i] = QChar(pair.*to);
                break;
            }
        }
    }
    return text;
}

} // namespace

char16_t DisplayFormOf(char16_t c)
{
    // The store characters lie between U+250C and U+2546.
    static const std::array<char16_t, 0x2547 - 0x250C> display = [] {
        std::array<char16_t, 0x2547 - 0x250C> table{};
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = char16_t(0x250C + i);
        for (const Pair &pair : StoreFormTable)
            table[size_t(pair.store - 0x250C)] = pair.display;
        return table;
    }();
    return c >= 0x250C && c <= 0x2546 ? display[size_t(c - 0x250C)] : c;
}

QString &ToStoreForm(QString &text)
{
    return mapInPlace(text, &Pair::display, &Pair::store);
}

QString &ToDisplayForm(QString &text)
{
    return mapInPlace(text, &Pair::store, &Pair::display);
}

QString StoreForm(QString text)
{
    return ToStoreForm(text);
}

QString DisplayForm(QString text)
{
    return ToDisplayForm(text);
}

QString EscapeLinkText(QString text)
{
    return text.replace(QLatin1Char('/'), QChar(u'┈')).replace(QLatin1Char('\\'), QChar(u'┊'));
}

QString UnescapeLinkText(QString text)
{
    return text.replace(QChar(u'┈'), QLatin1Char('/')).replace(QChar(u'┊'), QLatin1Char('\\'));
}
