/*
 * Copies the compositor's outputs into shared memory over a private Wayland connection. The
 * constructor binds the globals through the registry, and two round trips bring in the outputs
 * with their names and positions. CopyOutputs then creates one frame per output and runs the event
 * loop; the frame's events choose a pixel format, start the copy and mark its end as ready or
 * failed. Event handlers run only inside the round trips and dispatch calls made here, so they
 * share the connection's lists without locking. An error stored in FError is final for the
 * connection, while a single frame's failure ends only the current copy.
 */
#include "capture/screencopy/ScreencopyConnection.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>

#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace {

// Version 3 lists every buffer format first (buffer_done); sway 1.7 offers it.
constexpr uint32_t ManagerVersion = 3;
// Version 4 names the output, as Qt names its screen; so does xdg-output from version 2.
constexpr uint32_t OutputVersion = 4;
constexpr uint32_t XdgOutputVersion = 3;
// A compositor copies at its next frame; one that is silent this long will not answer.
constexpr std::chrono::milliseconds CopyTimeout(1000);

} // namespace

struct TScreencopyConnection::TOutput {
    uint32_t Global = 0;
    wl_output* Proxy = nullptr;
    zxdg_output_v1* Description = nullptr;
    QString Name;
    QPoint Position; // logical, from xdg-output

    // The xdg-output object was made from the wl_output, so it goes first. Description stays null
    // where no xdg-output manager was bound.
    ~TOutput()
    {
        if (Description != nullptr)
            zxdg_output_v1_destroy(Description);
        wl_output_destroy(Proxy);
    }
};

// One output's copy under way: the format chosen among those the compositor offers, the
// shared memory it copies into, and how it ended.
struct TScreencopyConnection::TFrame {
    TScreencopyConnection* Connection = nullptr;
    const TOutput* Output = nullptr;
    zwlr_screencopy_frame_v1* Proxy = nullptr;
    std::optional<TShmPixels> Offer; // the first convertible format, XRGB8888 preferred
    wl_buffer* Buffer = nullptr;
    // mmap reports failure with MAP_FAILED, not null, so this value also stands for "nothing
    // mapped" in the destructor.
    void* Memory = MAP_FAILED;
    size_t Size = 0;
    bool YInverted = false;
    bool Copying = false;
    bool Ready = false;
    std::string Failure;

    // Works from whatever stage the frame reached, since a failure can leave it without a buffer
    // or a mapping. Destroying the frame ends the shared memory that any TOutputCopy made from it
    // points to.
    ~TFrame()
    {
        if (Buffer != nullptr)
            wl_buffer_destroy(Buffer);
        if (Proxy != nullptr)
            zwlr_screencopy_frame_v1_destroy(Proxy);
        if (Memory != MAP_FAILED)
            munmap(Memory, Size);
    }

    // A failure counts as an end too; otherwise one refused output would keep DispatchUntilCopied
    // waiting until its deadline.
    bool Finished() const { return Ready || !Failure.empty(); }
    void Copy();
};

namespace {

// Gives the tail of a message that begins "the screen": with a null or still unnamed output it
// reads "the screen of the compositor".
std::string OutputName(const TScreencopyConnection::TOutput* Output)
{
    return Output == nullptr || Output->Name.isEmpty() ? std::string("of the compositor")
                                                       : Output->Name.toStdString();
}

} // namespace

// Allocates the memory for the chosen format and asks the compositor to fill it. BufferDone calls
// this from protocol version 3 on, Buffer before that. The guard lets the copy request go out once
// at most, and leaves alone a frame that already failed, for instance because its output went
// away.
void TScreencopyConnection::TFrame::Copy()
{
    if (Copying || Finished())
        return;
    if (!Offer) {
        Failure = "The compositor offers no pixel format Tavrin can read for the screen " +
            OutputName(Output);
        return;
    }
    Copying = true;
    // The factors are widened before multiplying, so the product is not limited to int. A
    // 1920x1080 buffer with a stride of 7680 takes 7680 * 1080 = 8294400 bytes.
    Size = size_t(Offer->Stride) * size_t(Offer->Height);
    // Anonymous memory shared with the compositor alone: no file is left anywhere.
    const int fd = memfd_create("tavrin-screencopy", MFD_CLOEXEC);
    // The order matters: a new memfd has length zero and must be given its size before it is
    // mapped. Each step runs only if the one before succeeded, so errno belongs to the step that
    // failed.
    if (fd < 0 || ftruncate(fd, off_t(Size)) != 0 ||
        (Memory = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)) == MAP_FAILED) {
        // The message is built before close, which could change errno.
        Failure = std::string("No shared memory for the screen copy: ") + std::strerror(errno);
        if (fd >= 0)
            close(fd);
        return;
    }
    wl_shm_pool* pool = wl_shm_create_pool(Connection->FShm, fd, int32_t(Size));
    Buffer = wl_shm_pool_create_buffer(pool, 0, Offer->Width, Offer->Height, Offer->Stride,
                                       Offer->Format);
    // Pool and descriptor can go now: the buffer keeps the pool's memory alive on the compositor's
    // side, and the mapping here does not depend on the open descriptor.
    wl_shm_pool_destroy(pool);
    close(fd);
    // The address is known now, but the pixels are valid only once Ready has arrived.
    Offer->Data = static_cast<const uchar*>(Memory);
    // This only queues the request; the flush in DispatchUntilCopied sends it.
    zwlr_screencopy_frame_v1_copy(Proxy, Buffer);
}

// The listener tables for the registry, outputs and frames. Data is the pointer given when the
// listener was added: the connection, a TOutput or a TFrame, which must therefore stay at its
// address while its proxy lives. Events of no interest still need an empty handler, because
// libwayland aborts when an event arrives for a null entry.
struct TRegistryEvents {
    using TConnection = TScreencopyConnection;

    static void Geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t,
                         const char*, const char*, int32_t)
    {
    }
    static void Mode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) { }
    static void Done(void*, wl_output*) { }
    static void Scale(void*, wl_output*, int32_t) { }
    // The name can come from here or from XdgName; both write the same field, so the last one to
    // arrive stands.
    static void Name(void* Data, wl_output*, const char* Name)
    {
        static_cast<TConnection::TOutput*>(Data)->Name = QString::fromUtf8(Name);
    }
    static void Description(void*, wl_output*, const char*) { }
    static constexpr wl_output_listener Output = {Geometry, Mode, Done, Scale, Name, Description};

    static void LogicalPosition(void* Data, zxdg_output_v1*, int32_t X, int32_t Y)
    {
        static_cast<TConnection::TOutput*>(Data)->Position = QPoint(X, Y);
    }
    static void LogicalSize(void*, zxdg_output_v1*, int32_t, int32_t) { }
    static void XdgDone(void*, zxdg_output_v1*) { }
    static void XdgName(void* Data, zxdg_output_v1*, const char* Name)
    {
        static_cast<TConnection::TOutput*>(Data)->Name = QString::fromUtf8(Name);
    }
    static void XdgDescription(void*, zxdg_output_v1*, const char*) { }
    static constexpr zxdg_output_v1_listener XdgOutput = {LogicalPosition, LogicalSize, XdgDone,
                                                          XdgName, XdgDescription};

    static void Global(void* Data, wl_registry* Registry, uint32_t Id, const char* Interface,
                       uint32_t Version)
    {
        auto* connection = static_cast<TConnection*>(Data);
        // The null test keeps the first global of this interface and ignores a further one, which
        // would otherwise overwrite the bound proxy.
        if (std::strcmp(Interface, wl_shm_interface.name) == 0 && connection->FShm == nullptr) {
            connection->FShm =
                static_cast<wl_shm*>(wl_registry_bind(Registry, Id, &wl_shm_interface, 1));
        } else if (std::strcmp(Interface, zwlr_screencopy_manager_v1_interface.name) == 0 &&
                   connection->FManager == nullptr) {
            // Binding above the advertised version is a protocol error, and binding above
            // ManagerVersion could bring events the listener has no entry for. The smaller of the
            // two avoids both.
            connection->FManager = static_cast<zwlr_screencopy_manager_v1*>(
                wl_registry_bind(Registry, Id, &zwlr_screencopy_manager_v1_interface,
                                 std::min(Version, ManagerVersion)));
        } else if (std::strcmp(Interface, zxdg_output_manager_v1_interface.name) == 0 &&
                   connection->FXdgOutputs == nullptr) {
            connection->FXdgOutputs = static_cast<zxdg_output_manager_v1*>(
                wl_registry_bind(Registry, Id, &zxdg_output_manager_v1_interface,
                                 std::min(Version, XdgOutputVersion)));
            // Globals come in no fixed order. Outputs announced before this manager are described
            // here, later ones as they are added below.
            for (const auto& output : connection->FOutputs)
                connection->DescribeOutput(*output);
        } else if (std::strcmp(Interface, wl_output_interface.name) == 0) {
            // Held by pointer so that its address, which the listeners keep as Data, stays the
            // same when FOutputs grows.
            auto output = std::make_unique<TConnection::TOutput>();
            output->Global = Id;
            output->Proxy = static_cast<wl_output*>(wl_registry_bind(
                Registry, Id, &wl_output_interface, std::min(Version, OutputVersion)));
            wl_output_add_listener(output->Proxy, &Output, output.get());
            connection->DescribeOutput(*output);
            connection->FOutputs.push_back(std::move(output));
        }
    }
    // Runs when any global disappears; an Id that belongs to no output changes nothing. Frames are
    // detached before the outputs are erased, since they hold plain pointers to them.
    static void GlobalRemove(void* Data, wl_registry*, uint32_t Id)
    {
        auto* connection = static_cast<TConnection*>(Data);
        // A copy under way of an output that went away fails this pick.
        for (const auto& frame : connection->FFrames) {
            if (frame->Output != nullptr && frame->Output->Global == Id) {
                // Set even on a frame that is already Ready. CopyOutputs looks at Failure before
                // it uses Output, so the null pointer set next is not followed there.
                frame->Failure = "The screen " + OutputName(frame->Output) + " went away";
                frame->Output = nullptr;
            }
        }
        auto& outputs = connection->FOutputs;
        outputs.erase(std::remove_if(outputs.begin(), outputs.end(),
                                     [&](const auto& Output) { return Output->Global == Id; }),
                      outputs.end());
    }
    static constexpr wl_registry_listener Registry = {Global, GlobalRemove};

    static void Buffer(void* Data, zwlr_screencopy_frame_v1*, uint32_t Format, uint32_t Width,
                       uint32_t Height, uint32_t Stride)
    {
        auto* frame = static_cast<TConnection::TFrame*>(Data);
        const bool preferred = Format == WL_SHM_FORMAT_XRGB8888 || Format == WL_SHM_FORMAT_ARGB8888;
        // The first convertible format is kept until a preferred one comes. Offered BGR888 and
        // then XRGB8888, the frame ends with XRGB8888; offered XRGB8888 and then XBGR8888, it
        // stays with XRGB8888. Formats without a layout are passed over, and if none has one,
        // Offer stays empty and Copy reports that.
        if (ShmLayoutOf(Format) && (!frame->Offer || preferred))
            frame->Offer = TShmPixels{nullptr, Format, int(Width), int(Height), int(Stride), false};
        // Before version 3 the only buffer event is the whole offer.
        if (zwlr_screencopy_frame_v1_get_version(frame->Proxy) < 3)
            frame->Copy();
    }
    static void Flags(void* Data, zwlr_screencopy_frame_v1*, uint32_t Flags)
    {
        static_cast<TConnection::TFrame*>(Data)->YInverted =
            (Flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
    }
    static void Ready(void* Data, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t)
    {
        static_cast<TConnection::TFrame*>(Data)->Ready = true;
    }
    static void Failed(void* Data, zwlr_screencopy_frame_v1*)
    {
        auto* frame = static_cast<TConnection::TFrame*>(Data);
        // An earlier reason, such as the output having gone away, says more than the refusal and
        // is kept.
        if (frame->Failure.empty())
            frame->Failure =
                "The compositor refused to copy the screen " + OutputName(frame->Output);
    }
    static void Damage(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t, uint32_t) { }
    static void Dmabuf(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) { }
    static void BufferDone(void* Data, zwlr_screencopy_frame_v1*)
    {
        static_cast<TConnection::TFrame*>(Data)->Copy();
    }
    static constexpr zwlr_screencopy_frame_v1_listener Frame = {Buffer, Flags,  Ready,     Failed,
                                                                Damage, Dmabuf, BufferDone};
};

// Does nothing until the xdg-output manager is bound, and nothing for an output already described,
// so it can be called from both places where an output and the manager may first meet.
void TScreencopyConnection::DescribeOutput(TOutput& Output)
{
    if (FXdgOutputs == nullptr || Output.Description != nullptr)
        return;
    Output.Description = zxdg_output_manager_v1_get_xdg_output(FXdgOutputs, Output.Proxy);
    zxdg_output_v1_add_listener(Output.Description, &TRegistryEvents::XdgOutput, &Output);
}

// A failure leaves the remaining pointers null and the reason in FError; the object is still valid
// to query and destroy.
TScreencopyConnection::TScreencopyConnection() : FDisplay(wl_display_connect(nullptr))
{
    if (FDisplay == nullptr) {
        FError = "There is no Wayland compositor to copy the screen from";
        return;
    }
    FRegistry = wl_display_get_registry(FDisplay);
    wl_registry_add_listener(FRegistry, &TRegistryEvents::Registry, this);
    // The globals, then the outputs' names and places.
    if (wl_display_roundtrip(FDisplay) < 0 || wl_display_roundtrip(FDisplay) < 0)
        Fail("The Wayland compositor closed the connection");
    else if (FShm == nullptr || FManager == nullptr || FXdgOutputs == nullptr)
        Fail("The Wayland compositor offers no screen copy");
}

// Frames and outputs go before the globals they were made from, and the display goes last, because
// destroying a proxy needs its connection.
TScreencopyConnection::~TScreencopyConnection()
{
    FFrames.clear();
    FOutputs.clear();
    if (FXdgOutputs != nullptr)
        zxdg_output_manager_v1_destroy(FXdgOutputs);
    if (FManager != nullptr)
        zwlr_screencopy_manager_v1_destroy(FManager);
    if (FShm != nullptr)
        wl_shm_destroy(FShm);
    if (FRegistry != nullptr)
        wl_registry_destroy(FRegistry);
    if (FDisplay != nullptr)
        wl_display_disconnect(FDisplay);
}

// Keeps the first reason, as later errors tend to follow from it. Once set, CopyOutputs returns it
// without touching the compositor.
void TScreencopyConnection::Fail(std::string Why)
{
    if (FError.empty())
        FError = std::move(Why);
}

// Fails in two ways: a lost or silent connection is stored in FError and repeated by later calls,
// while a missing output or a failed frame is only returned, so the next call tries again. Copies
// is filled only when the whole set succeeded.
std::string TScreencopyConnection::CopyOutputs(std::vector<TOutputCopy>& Copies)
{
    Copies.clear();
    FFrames.clear();
    if (!FError.empty())
        return FError;
    // Outputs that came or went since the last copy.
    if (wl_display_roundtrip(FDisplay) < 0) {
        Fail("The Wayland compositor closed the connection");
        return FError;
    }
    if (FOutputs.empty())
        return "The Wayland compositor has no output to copy";
    for (const auto& output : FOutputs) {
        auto frame = std::make_unique<TFrame>();
        frame->Connection = this;
        frame->Output = output.get();
        // The 0 is overlay_cursor, which leaves the pointer out of the copy.
        frame->Proxy = zwlr_screencopy_manager_v1_capture_output(FManager, 0, output->Proxy);
        zwlr_screencopy_frame_v1_add_listener(frame->Proxy, &TRegistryEvents::Frame, frame.get());
        FFrames.push_back(std::move(frame));
    }
    if (!DispatchUntilCopied())
        return FError;
    // All frames are checked before the first is handed out. One that passes still has its Output,
    // and its Offer was present when Copy ran.
    for (const auto& frame : FFrames) {
        if (!frame->Failure.empty())
            return frame->Failure;
    }
    for (const auto& frame : FFrames) {
        TShmPixels pixels = *frame->Offer;
        pixels.YInverted = frame->YInverted;
        Copies.push_back({frame->Output->Name, frame->Output->Position, pixels});
    }
    return {};
}

void TScreencopyConnection::ReleaseCopies()
{
    FFrames.clear();
}

// Reads the compositor's events until every frame has ended, polling so that a silent
// compositor cannot hold the pick.
bool TScreencopyConnection::DispatchUntilCopied()
{
    using TClock = std::chrono::steady_clock;
    // Taken once for all outputs together; events that arrive do not extend it.
    const TClock::time_point deadline = TClock::now() + CopyTimeout;
    const auto finished = [this] {
        return std::all_of(FFrames.cbegin(), FFrames.cend(),
                           [](const auto& Frame) { return Frame->Finished(); });
    };
    while (!finished()) {
        // Reading can be prepared only while the event queue is empty, so events already queued
        // are dispatched first.
        while (wl_display_prepare_read(FDisplay) != 0)
            wl_display_dispatch_pending(FDisplay);
        // That dispatch may have ended the last frame, and polling would then wait for nothing. A
        // prepared read has to be either cancelled or carried out, hence the cancel on each way
        // out before the read.
        if (finished()) {
            wl_display_cancel_read(FDisplay);
            break;
        }
        // Sends the requests queued so far, including copies started by the handlers; unsent, they
        // would leave the compositor with nothing to answer.
        wl_display_flush(FDisplay);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
        pollfd socket{wl_display_get_fd(FDisplay), POLLIN, 0};
        // The remaining time is tested first because poll takes a negative timeout as no limit.
        // With 400 ms gone, poll may wait another 600.
        if (left.count() <= 0 || poll(&socket, 1, int(left.count())) <= 0) {
            wl_display_cancel_read(FDisplay);
            return Failed("The Wayland compositor did not copy the screen in time");
        }
        // Reading only puts events in the queue; the dispatch after it runs the handlers that
        // change the frames.
        if (wl_display_read_events(FDisplay) < 0 || wl_display_dispatch_pending(FDisplay) < 0)
            return Failed("The Wayland compositor closed the connection");
    }
    return true;
}

// Returns false so that a caller can record the error and leave in one statement.
bool TScreencopyConnection::Failed(std::string Why)
{
    Fail(std::move(Why));
    return false;
}
