#include "ScreenWatch.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace {

// A caret is a line some pixels tall; anything that changes more has not settled.
constexpr int CaretPixels = 400;
// Windows this small (Qt's helper windows) are not pictures on the screen.
constexpr int TinyArea = 100;

template<typename Reply>
struct Freed
{
    Reply *reply;
    ~Freed() { std::free(reply); }
};

} // namespace

ScreenWatch::ScreenWatch()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto atom = [connection](const char *name) -> uint32_t {
        Freed<xcb_intern_atom_reply_t> reply{
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr)};
        return reply.reply ? reply.reply->atom : 0;
    };
    m_pidAtom = atom("_NET_WM_PID");
    m_typeAtom = atom("_NET_WM_WINDOW_TYPE");
    m_splashAtom = atom("_NET_WM_WINDOW_TYPE_SPLASH");
}

ScreenWatch::~ScreenWatch()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

ScreenWatch::Windows ScreenWatch::windowsOf(qint64 pid) const
{
    Windows windows;
    if (!m_connection || !m_pidAtom)
        return windows;
    Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr)};
    if (!tree.reply)
        return windows;
    const xcb_window_t *children = xcb_query_tree_children(tree.reply);
    const int count = xcb_query_tree_children_length(tree.reply);
    // Bottom to top, as the server stacks them.
    struct Shown { QRect area; bool ours; bool splash; };
    std::vector<Shown> shown;
    for (int i = 0; i < count; ++i) {
        Freed<xcb_get_window_attributes_reply_t> attributes{xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr)};
        if (!attributes.reply || attributes.reply->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        Freed<xcb_get_geometry_reply_t> geometry{
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, children[i]), nullptr)};
        if (!geometry.reply || geometry.reply->width * geometry.reply->height < TinyArea)
            continue;
        Freed<xcb_get_property_reply_t> owner{xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, children[i], m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr)};
        const bool ours = owner.reply && xcb_get_property_value_length(owner.reply) == 4
            && *static_cast<const uint32_t *>(xcb_get_property_value(owner.reply)) == uint32_t(pid);
        Freed<xcb_get_property_reply_t> type{xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, children[i], m_typeAtom, XCB_ATOM_ATOM, 0, 16), nullptr)};
        bool splash = false;
        if (type.reply) {
            const auto *types = static_cast<const uint32_t *>(xcb_get_property_value(type.reply));
            for (int t = 0; t < xcb_get_property_value_length(type.reply) / 4; ++t)
                splash = splash || types[t] == m_splashAtom;
        }
        shown.push_back({QRect(geometry.reply->x, geometry.reply->y, geometry.reply->width, geometry.reply->height),
                         ours, splash});
    }
    int main = -1;
    for (int i = 0; i < int(shown.size()); ++i) {
        if (!shown[i].ours)
            continue;
        windows.all |= shown[i].area;
        if (shown[i].splash)
            continue;
        const auto area = [](const QRect &r) { return qint64(r.width()) * r.height(); };
        if (main < 0 || area(shown[i].area) > area(shown[main].area))
            main = i;
    }
    if (main < 0)
        return windows;
    windows.main = shown[main].area;
    windows.mainOnTop = true;
    for (int i = 0; i < int(shown.size()); ++i)
        if (shown[i].ours && i != main)
            windows.others.append(shown[i].area);
    for (int i = main + 1; i < int(shown.size()); ++i)
        if (shown[i].area.intersects(shown[main].area))
            windows.mainOnTop = false;
    return windows;
}

std::vector<uint32_t> ScreenWatch::grab(const QRect &area) const
{
    if (!m_connection || area.isEmpty())
        return {};
    Freed<xcb_get_image_reply_t> image{xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, area.x(), area.y(), area.width(),
                      area.height(), ~0u),
        nullptr)};
    if (!image.reply || image.reply->depth < 24)
        return {};
    const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image.reply));
    const int length = xcb_get_image_data_length(image.reply) / 4;
    return std::vector<uint32_t>(pixels, pixels + length);
}

bool SettleJudge::drawn(const std::vector<uint32_t> &frame)
{
    std::unordered_set<uint32_t> colours;
    for (size_t i = 0; i < frame.size() && colours.size() < 16; i += 97)
        colours.insert(frame[i] & 0xffffff);
    return colours.size() >= 16;
}

namespace {

constexpr int Step = 4; // of the early frames' samples
constexpr uint32_t Covered = 0;

} // namespace

void EarlyFrames::add(const std::vector<uint32_t> &whole, const QRect &wholeArea, const QRect &main,
                      const QList<QRect> &covered)
{
    if (main.isEmpty() || !wholeArea.contains(main) || whole.size() != size_t(wholeArea.width()) * wholeArea.height())
        return;
    Frame frame{main, {}};
    for (int y = main.top(); y <= main.bottom(); y += Step)
        for (int x = main.left(); x <= main.right(); x += Step) {
            const bool hidden = std::any_of(covered.begin(), covered.end(), [&](const QRect &r) { return r.contains(x, y); });
            const uint32_t pixel = whole[size_t(y - wholeArea.top()) * wholeArea.width() + (x - wholeArea.left())] | 0xff000000;
            frame.samples.push_back(hidden ? Covered : pixel);
        }
    if (m_frames.empty() || m_frames.back().main != frame.main || m_frames.back().samples != frame.samples)
        m_frames.push_back(std::move(frame));
}

qint64 EarlyFrames::mostUnfinishedPixels(const std::vector<uint32_t> &final, const QRect &main) const
{
    if (final.size() != size_t(main.width()) * main.height())
        return -1;
    qint64 most = 0;
    for (const Frame &frame : m_frames) {
        if (frame.main != main)
            continue;
        qint64 differing = 0;
        size_t i = 0;
        for (int y = 0; y < main.height(); y += Step)
            for (int x = 0; x < main.width(); x += Step, ++i)
                differing += frame.samples[i] != Covered
                    && frame.samples[i] != (final[size_t(y) * main.width() + x] | 0xff000000);
        most = std::max(most, differing * Step * Step);
    }
    return most;
}

int SettleJudge::pixelsChanged(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b)
{
    if (a.size() != b.size())
        return int(std::max(a.size(), b.size()));
    int changed = 0;
    for (size_t i = 0; i < a.size(); ++i)
        changed += (a[i] & 0xffffff) != (b[i] & 0xffffff);
    return changed;
}

bool SettleJudge::add(const QRect &area, std::vector<uint32_t> frame, qint64 ms)
{
    if (area != m_area || !drawn(frame) || pixelsChanged(frame, m_candidate) > CaretPixels) {
        m_area = area;
        m_candidate = drawn(frame) ? std::move(frame) : std::vector<uint32_t>();
        m_since = m_candidate.empty() ? -1 : ms;
        return false;
    }
    return m_since >= 0 && ms - m_since >= m_settleMs;
}
