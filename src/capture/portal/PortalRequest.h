#pragma once
// One request to the desktop portal (org.freedesktop.portal.Desktop): a method call whose
// answer arrives later as the Response signal of the Request object the call names.
#include <functional>

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

// The portal's response codes.
inline constexpr uint PortalSuccess = 0;
inline constexpr uint PortalCancelled = 1;

struct TPortalAnswer {
    bool Reached = false; // false: no portal answered at all (Error says why)
    uint Code = 2; // PortalSuccess, PortalCancelled, or 2 for any other end
    QVariantMap Results;
    QString Error;
};

class TPortalRequest final : public QObject {
    Q_OBJECT

public:
    using TAnswerHandler = std::function<void(const TPortalAnswer&)>;

    // Calls Method of Interface on the portal with an empty parent window and Options (a
    // handle_token is added) and hands the answer to Handler once: the response, or the call's
    // error, or a time-out after TimeoutMs (0 waits without limit, for requests that wait on
    // the user). Handler is never called after the request is destroyed.
    TPortalRequest(const QString& Interface, const QString& Method, QVariantMap Options,
                   int TimeoutMs, TAnswerHandler Handler);
    ~TPortalRequest() override;

private Q_SLOTS:
    void Response(uint Code, const QVariantMap& Results);

private:
    bool Listen(const QString& RequestPath);
    void StopListening();
    void Answer(const TPortalAnswer& Answer);

    QDBusConnection FBus;
    QString FRequestPath;
    QTimer FTimeout;
    TAnswerHandler FHandler;
};
