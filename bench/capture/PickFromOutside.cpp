// A pick as the user meets it, timed from outside the program: "Pick from Screen" clicked and the
// pointer moved with XTest, the drawing that follows seen through X DAMAGE on the root (raw
// rectangles: every drawing request that lands, the windows' included, with the time it came).
//   pick_from_outside memcpy WIDTH HEIGHT
//   pick_from_outside [OPTION...] (--pid PID | -- PROGRAM [ARG...])
// --after-map S     the first click, S seconds after the main window maps (3)
// --after-start S   instead, S seconds after the program's exec
// --picks N         picks (1), each cancelled with Escape
// --apart S         the rest between picks (1)
// --warm-up N       pointer moves in the last pick's picker, not reported (0)
// --moves N         pointer moves after those (0)
// --on-moves CMD    run by sh before the moves, with TAVRIN_PID set; --off-moves CMD after
// --quiet-ms MS     the quiet that ends a burst of drawing (300)
// --timeout S       for the window, and for each burst (20)
// --lock FILE       an flock held while the program starts and during each pick
// --name TITLE      the main window's (Tavrin); --panel WxH the panel's size (185x163)
// --trace           every damage rectangle on standard error
// Prints "idle MAP START" (ms from the map and from the exec to the first click), then
// "pick N LAST PICTURE PANEL RECTS PANEL_LAST" and "move N LAST RECTS": ms from the click or
// the move to the last drawing, to (nearly) the whole screen drawn, to the panel complete and
// to the panel's last paint, and the count of rectangles; "-" where a moment was not seen. A
// window that maps over the whole screen without drawing (no background: the screen it covers
// stays as it is) counts as the whole screen drawn at its map. The panel is complete once it
// shows what it shows when the drawing ends: where it was drawn whole at once, its pixels are
// read right then and compared with the last ones (a repaint of the same pixels later changes
// nothing the user sees); otherwise at its last paint.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(TClock::duration Span)
{
    return std::chrono::duration<double, std::milli>(Span).count();
}

TClock::duration Seconds(double Value)
{
    return std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(Value));
}

[[noreturn]] void Fail(const std::string& Message)
{
    std::fprintf(stderr, "pick_from_outside: %s\n", Message.c_str());
    std::exit(1);
}

template <class TReply>
using TReplyPtr = std::unique_ptr<TReply, decltype(&std::free)>;

template <class TReply>
TReplyPtr<TReply> Own(TReply* Reply)
{
    return TReplyPtr<TReply>(Reply, &std::free);
}

struct TRect {
    int X = 0, Y = 0, W = 0, H = 0;

    bool Inside(const TRect& Other) const
    {
        return X >= Other.X && Y >= Other.Y && X + W <= Other.X + Other.W &&
            Y + H <= Other.Y + Other.H;
    }
};

struct TDamage {
    TClock::time_point At;
    TRect Area;
    uint16_t Sequence = 0; // the last of this client's requests the server had handled

    bool Meets(const TRect& Other) const
    {
        return Area.X < Other.X + Other.W && Other.X < Area.X + Area.W &&
            Area.Y < Other.Y + Other.H && Other.Y < Area.Y + Area.H;
    }
};

// The screen's pixels under the panel, asked for as soon as it was drawn whole.
struct TPanelSnapshot {
    xcb_get_image_cookie_t Cookie{};
    TDamage Drawn;
    size_t Index = 0; // of the drawing in its burst
};

enum class TAwait : uint8_t { Quiet, Drawing, Picture };

struct TOptions {
    double AfterMap = 3;
    double AfterStart = -1; // where given, the first click is due this long after the exec
    int Picks = 1;
    double Apart = 1;
    int Moves = 0;
    int WarmUp = 0;
    TClock::duration Quiet = 300ms;
    TClock::duration Timeout = 20s;
    std::string Lock;
    std::string OnMoves, OffMoves;
    std::string Name = "Tavrin";
    int PanelW = 185, PanelH = 163;
    bool Trace = false;
    pid_t Pid = 0;
    char** Program = nullptr;
};

// An flock on a file, so that parallel runs on displays of their own never pick, nor start a
// program, at the same moment.
class TLock {
public:
    explicit TLock(const std::string& Path)
    {
        if (!Path.empty())
            FFile = open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    ~TLock()
    {
        if (FFile >= 0)
            close(FFile);
    }
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;

    void Take() const
    {
        while (FFile >= 0 && flock(FFile, LOCK_EX) != 0 && errno == EINTR) { }
    }
    void Give() const
    {
        if (FFile >= 0)
            flock(FFile, LOCK_UN);
    }

private:
    int FFile = -1;
};

class TDesktop {
public:
    explicit TDesktop(const TOptions& Options) : FOptions(Options)
    {
        FConnection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(FConnection) != 0)
            Fail("cannot open the display");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data;
        FRoot = screen->root;
        FScreen = {0, 0, screen->width_in_pixels, screen->height_in_pixels};
        FTilesW = (FScreen.W + Tile - 1) / Tile;
        FTilesH = (FScreen.H + Tile - 1) / Tile;
        FPid = Atom("_NET_WM_PID");
        FNetName = Atom("_NET_WM_NAME");
        FUtf8 = Atom("UTF8_STRING");

        auto damage = Own(xcb_damage_query_version_reply(
            FConnection, xcb_damage_query_version(FConnection, 1, 1), nullptr));
        auto test = Own(xcb_test_get_version_reply(
            FConnection, xcb_test_get_version(FConnection, 2, 2), nullptr));
        if (!damage || !test)
            Fail("the server has no DAMAGE or no XTEST");
        FDamageEvent = xcb_get_extension_data(FConnection, &xcb_damage_id)->first_event;
        // A damage of the root's own pixmap, which the windows of an uncomposited screen share:
        // it hears every drawing on the screen. Under a compositing manager it hears what the
        // manager puts on the screen, which is what the user sees.
        const xcb_damage_damage_t damageId = xcb_generate_id(FConnection);
        xcb_damage_create(FConnection, damageId, FRoot, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(FConnection, FRoot, XCB_CW_EVENT_MASK, &mask);
        FEscape = Keycode(0xff1b);
        Sync();
    }
    ~TDesktop() { xcb_disconnect(FConnection); }
    TDesktop(const TDesktop&) = delete;
    TDesktop& operator=(const TDesktop&) = delete;

    const TRect& Screen() const { return FScreen; }

    void Sync()
    {
        Own(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    }

    // Waits for the program's main window to map; in start mode the program's windows are
    // followed from their creation, so that the moment of the map is the server's.
    xcb_window_t WaitMainWindow(pid_t Pid, TClock::time_point& MappedAt)
    {
        const auto deadline = TClock::now() + FOptions.Timeout;
        while (TClock::now() < deadline) {
            for (xcb_window_t window : Candidates())
                if (IsMainWindow(window, Pid)) {
                    MappedAt = TClock::now();
                    return window;
                }
            ReadEvents(5ms);
            for (const xcb_generic_event_t& event : FOther) {
                const uint8_t type = event.response_type & 0x7F;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
                    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                    xcb_change_window_attributes(FConnection, created.window, XCB_CW_EVENT_MASK,
                                                 &mask);
                    FFollowed.push_back(created.window);
                } else if (type == XCB_MAP_NOTIFY) {
                    const auto& mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event);
                    if (IsMainWindow(mapped.window, Pid)) {
                        MappedAt = FOtherAt;
                        return mapped.window;
                    }
                }
            }
            FOther.clear();
        }
        Fail("the main window did not map");
    }

    // Moves the pointer onto "Pick from Screen": 16,10 232x40 in the client area, so y 35 hits
    // it with or without a menu bar above.
    void PointAtButton(xcb_window_t Window)
    {
        auto at = Own(xcb_translate_coordinates_reply(
            FConnection, xcb_translate_coordinates(FConnection, Window, FRoot, 132, 35), nullptr));
        if (!at)
            Fail("the main window went away");
        MovePointer(at->dst_x, at->dst_y);
    }

    void MovePointer(int X, int Y)
    {
        xcb_test_fake_input(FConnection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, FRoot,
                            static_cast<int16_t>(X), static_cast<int16_t>(Y), 0);
        xcb_flush(FConnection);
        FPointerX = X;
        FPointerY = Y;
    }

    void Click()
    {
        xcb_test_fake_input(FConnection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, FRoot, 0, 0, 0);
        xcb_test_fake_input(FConnection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, FRoot, 0, 0, 0);
        xcb_flush(FConnection);
    }

    void Escape()
    {
        xcb_test_fake_input(FConnection, XCB_KEY_PRESS, FEscape, XCB_CURRENT_TIME, FRoot, 0, 0, 0);
        xcb_test_fake_input(FConnection, XCB_KEY_RELEASE, FEscape, XCB_CURRENT_TIME, FRoot, 0, 0,
                            0);
        xcb_flush(FConnection);
    }

    // Forgets what was drawn until now.
    void Drain()
    {
        if (FSnapshot)
            xcb_discard_reply(FConnection, FSnapshot->Cookie.sequence);
        FSnapshot.reset();
        Sync();
        ReadEvents(0ms);
        FDamage.clear();
        FOther.clear();
    }

    int PointerX() const { return FPointerX; }
    int PointerY() const { return FPointerY; }

    // The damage from Start until nothing was drawn for the quiet, once what is awaited came:
    // some drawing, or (nearly) the whole screen drawn since Start.
    std::vector<TDamage> Burst(TClock::time_point Start, TAwait Await)
    {
        std::vector<TDamage> burst;
        std::vector<uint8_t> tiles(static_cast<size_t>(FTilesW) * FTilesH);
        size_t covered = 0;
        const size_t wanted = tiles.size() * 97 / 100;
        auto lastAt = Start;
        const auto deadline = Start + FOptions.Timeout;
        for (;;) {
            const auto now = TClock::now();
            const bool awaited = Await == TAwait::Quiet ||
                (Await == TAwait::Drawing && !burst.empty()) ||
                (Await == TAwait::Picture && covered >= wanted);
            if (awaited && now >= lastAt + FOptions.Quiet)
                break;
            if (now >= deadline)
                break;
            ReadEvents(std::min(awaited ? lastAt + FOptions.Quiet : deadline, deadline) - now);
            for (const TDamage& damage : FDamage) {
                burst.push_back(damage);
                lastAt = damage.At;
                covered += Cover(tiles, damage.Area);
                if (Await == TAwait::Picture && !FSnapshot && covered >= wanted &&
                    damage.Area.W == FOptions.PanelW && damage.Area.H == FOptions.PanelH)
                    FSnapshot = TakeSnapshot(damage, burst.size() - 1);
                if (FOptions.Trace)
                    std::fprintf(stderr, "  %9.3f ms %5d,%-5d %5dx%-5d covered %.3f\n",
                                 Ms(damage.At - Start), damage.Area.X, damage.Area.Y, damage.Area.W,
                                 damage.Area.H, static_cast<double>(covered) / tiles.size());
            }
            FDamage.clear();
            FOther.clear();
        }
        return burst;
    }

    // The moment the burst had drawn (nearly) the whole screen since Start.
    std::optional<TClock::time_point> PictureAt(const std::vector<TDamage>& Burst) const
    {
        std::vector<uint8_t> tiles(static_cast<size_t>(FTilesW) * FTilesH);
        size_t covered = 0;
        for (const TDamage& damage : Burst) {
            covered += Cover(tiles, damage.Area);
            if (covered >= tiles.size() * 97 / 100)
                return damage.At;
        }
        return std::nullopt;
    }

    // When the panel, drawn whole at once, already showed what it shows at the burst's end and
    // nothing else had been drawn on it before its pixels were read.
    std::optional<TClock::time_point> PanelCompleteAt(const std::vector<TDamage>& Burst,
                                                      const TRect& Panel)
    {
        std::optional<TPanelSnapshot> snapshot = std::exchange(FSnapshot, std::nullopt);
        if (!snapshot)
            return std::nullopt;
        auto then = Own(xcb_get_image_reply(FConnection, snapshot->Cookie, nullptr));
        const TRect& area = snapshot->Drawn.Area;
        if (!then || area.X != Panel.X || area.Y != Panel.Y || area.W != Panel.W ||
            area.H != Panel.H)
            return std::nullopt;
        const uint16_t readAt = static_cast<uint16_t>(snapshot->Cookie.sequence);
        for (size_t i = snapshot->Index + 1; i < Burst.size(); ++i)
            if (Burst[i].Meets(Panel) && static_cast<int16_t>(Burst[i].Sequence - readAt) < 0)
                return std::nullopt;
        auto now = Own(xcb_get_image_reply(FConnection, ReadScreen(Panel), nullptr));
        const int length = now ? xcb_get_image_data_length(now.get()) : -1;
        if (length != xcb_get_image_data_length(then.get()) ||
            std::memcmp(xcb_get_image_data(now.get()), xcb_get_image_data(then.get()),
                        static_cast<size_t>(length)) != 0)
            return std::nullopt;
        return snapshot->Drawn.At;
    }

    // The information panel: a mapped window of its size, searched among every window.
    std::optional<TRect> Panel()
    {
        std::vector<xcb_window_t> pending{FRoot};
        while (!pending.empty()) {
            const xcb_window_t window = pending.back();
            pending.pop_back();
            auto tree = Own(
                xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, window), nullptr));
            if (!tree)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                const xcb_window_t child = children[i];
                pending.push_back(child);
                auto attributes = Own(xcb_get_window_attributes_reply(
                    FConnection, xcb_get_window_attributes(FConnection, child), nullptr));
                auto geometry = Own(xcb_get_geometry_reply(
                    FConnection, xcb_get_geometry(FConnection, child), nullptr));
                if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
                    geometry->width != FOptions.PanelW || geometry->height != FOptions.PanelH)
                    continue;
                auto at = Own(xcb_translate_coordinates_reply(
                    FConnection, xcb_translate_coordinates(FConnection, child, FRoot, 0, 0),
                    nullptr));
                if (at)
                    return TRect{at->dst_x, at->dst_y, geometry->width, geometry->height};
            }
        }
        return std::nullopt;
    }

private:
    static constexpr int Tile = 16;

    xcb_get_image_cookie_t ReadScreen(const TRect& Area)
    {
        const xcb_get_image_cookie_t cookie =
            xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, FRoot,
                          static_cast<int16_t>(Area.X), static_cast<int16_t>(Area.Y),
                          static_cast<uint16_t>(Area.W), static_cast<uint16_t>(Area.H), ~0u);
        xcb_flush(FConnection);
        return cookie;
    }

    TPanelSnapshot TakeSnapshot(const TDamage& Drawn, size_t Index)
    {
        return {ReadScreen(Drawn.Area), Drawn, Index};
    }

    xcb_atom_t Atom(const char* Name)
    {
        auto reply = Own(xcb_intern_atom_reply(
            FConnection,
            xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(std::strlen(Name)), Name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_keycode_t Keycode(xcb_keysym_t Keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(FConnection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto map = Own(xcb_get_keyboard_mapping_reply(
            FConnection,
            xcb_get_keyboard_mapping(FConnection, setup->min_keycode, static_cast<uint8_t>(count)),
            nullptr));
        if (!map)
            Fail("no keyboard mapping");
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        for (int i = 0; i < count * map->keysyms_per_keycode; ++i)
            if (syms[i] == Keysym)
                return static_cast<xcb_keycode_t>(setup->min_keycode +
                                                  i / map->keysyms_per_keycode);
        Fail("no key for Escape");
    }

    std::string Property(xcb_window_t Window, xcb_atom_t Name, xcb_atom_t Type)
    {
        auto reply = Own(xcb_get_property_reply(
            FConnection, xcb_get_property(FConnection, 0, Window, Name, Type, 0, 256), nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE)
            return {};
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<size_t>(xcb_get_property_value_length(reply.get()))};
    }

    // Windows already there, for a program found by its process id or mapped before it was
    // followed.
    std::vector<xcb_window_t> Candidates()
    {
        std::vector<xcb_window_t> found;
        if (FOptions.Pid != 0) {
            auto tree =
                Own(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, FRoot), nullptr));
            if (tree) {
                const xcb_window_t* children = xcb_query_tree_children(tree.get());
                found.assign(children, children + xcb_query_tree_children_length(tree.get()));
                // openbox reparents a client into a frame: its client is the frame's child.
                const size_t frames = found.size();
                for (size_t i = 0; i < frames; ++i) {
                    auto inner = Own(xcb_query_tree_reply(
                        FConnection, xcb_query_tree(FConnection, found[i]), nullptr));
                    if (inner) {
                        const xcb_window_t* kids = xcb_query_tree_children(inner.get());
                        found.insert(found.end(), kids,
                                     kids + xcb_query_tree_children_length(inner.get()));
                    }
                }
            }
        }
        found.insert(found.end(), FFollowed.begin(), FFollowed.end());
        return found;
    }

    bool IsMainWindow(xcb_window_t Window, pid_t Pid)
    {
        auto attributes = Own(xcb_get_window_attributes_reply(
            FConnection, xcb_get_window_attributes(FConnection, Window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return false;
        const std::string pid = Property(Window, FPid, XCB_ATOM_CARDINAL);
        uint32_t owner = 0;
        if (pid.size() != sizeof owner)
            return false;
        std::memcpy(&owner, pid.data(), sizeof owner);
        if (owner != static_cast<uint32_t>(Pid))
            return false;
        std::string name = Property(Window, FNetName, FUtf8);
        if (name.empty())
            name = Property(Window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        return name == FOptions.Name;
    }

    // Reads what has come, waiting up to Wait for the first of it; damage goes to FDamage with
    // the moment it was read, anything else to FOther.
    void ReadEvents(TClock::duration Wait)
    {
        pollfd descriptor{xcb_get_file_descriptor(FConnection), POLLIN, 0};
        const int waitMs = static_cast<int>(
            std::max<int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(Wait).count()));
        xcb_generic_event_t* event = xcb_poll_for_queued_event(FConnection);
        if (event == nullptr && poll(&descriptor, 1, waitMs) > 0)
            event = xcb_poll_for_event(FConnection);
        const auto at = TClock::now();
        for (; event != nullptr; event = xcb_poll_for_event(FConnection)) {
            if (xcb_connection_has_error(FConnection) != 0)
                Fail("lost the display");
            const uint8_t type = event->response_type & 0x7F;
            if (type == FDamageEvent + XCB_DAMAGE_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                FDamage.push_back(
                    {at,
                     {notify->area.x + notify->geometry.x, notify->area.y + notify->geometry.y,
                      notify->area.width, notify->area.height},
                     notify->sequence});
            } else if (type == XCB_CREATE_NOTIFY || type == XCB_CONFIGURE_NOTIFY) {
                if (type == XCB_CREATE_NOTIFY) {
                    const auto* create = reinterpret_cast<const xcb_create_notify_event_t*>(event);
                    FPlaces[create->window] = {create->x, create->y, create->width, create->height};
                } else {
                    const auto* configure =
                        reinterpret_cast<const xcb_configure_notify_event_t*>(event);
                    FPlaces[configure->window] = {configure->x, configure->y, configure->width,
                                                  configure->height};
                }
                FOther.push_back(*event);
                FOtherAt = at;
            } else if (type == XCB_MAP_NOTIFY) {
                // A window that maps over the whole screen without drawing (no background)
                // shows the screen as it is: its picture is complete as it maps.
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                const auto place = FPlaces.find(map->window);
                if (place != FPlaces.end() && FScreen.Inside(place->second))
                    FDamage.push_back({at, FScreen, map->sequence});
                FOther.push_back(*event);
                FOtherAt = at;
            } else if (type != 0) {
                FOther.push_back(*event);
                FOtherAt = at;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(FConnection) != 0)
            Fail("lost the display");
    }

    size_t Cover(std::vector<uint8_t>& Tiles, const TRect& Area) const
    {
        const int x0 = std::max(0, Area.X) / Tile, y0 = std::max(0, Area.Y) / Tile;
        const int x1 = std::min(FScreen.W, Area.X + Area.W),
                  y1 = std::min(FScreen.H, Area.Y + Area.H);
        size_t added = 0;
        for (int y = y0; y * Tile < y1; ++y)
            for (int x = x0; x * Tile < x1; ++x) {
                uint8_t& tile = Tiles[static_cast<size_t>(y) * FTilesW + x];
                added += tile == 0 ? 1 : 0;
                tile = 1;
            }
        return added;
    }

    const TOptions& FOptions;
    xcb_connection_t* FConnection = nullptr;
    xcb_window_t FRoot = 0;
    TRect FScreen;
    int FTilesW = 0, FTilesH = 0;
    uint8_t FDamageEvent = 0;
    xcb_keycode_t FEscape = 0;
    xcb_atom_t FPid = 0, FNetName = 0, FUtf8 = 0;
    int FPointerX = 0, FPointerY = 0;
    std::vector<xcb_window_t> FFollowed;
    std::map<uint32_t, TRect> FPlaces; // the root's children where they were last placed
    std::vector<TDamage> FDamage;
    std::optional<TPanelSnapshot> FSnapshot;
    std::vector<xcb_generic_event_t> FOther;
    TClock::time_point FOtherAt;
};

std::string Figure(std::optional<double> Value)
{
    if (!Value)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", *Value);
    return text;
}

void RunCommand(const std::string& Command, pid_t Pid)
{
    if (Command.empty())
        return;
    setenv("TAVRIN_PID", std::to_string(Pid).c_str(), 1);
    if (std::system(Command.c_str()) != 0)
        Fail("'" + Command + "' failed");
}

void Rest(TClock::duration Span)
{
    std::this_thread::sleep_for(Span);
}

// One pick: click, the burst until the picker is painted, optionally pointer moves in it, then
// Escape and the burst of the picker going away.
void Pick(TDesktop& Desktop, const TOptions& Options, int Number, pid_t Pid, const TLock& Lock)
{
    Desktop.Drain();
    const auto clickAt = TClock::now();
    Desktop.Click();
    const std::vector<TDamage> burst = Desktop.Burst(clickAt, TAwait::Picture);
    const std::optional<TClock::time_point> pictureAt = Desktop.PictureAt(burst);
    if (!pictureAt)
        Fail("pick " + std::to_string(Number) + ": no picture covered the screen");
    const std::optional<TRect> panel = Desktop.Panel();
    std::optional<double> panelLastMs;
    for (const TDamage& damage : burst)
        if (panel && damage.At >= *pictureAt && damage.Area.Inside(*panel))
            panelLastMs = Ms(damage.At - clickAt);
    std::optional<double> panelMs = panelLastMs;
    if (panel)
        if (const std::optional<TClock::time_point> complete =
                Desktop.PanelCompleteAt(burst, *panel))
            panelMs = Ms(std::max(*complete, *pictureAt) - clickAt);
    std::printf("pick %d %.3f %.3f %s %zu %s\n", Number, Ms(burst.back().At - clickAt),
                Ms(*pictureAt - clickAt), Figure(panelMs).c_str(), burst.size(),
                Figure(panelLastMs).c_str());

    if (Number == Options.Picks && Options.Moves > 0) {
        // Well inside the screen, away from its edges where the panel changes sides.
        const TRect& screen = Desktop.Screen();
        Desktop.MovePointer(screen.W / 2, screen.H / 2);
        Desktop.Burst(TClock::now(), TAwait::Quiet);
        // Moves go 3 px across and 2 px up or down, turning every 10, so they stay near the
        // middle; the next starts once the last one's drawing has landed.
        int step = 0;
        const auto move = [&] {
            const int dx = step / 10 % 2 == 0 ? 3 : -3;
            const int dy = step % 2 == 0 ? -2 : 2;
            ++step;
            Desktop.Drain();
            const auto moveAt = TClock::now();
            Desktop.MovePointer(Desktop.PointerX() + dx, Desktop.PointerY() + dy);
            const std::vector<TDamage> moved = Desktop.Burst(moveAt, TAwait::Drawing);
            return std::pair(moved.empty() ? std::nullopt
                                           : std::optional(Ms(moved.back().At - moveAt)),
                             moved.size());
        };
        for (int i = 0; i < Options.WarmUp; ++i)
            move();
        RunCommand(Options.OnMoves, Pid);
        for (int i = 1; i <= Options.Moves; ++i) {
            const auto [lastMs, rects] = move();
            std::printf("move %d %s %zu\n", i, Figure(lastMs).c_str(), rects);
        }
        RunCommand(Options.OffMoves, Pid);
    }
    std::fflush(stdout);

    Desktop.Escape();
    Desktop.Burst(TClock::now(), TAwait::Quiet);
    Lock.Give();
}

int RunPicks(const TOptions& Options)
{
    TDesktop desktop(Options);
    const TLock lock(Options.Lock);
    pid_t pid = Options.Pid;
    lock.Take();
    const auto startAt = TClock::now();
    if (Options.Program != nullptr) {
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execvp(Options.Program[0], Options.Program);
            _exit(127);
        }
    }
    TClock::time_point mappedAt;
    const xcb_window_t main = desktop.WaitMainWindow(pid, mappedAt);
    desktop.PointAtButton(main);
    // The start, with its first paints, is over before another run may pick.
    Rest(Seconds(std::min(Options.AfterMap, 1.0)));
    lock.Give();

    for (int number = 1; number <= Options.Picks; ++number) {
        if (number == 1) {
            std::this_thread::sleep_until(Options.AfterStart >= 0 && Options.Program != nullptr
                                              ? startAt + Seconds(Options.AfterStart)
                                              : mappedAt + Seconds(Options.AfterMap));
            lock.Take();
        } else {
            Rest(Seconds(Options.Apart));
            lock.Take();
            desktop.PointAtButton(main);
            desktop.Burst(TClock::now(), TAwait::Quiet);
        }
        if (number == 1) {
            desktop.PointAtButton(main);
            const auto now = TClock::now();
            std::printf("idle %.3f %.3f\n", Ms(now - mappedAt), Ms(now - startAt));
        }
        Pick(desktop, Options, number, pid, lock);
    }

    if (Options.Program != nullptr) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return 0;
}

// One copy of a screen-sized 32-bit picture, the floor of anything that moves the picture.
int RunMemcpy(int Width, int Height)
{
    const size_t bytes = static_cast<size_t>(Width) * Height * 4;
    std::vector<uint8_t> from(bytes, 0x5A), to(bytes, 0);
    std::vector<double> times;
    for (int i = 0; i < 51; ++i) {
        const auto start = TClock::now();
        std::memcpy(to.data(), from.data(), bytes);
        times.push_back(Ms(TClock::now() - start));
        from[static_cast<size_t>(i)] = to[bytes - 1 - static_cast<size_t>(i)];
    }
    std::sort(times.begin(), times.end());
    std::printf("memcpy %.4f\n", times[times.size() / 2]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "memcpy") == 0)
        return RunMemcpy(std::atoi(argv[2]), std::atoi(argv[3]));
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            options.Program = argv + i + 1;
            break;
        }
        if (option == "--trace") {
            options.Trace = true;
            continue;
        }
        if (i + 1 >= argc)
            Fail("missing value for " + option);
        const char* value = argv[++i];
        if (option == "--after-start")
            options.AfterStart = std::atof(value);
        else if (option == "--after-map")
            options.AfterMap = std::atof(value);
        else if (option == "--picks")
            options.Picks = std::atoi(value);
        else if (option == "--apart")
            options.Apart = std::atof(value);
        else if (option == "--warm-up")
            options.WarmUp = std::atoi(value);
        else if (option == "--moves")
            options.Moves = std::atoi(value);
        else if (option == "--quiet-ms")
            options.Quiet = std::chrono::milliseconds(std::atoi(value));
        else if (option == "--timeout")
            options.Timeout = std::chrono::seconds(std::atoi(value));
        else if (option == "--lock")
            options.Lock = value;
        else if (option == "--on-moves")
            options.OnMoves = value;
        else if (option == "--off-moves")
            options.OffMoves = value;
        else if (option == "--name")
            options.Name = value;
        else if (option == "--panel") {
            if (std::sscanf(value, "%dx%d", &options.PanelW, &options.PanelH) != 2)
                Fail("--panel takes WxH");
        } else if (option == "--pid")
            options.Pid = std::atoi(value);
        else
            Fail("unknown option " + option);
    }
    if ((options.Program == nullptr || options.Program[0] == nullptr) && options.Pid == 0)
        Fail("usage: pick_from_outside [OPTION...] (--pid PID | -- PROGRAM [ARG...])");
    if (options.Program != nullptr && options.Program[0] == nullptr)
        options.Program = nullptr;
    return RunPicks(options);
}
