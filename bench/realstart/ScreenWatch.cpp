/*
 * Finds a process's windows on the X display by asking the server anew on each call, grabs their
 * pixels, and judges from successive grabs when the picture has come to rest. The caller passes
 * the rectangles from `windowsOf()` to `grab()`, and the pixels to `EarlyFrames::add()` and
 * `SettleJudge::add()`, which touch no X state themselves. The frame that settles is what
 * `mostUnfinishedPixels()` compares the kept samples with, so that call comes last. Windows can
 * vanish between two requests, so a null reply counts as no window or no picture.
 */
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

// Owns one xcb reply, which the library allocates with malloc and leaves to the caller to free. A
// failed request gives a null `reply`, which `free` accepts, so early returns need no clean-up.
template<typename Reply>
struct Freed
{
    Reply *reply;
    ~Freed() { std::free(reply); }
};

} // namespace

ScreenWatch::ScreenWatch()
{
    // `xcb_connect` returns an object even when it fails, so the error has to be asked for, and
    // the failed connection still has to be released. `m_connection` then stays null, which
    // `connected()` reports and the public queries check.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto atom = [connection](const char *name) -> uint32_t {
        // The 0 is only_if_exists: the server creates a name it does not know yet, so an atom is
        // valid even before any program or window manager has used it. 0 is left for a failed
        // request.
        Freed<xcb_intern_atom_reply_t> reply{
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr)};
        return reply.reply ? reply.reply->atom : 0;
    };
    m_pidAtom = atom("_NET_WM_PID");
    m_typeAtom = atom("_NET_WM_WINDOW_TYPE");
    m_splashAtom = atom("_NET_WM_WINDOW_TYPE_SPLASH");
    m_wmCheckAtom = atom("_NET_SUPPORTING_WM_CHECK");
}

ScreenWatch::~ScreenWatch()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool ScreenWatch::isSplash(uint32_t window) const
{
    Freed<xcb_get_property_reply_t> type{xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_typeAtom, XCB_ATOM_ATOM, 0, 16), nullptr)};
    if (!type.reply)
        return false;
    const auto *types = static_cast<const uint32_t *>(xcb_get_property_value(type.reply));
    // The property is a list of atoms, as a window may name several types in order of preference.
    // Its length comes in bytes, hence the division by 4.
    for (int t = 0; t < xcb_get_property_value_length(type.reply) / 4; ++t)
        if (types[t] == m_splashAtom)
            return true;
    return false;
}

// Searches `top` and then its descendants, at most `depth` levels down. The first window carrying
// a process id decides its branch: with another id the search ends there, and its children are not
// looked at.
ScreenWatch::Client ScreenWatch::clientOf(uint32_t top, qint64 pid, int depth) const
{
    Freed<xcb_get_window_attributes_reply_t> attributes{
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, top), nullptr)};
    if (!attributes.reply || attributes.reply->map_state != XCB_MAP_STATE_VIEWABLE)
        return {};
    Freed<xcb_get_property_reply_t> owner{xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, top, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr)};
    if (owner.reply && xcb_get_property_value_length(owner.reply) == 4) {
        if (*static_cast<const uint32_t *>(xcb_get_property_value(owner.reply)) != uint32_t(pid))
            return {};
        Freed<xcb_get_geometry_reply_t> geometry{
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, top), nullptr)};
        // `xcb_get_geometry` gives a position relative to the parent, which may be a frame, so the
        // window's origin is translated to the root to get its place on the screen.
        Freed<xcb_translate_coordinates_reply_t> place{xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, top, m_root, 0, 0), nullptr)};
        if (!geometry.reply || !place.reply || geometry.reply->width * geometry.reply->height < TinyArea)
            return {};
        return {top, QRect(place.reply->dst_x, place.reply->dst_y, geometry.reply->width, geometry.reply->height)};
    }
    if (depth == 0)
        return {};
    // A window manager's frame: the program's window lies inside it.
    Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, top), nullptr)};
    if (!tree.reply)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.reply);
    for (int i = xcb_query_tree_children_length(tree.reply) - 1; i >= 0; --i) {
        const Client client = clientOf(children[i], pid, depth - 1);
        if (client.window)
            return client;
    }
    return {};
}

// Lists the viewable top-level windows in stacking order, then picks the main one by area, then
// looks for overlaps above it. Without a main window, for instance while only a splash is up,
// `all` and `others` are still filled, while `main` stays empty and `mainOnTop` false.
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
    // Bottom to top, as the server stacks them: the area each top-level window takes on the
    // screen, and the program's window in it if it is one of the program's.
    struct Shown { QRect area; Client client; bool splash; };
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
        const Client client = clientOf(children[i], pid, 3);
        // X leaves the border out of a window's width and height but puts x and y at the border's
        // outer corner: a width of 100 with a border of 1 covers 102 pixels.
        shown.push_back({QRect(geometry.reply->x, geometry.reply->y, geometry.reply->width + 2 * geometry.reply->border_width,
                               geometry.reply->height + 2 * geometry.reply->border_width),
                         client, client.window && isSplash(client.window)});
    }
    int main = -1;
    const auto size = [](const QRect &r) { return qint64(r.width()) * r.height(); };
    for (int i = 0; i < int(shown.size()); ++i) {
        if (!shown[i].client.window)
            continue;
        // The union is a bounding rectangle, so a grab of it can also hold pixels of the desktop
        // or of other programs between the windows.
        windows.all |= shown[i].client.area;
        if (!shown[i].splash && (main < 0 || size(shown[i].client.area) > size(shown[main].client.area)))
            main = i;
    }
    for (int i = 0; i < int(shown.size()); ++i)
        if (shown[i].client.window && i != main)
            windows.others.append(shown[i].client.area);
    if (main < 0)
        return windows;
    windows.main = shown[main].client.area;
    windows.mainOnTop = true;
    // Windows of other processes count here too. The main window's own frame does not, since it is
    // the entry at `main` itself.
    for (int i = main + 1; i < int(shown.size()); ++i)
        if (shown[i].area.intersects(windows.main))
            windows.mainOnTop = false;
    return windows;
}

bool ScreenWatch::hasWindowManager() const
{
    if (!m_connection || !m_wmCheckAtom)
        return false;
    Freed<xcb_get_property_reply_t> check{xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, m_wmCheckAtom, XCB_ATOM_WINDOW, 0, 1), nullptr)};
    return check.reply && xcb_get_property_value_length(check.reply) == 4;
}

// Reads from the root window, so the pixels include whatever lies over the area. The server
// refuses an area that reaches beyond the screen, which gives an empty result.
std::vector<uint32_t> ScreenWatch::grab(const QRect &area) const
{
    if (!m_connection || area.isEmpty())
        return {};
    Freed<xcb_get_image_reply_t> image{xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, area.x(), area.y(), area.width(),
                      area.height(), ~0u),
        nullptr)};
    // Callers take one 32-bit word per pixel, row by row; shallower screens may pack pixels
    // differently.
    if (!image.reply || image.reply->depth < 24)
        return {};
    const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image.reply));
    const int length = xcb_get_image_data_length(image.reply) / 4;
    return std::vector<uint32_t>(pixels, pixels + length);
}

// Samples every 97th pixel and asks for 16 colours, so a frame under 1456 pixels never passes. Of
// 1000 samples at most 499 may be the curtain colour.
bool SettleJudge::drawn(const std::vector<uint32_t> &frame)
{
    std::unordered_set<uint32_t> colours;
    size_t samples = 0;
    size_t curtain = 0;
    for (size_t i = 0; i < frame.size(); i += 97, ++samples) {
        colours.insert(frame[i] & 0xffffff);
        curtain += (frame[i] & 0xffffff) == StartupCurtain;
    }
    return colours.size() >= 16 && curtain * 2 < samples;
}

namespace {

constexpr int Step = 4; // of the early frames' samples
// Cannot be mistaken for a black pixel, because real samples are stored with the top byte set:
// black becomes 0xff000000.
constexpr uint32_t Covered = 0;

} // namespace

void EarlyFrames::add(const std::vector<uint32_t> &whole, const QRect &wholeArea, const QRect &main,
                      const QList<QRect> &picture)
{
    // Also drops failed grabs, whose size does not match, and so keeps the index below within
    // `whole`.
    if (main.isEmpty() || !wholeArea.contains(main) || whole.size() != size_t(wholeArea.width()) * wholeArea.height())
        return;
    Frame frame{main, {}};
    for (int y = main.top(); y <= main.bottom(); y += Step)
        for (int x = main.left(); x <= main.right(); x += Step) {
            const uint32_t pixel = whole[size_t(y - wholeArea.top()) * wholeArea.width() + (x - wholeArea.left())];
            const bool startupPicture = (pixel & 0xffffff) == StartupCurtain
                || std::any_of(picture.begin(), picture.end(), [&](const QRect &r) { return r.contains(x, y); });
            frame.samples.push_back(startupPicture ? Covered : pixel | 0xff000000);
        }
    // Only a repeat of the last frame is dropped. That saves memory and cannot alter the maximum
    // taken later.
    if (m_frames.empty() || m_frames.back().main != frame.main || m_frames.back().samples != frame.samples)
        m_frames.push_back(std::move(frame));
}

// Gives -1 when `final` does not fit `main`, and 0 when no kept frame has that rectangle: frames
// from before a move or resize are skipped.
qint64 EarlyFrames::mostUnfinishedPixels(const std::vector<uint32_t> &final, const QRect &main) const
{
    if (final.size() != size_t(main.width()) * main.height())
        return -1;
    qint64 most = 0;
    for (const Frame &frame : m_frames) {
        if (frame.main != main)
            continue;
        qint64 differing = 0;
        // `i` follows the order in which `add()` pushed the samples, so both loops must keep the
        // same step and the same row-first order.
        size_t i = 0;
        for (int y = 0; y < main.height(); y += Step)
            for (int x = 0; x < main.width(); x += Step, ++i)
                differing += frame.samples[i] != Covered
                    && frame.samples[i] != (final[size_t(y) * main.width() + x] | 0xff000000);
        // Each sample stands for a block of 4 by 4 pixels: 10 differing samples count as 160.
        most = std::max(most, differing * Step * Step);
    }
    return most;
}

int SettleJudge::pixelsChanged(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b)
{
    // Frames of different size count as changed throughout, so the first drawn frame always
    // exceeds `CaretPixels` against the empty candidate.
    if (a.size() != b.size())
        return int(std::max(a.size(), b.size()));
    int changed = 0;
    // The top byte is masked off because it carries no colour.
    for (size_t i = 0; i < a.size(); ++i)
        changed += (a[i] & 0xffffff) != (b[i] & 0xffffff);
    return changed;
}

// Compares each frame with the one that began the candidate, not with the previous one, so slow
// changes add up until they restart the wait. With a settle time of 1500, a candidate from 820 ms
// settles at the first frame at 2320 ms or later, and `settledAt()` still says 820.
bool SettleJudge::add(const QRect &area, std::vector<uint32_t> frame, qint64 ms)
{
    if (area != m_area || !drawn(frame) || pixelsChanged(frame, m_candidate) > CaretPixels) {
        m_area = area;
        // An undrawn frame clears the candidate and its time, so the wait begins again at the next
        // drawn one.
        m_candidate = drawn(frame) ? std::move(frame) : std::vector<uint32_t>();
        m_since = m_candidate.empty() ? -1 : ms;
        return false;
    }
    return m_since >= 0 && ms - m_since >= m_settleMs;
}
