#include "clipboard/DesktopClipboard.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QWindow>
#include <xcb/xcb.h>

#include "capture/x11/QtX11Connection.h"
#include "capture/x11/XcbReplies.h"

namespace {

using namespace std::chrono_literals;

constexpr int ManagerWaitMs = 1000;
constexpr int HolderWaitMs = 1000;
// A manager that copies every new clipboard text at once (xclipboard) needs a few round trips
// to take over a text copied just before the exit.
constexpr int TakeOverWaitMs = 150;

bool ClipboardManagerRuns(xcb_connection_t* Connection)
{
    const xcb_atom_t manager = InternAtom(Connection, "CLIPBOARD_MANAGER");
    TXcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        Connection, xcb_get_selection_owner(Connection, manager), nullptr));
    return owner != nullptr && owner->owner != XCB_WINDOW_NONE;
}

// Watches Qt's connection for requests of the clipboard's contents. A manager that saves the
// clipboard asks for them before it answers; sway's XWayland window manager owns the manager's
// selection and answers at once, keeping nothing.
class TContentRequests final : public QAbstractNativeEventFilter {
public:
    explicit TContentRequests(xcb_connection_t* Connection)
        : FClipboard(InternAtom(Connection, "CLIPBOARD")),
          FTargets(InternAtom(Connection, "TARGETS")),
          FTimestamp(InternAtom(Connection, "TIMESTAMP"))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TContentRequests() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    TContentRequests(const TContentRequests&) = delete;
    TContentRequests& operator=(const TContentRequests&) = delete;

    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* /*Result*/) override
    {
        if (EventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(Message);
        if ((event->response_type & 0x7F) != XCB_SELECTION_REQUEST)
            return false;
        const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
        if (request->selection == FClipboard && request->target != FTargets &&
            request->target != FTimestamp)
            FAsked = true;
        return false;
    }

    bool Asked() const { return FAsked; }

private:
    xcb_atom_t FClipboard, FTargets, FTimestamp;
    bool FAsked = false;
};

// Asks the manager to save the clipboard (SAVE_TARGETS) and waits, bounded, for its answer,
// while Qt's own connection hands it the text. The request goes from a window on a connection
// of its own, so the answer is not Qt's to read. Saved only where the manager took the text.
bool HandOverToManager(xcb_connection_t* QtConnection)
{
    const TContentRequests requests(QtConnection);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t requestor = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(connection, requestor, InternAtom(connection, "CLIPBOARD_MANAGER"),
                          InternAtom(connection, "SAVE_TARGETS"),
                          InternAtom(connection, "TAVRIN_SAVED"), XCB_CURRENT_TIME);
    xcb_flush(connection);

    bool saved = false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ManagerWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        TXcbReply<xcb_generic_event_t> event(xcb_poll_for_event(connection));
        if (event == nullptr) {
            std::this_thread::sleep_for(1ms);
            continue;
        }
        if ((event->response_type & 0x7F) == XCB_SELECTION_NOTIFY) {
            saved = reinterpret_cast<xcb_selection_notify_event_t*>(event.get())->property !=
                XCB_ATOM_NONE;
            break;
        }
    }
    xcb_disconnect(connection);
    return saved && requests.Asked();
}

// The holder reads the text, leaves a copy of itself in the background to offer it, and exits.
bool RunHolder(const QString& Program, const QStringList& Arguments, const QString& Text)
{
    QProcess holder;
    holder.setStandardOutputFile(QProcess::nullDevice());
    holder.setStandardErrorFile(QProcess::nullDevice());
    holder.start(Program, Arguments);
    if (!holder.waitForStarted(HolderWaitMs))
        return false;
    holder.write(Text.toUtf8());
    holder.closeWriteChannel();
    return holder.waitForFinished(HolderWaitMs) && holder.exitStatus() == QProcess::NormalExit &&
        holder.exitCode() == 0;
}

// In a Wayland session the text goes to the Wayland side even from an X client: XWayland's
// window manager hands an X client's clipboard to Wayland programs only while an X window has
// the focus, which none has once the program is gone.
bool StartHolder(const QString& Text)
{
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const bool waylandSession = !x11 || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (waylandSession &&
        RunHolder(QStringLiteral("wl-copy"),
                  {QStringLiteral("--type"), QStringLiteral("text/plain;charset=utf-8")}, Text))
        return true;
    return x11 &&
        RunHolder(
               QStringLiteral("xclip"),
               {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-in")},
               Text);
}

// Lets the events run until another program has taken the clipboard, or Milliseconds passed.
void WaitUntilNotOwned(QClipboard& Clipboard, int Milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (Clipboard.ownsClipboard() && waited.elapsed() < Milliseconds) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(1ms);
    }
}

// Qt stamps its claims with the time of the last event it saw; a property change on one of
// its own windows brings it the server's present time.
void RefreshQtTime(xcb_connection_t* Connection)
{
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    const auto shown =
        std::find_if(windows.begin(), windows.end(), [](const QWindow* W) { return W->handle(); });
    if (shown == windows.end())
        return;
    const xcb_atom_t stamp = InternAtom(Connection, "_TAVRIN_TIME_STAMP");
    xcb_change_property(Connection, XCB_PROP_MODE_APPEND, xcb_window_t((*shown)->winId()), stamp,
                        XCB_ATOM_CARDINAL, 32, 0, nullptr);
    std::free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void PutTextOnClipboard(const QString& Text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(Text);
    if (clipboard->ownsClipboard())
        return;
    if (xcb_connection_t* connection = QtX11Connection()) {
        RefreshQtTime(connection);
        clipboard->setText(Text);
    }
}

void KeepClipboardAfterExit()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return;
    WaitUntilNotOwned(*clipboard, TakeOverWaitMs);
    if (!clipboard->ownsClipboard())
        return;
    const QString text = clipboard->text();
    if (text.isEmpty())
        return;
    xcb_connection_t* connection = QtX11Connection();
    if (connection != nullptr && ClipboardManagerRuns(connection) && HandOverToManager(connection))
        return;
    // Once the holder owns the clipboard, Qt must know it lost it, or it would offer the text
    // to a manager once more on its way out.
    if (StartHolder(text))
        WaitUntilNotOwned(*clipboard, HolderWaitMs);
    // A manager that did not answer would hold Qt's own hand-over on the way out for seconds.
    if (clipboard->ownsClipboard())
        clipboard->clear();
}
