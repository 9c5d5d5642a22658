#pragma once
// Qt answers a window's mapping with a paint of the whole window, and then paints and sends it
// to the X server once more for the expose events the server generated at that same mapping.
// For a full-screen picture that second put is as costly as the first and shows nothing new.
// An expose carries the number of the client's last request the server had handled; one with
// the number of the mapping itself came before the server saw any request sent after the
// mapping, so the paint that answers the mapping covers it and the expose can go.
#include <QAbstractNativeEventFilter>
#include <QHash>

class QWindow;

class TStaleExposes final : public QAbstractNativeEventFilter {
public:
    // Installs itself on the application; does nothing where Qt does not run on X11.
    TStaleExposes();
    ~TStaleExposes() override;
    TStaleExposes(const TStaleExposes&) = delete;
    TStaleExposes& operator=(const TStaleExposes&) = delete;

    // Window's exposes from its mappings are dropped from now on.
    void Watch(QWindow& Window);

    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

private:
    bool FInstalled = false;
    QHash<uint32_t, uint32_t>
        FMappedAt; // watched window: the sequence of its last mapping, 0 before one
};
