#include "BodyParts.h"

#include <QStringView>

#include <algorithm>
#include <vector>

namespace {

// An element is worth cutting between its children when it has this many of them.
constexpr int FewestChildren = 64;
// Only elements this near the body are looked at as the element to cut.
constexpr int DeepestContainer = 6;

bool isNameCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
        || c == u':' || c == u'_' || (c > 0x7F && QChar(c).isLetterOrNumber());
}

// A tag name as a number: up to eight ASCII characters, lower case; 0 for any other name (no
// tag that matters here is longer or outside ASCII).
quint64 nameKey(QStringView name)
{
    if (name.size() > 8)
        return 0;
    quint64 key = 0;
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u > 0x7F)
            return 0;
        if (u >= u'A' && u <= u'Z')
            u += u'a' - u'A';
        key = (key << 8) | u;
    }
    return key;
}

enum TagKind : unsigned {
    Void = 1,            // closes itself
    RawText = 2,         // holds text up to its end tag
    Block = 4,           // a block: a box around blocks changes nothing
    ClosesParagraph = 8, // its start tag ends an open paragraph
    FlowContainer = 16,  // its children may go into boxes
};

// What each tag that matters is, looked up by its key.
unsigned kindOf(quint64 key)
{
    static const std::vector<std::pair<quint64, unsigned>> table = [] {
        const std::pair<const char *, unsigned> kinds[] = {
            {"area", Void}, {"base", Void}, {"br", Void}, {"col", Void}, {"embed", Void}, {"img", Void},
            {"input", Void}, {"link", Void}, {"meta", Void}, {"param", Void}, {"source", Void}, {"track", Void},
            {"wbr", Void}, {"hr", Void | Block | ClosesParagraph},
            {"script", RawText}, {"style", RawText}, {"textarea", RawText}, {"title", RawText}, {"xmp", RawText},
            {"iframe", RawText}, {"noembed", RawText}, {"noframes", RawText}, {"noscript", RawText},
            {"plaintext", RawText},
            {"p", Block | ClosesParagraph}, {"dl", Block | ClosesParagraph}, {"ol", Block | ClosesParagraph},
            {"ul", Block | ClosesParagraph}, {"pre", Block | ClosesParagraph}, {"table", Block | ClosesParagraph},
            {"menu", Block | ClosesParagraph}, {"fieldset", Block | ClosesParagraph},
            {"figure", Block | ClosesParagraph}, {"address", Block | ClosesParagraph},
            {"h1", Block | ClosesParagraph}, {"h2", Block | ClosesParagraph}, {"h3", Block | ClosesParagraph},
            {"h4", Block | ClosesParagraph}, {"h5", Block | ClosesParagraph}, {"h6", Block | ClosesParagraph},
            {"div", Block | ClosesParagraph | FlowContainer}, {"center", Block | ClosesParagraph | FlowContainer},
            {"form", Block | ClosesParagraph | FlowContainer}, {"section", Block | ClosesParagraph | FlowContainer},
            {"article", Block | ClosesParagraph | FlowContainer}, {"aside", Block | ClosesParagraph | FlowContainer},
            {"nav", Block | ClosesParagraph | FlowContainer}, {"header", Block | ClosesParagraph | FlowContainer},
            {"footer", Block | ClosesParagraph | FlowContainer}, {"main", Block | ClosesParagraph | FlowContainer},
            {"blockquote", Block | ClosesParagraph | FlowContainer},
            {"li", Block | FlowContainer}, {"dd", Block | FlowContainer}, {"dir", Block}, {"dt", Block},
            {"body", FlowContainer}, {"td", FlowContainer}, {"th", FlowContainer},
        };
        std::vector<std::pair<quint64, unsigned>> sorted;
        for (const auto &[name, kind] : kinds)
            sorted.emplace_back(nameKey(QString::fromLatin1(name)), kind);
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    const auto it = std::lower_bound(table.begin(), table.end(), std::make_pair(key, 0u));
    return it != table.end() && it->first == key ? it->second : 0;
}

// Reads the body's tags the way a browser nests them (closely enough for our own pages: end
// tags close what they name, void elements close themselves, a block closes an open
// paragraph, raw text and comments are skipped) and reports each start tag with the element
// it is a child of, and each element's end.
class TagWalk
{
public:
    struct Element {
        qsizetype start; // where its start tag begins; -1 for the body itself
        quint64 name;    // nameKey() of its name; 0 for the body
        unsigned kind;
    };

    explicit TagWalk(const QString &html)
        : m_html(html)
        , m_text(reinterpret_cast<const char16_t *>(html.utf16()))
    {
    }

    // `onChild(parent, depth, at, kind)` for every start tag (`kind` the child's), and
    // `onEnd(element, depth, at)` when an element is closed at `at` (where the tag that closes
    // it begins; the end of the body for elements never closed). Depth 0 is the body.
    template<typename OnChild, typename OnEnd>
    void run(OnChild onChild, OnEnd onEnd)
    {
        std::vector<Element> open{{-1, 0, FlowContainer}};
        const auto close = [&](qsizetype at) {
            onEnd(open.back(), int(open.size()) - 1, at);
            open.pop_back();
        };
        const qsizetype n = m_html.size();
        qsizetype i = 0;
        while (i < n) {
            i = m_html.indexOf(QLatin1Char('<'), i);
            if (i < 0)
                break;
            const qsizetype tag = i;
            const char16_t next = i + 1 < n ? m_text[i + 1] : 0;
            if (next == u'!' && i + 3 < n && m_text[i + 2] == u'-' && m_text[i + 3] == u'-') {
                const qsizetype end = m_html.indexOf(QLatin1String("-->"), i + 4);
                i = end < 0 ? n : end + 3;
                continue;
            }
            if (next == u'!' || next == u'?') {
                i = skipTag(i);
                continue;
            }
            const bool endTag = next == u'/';
            const qsizetype nameStart = i + (endTag ? 2 : 1);
            qsizetype nameEnd = nameStart;
            while (nameEnd < n && isNameCharacter(m_text[nameEnd]))
                ++nameEnd;
            if (nameEnd == nameStart || !QChar(m_text[nameStart]).isLetter()) {
                ++i; // a "<" in text
                continue;
            }
            const quint64 name = nameKey(QStringView(m_text + nameStart, nameEnd - nameStart));
            i = skipTag(nameEnd);
            if (endTag) {
                for (size_t k = open.size() - 1; k > 0; --k) {
                    if (open[k].name == name && name != 0) {
                        while (open.size() > k)
                            close(tag);
                        break;
                    }
                }
                continue;
            }
            const unsigned kind = kindOf(name);
            static const quint64 paragraph = nameKey(u"p");
            if ((kind & ClosesParagraph) && open.size() > 1 && open.back().name == paragraph)
                close(tag);
            onChild(open.back(), int(open.size()) - 1, tag, kind);
            const bool selfClosing = i >= 2 && m_text[i - 2] == u'/';
            if ((kind & Void) || selfClosing)
                continue;
            if (kind & RawText) {
                const QString endOfText = QStringLiteral("</") + QStringView(m_text + nameStart, nameEnd - nameStart).toString();
                const qsizetype end = m_html.indexOf(endOfText, i, Qt::CaseInsensitive);
                i = end < 0 ? n : skipTag(end + endOfText.size());
                continue;
            }
            open.push_back({tag, name, kind});
        }
        while (open.size() > 1)
            close(n);
    }

private:
    // Past the ">" that ends the tag whose name ends at `from`; quoted values may hold ">".
    qsizetype skipTag(qsizetype from) const
    {
        const qsizetype n = m_html.size();
        char16_t quote = 0;
        for (qsizetype i = from; i < n; ++i) {
            const char16_t c = m_text[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                return i + 1;
            }
        }
        return n;
    }

    const QString &m_html;
    const char16_t *m_text;
};

} // namespace

std::optional<BodyParts> BodyParts::cut(const QString &html, const QString &mark, qsizetype firstPart,
                                        qsizetype partSize)
{
    if (firstPart <= 0 || partSize <= 0 || html.size() <= 4 * firstPart)
        return std::nullopt;

    // The element to cut: the one near the body with the most children, and where they begin.
    struct Children {
        TagWalk::Element parent{-2, 0, 0};
        std::vector<qsizetype> starts;
        std::vector<bool> blocks;
        qsizetype end = 0; // where the parent ends
    };
    std::vector<Children> open(DeepestContainer + 1); // the children of the open element at each depth
    Children best;
    TagWalk(html).run(
        [&](const TagWalk::Element &parent, int depth, qsizetype at, unsigned kind) {
            if (depth > DeepestContainer)
                return;
            Children &children = open[size_t(depth)];
            if (children.parent.start != parent.start) {
                children.parent = parent;
                children.starts.clear();
                children.blocks.clear();
            }
            children.starts.push_back(at);
            children.blocks.push_back(kind & Block);
        },
        [&](const TagWalk::Element &element, int depth, qsizetype at) {
            if (depth > DeepestContainer)
                return;
            Children &children = open[size_t(depth)];
            if (children.parent.start == element.start && children.starts.size() > best.starts.size()) {
                children.end = at;
                std::swap(best, children);
            }
            children.parent.start = -2;
        });
    if (open[0].starts.size() > best.starts.size()) {
        best = std::move(open[0]); // the body itself, which never ends
        best.end = html.size();
    }
    if (best.starts.size() < size_t(FewestChildren))
        return std::nullopt;

    const auto firstCut = std::lower_bound(best.starts.begin(), best.starts.end(), firstPart);
    if (firstCut == best.starts.end() || best.end - *firstCut < firstPart)
        return std::nullopt; // little more than the first part

    BodyParts body;
    body.shell = html.left(*firstCut) + QStringLiteral("<!--") + mark + QStringLiteral("-->") + html.mid(best.end);
    const bool boxable = best.parent.kind & FlowContainer;
    const size_t count = best.starts.size();
    for (size_t first = size_t(firstCut - best.starts.begin()); first < count;) {
        size_t next = first + 1;
        while (next < count && best.starts[next] < best.starts[first] + partSize)
            ++next;
        const qsizetype to = next < count ? best.starts[next] : best.end;
        Part part{best.starts[first], to - best.starts[first], {}, 0};
        const bool blocks = std::all_of(best.blocks.begin() + qsizetype(first), best.blocks.begin() + qsizetype(next),
                                        [](bool block) { return block; });
        if (boxable && blocks) {
            for (size_t k = first; k < next; k += RowsPerBox)
                part.boxes.append(best.starts[k]);
            part.lastBoxRows = int((next - first - 1) % RowsPerBox) + 1;
        }
        body.parts.append(part);
        first = next;
    }
    return body;
}

QString BodyParts::partText(const QString &html, int index) const
{
    const Part &part = parts[index];
    if (part.boxes.isEmpty())
        return html.mid(part.start, part.length);
    const QString open = QStringLiteral("<div data-yomira-part style=\"--yomira-rows:%1\">");
    const QString close = QStringLiteral("</div>");
    QString text;
    text.reserve(part.length + part.boxes.size() * (open.size() + close.size() + 4));
    const qsizetype end = part.start + part.length;
    for (qsizetype k = 0; k < part.boxes.size(); ++k) {
        const qsizetype from = part.boxes[k];
        const qsizetype to = k + 1 < part.boxes.size() ? part.boxes[k + 1] : end;
        const int rows = k + 1 < part.boxes.size() ? RowsPerBox : part.lastBoxRows;
        text += open.arg(rows);
        text += QStringView(html).mid(from, to - from);
        text += close;
    }
    return text;
}
