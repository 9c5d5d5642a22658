#pragma once
// One request to the desktop portal (org.freedesktop.portal.Desktop): a method call whose
// answer arrives later as the Response signal of the Request object the call names.
#include <functional>

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The portal's response codes.
inline constexpr uint PortalSuccess = 0;
inline constexpr uint PortalCancelled = 1;
inline constexpr uint PortalOtherEnd = 2;

struct TPortalAnswer {
    bool Reached = false; // false: no Response came, the call itself failed (Error says why)
    uint Code = PortalOtherEnd; // PortalSuccess, PortalCancelled or PortalOtherEnd
    QVariantMap Results;
    QString Error;
    QString ErrorName; // the D-Bus error's name, when the call failed
};

class TPortalRequest final : public QObject {
    Q_OBJECT

public:
    using TAnswerHandler = std::function<void(const TPortalAnswer&)>;

    // Calls Method of Interface on the portal with an empty parent window and Options (a
    // handle_token is added) and hands the answer to Handler once: the response or the call's
    // error. There is no time limit: a portal may wait on its user as long as the user takes.
    // Handler is never called after the request is destroyed or closed.
    TPortalRequest(const QString& Interface, const QString& Method, QVariantMap Options,
                   TAnswerHandler Handler);
    ~TPortalRequest() override;

    // Asks the portal to end the request (Request.Close), without waiting for it: a portal
    // may hold the call while its own dialog is up. Handler is not called any more.
    void Close();

private Q_SLOTS:
    void Response(uint Code, const QVariantMap& Results);

private:
    bool Listen(const QString& RequestPath);
    void StopListening();
    void Answer(const TPortalAnswer& Answer);

    QDBusConnection FBus;
    QString FRequestPath;
    TAnswerHandler FHandler;
};

// True where Answer says that the portal offers no such method at all, as opposed to a
// request it took and could not carry out.
bool PortalLacksMethod(const TPortalAnswer& Answer);
