#include "app/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>
#include <QWidget>

#include "util/MyVendor.h"

namespace {

// The interface desktops use to bring an application forward.
const QString ApplicationInterface = QStringLiteral("org.freedesktop.Application");
const QString ObjectPath = QStringLiteral("/example/qelvo/Tavrin");
constexpr int HandOverTimeoutMs = 2000;

// The application's name with the display it shows on: the Wayland display where there is one
// (an X client of a Wayland desktop shares its session), else the X display. Only letters,
// digits and "_" are allowed in a part of a bus name.
QString InstanceName()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    QString part = QStringLiteral("Display_");
    for (const QChar c : display)
        part += c.isLetterOrNumber() && c.unicode() < 0x80 ? c : QChar(u'_');
    return QString::fromLatin1(ApplicationId.data(), qsizetype(ApplicationId.size())) +
        QLatin1Char('.') + part;
}

} // namespace

bool HandOverToRunningInstance()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(InstanceName()))
        return false;
    QDBusMessage activate = QDBusMessage::createMethodCall(
        InstanceName(), ObjectPath, ApplicationInterface, QStringLiteral("Activate"));
    // What a launcher gave this start, so that the running window may take the focus.
    QVariantMap platformData;
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            platformData.insert(QString::fromLatin1(name) == QLatin1String("DESKTOP_STARTUP_ID")
                                    ? QStringLiteral("desktop-startup-id")
                                    : QStringLiteral("activation-token"),
                                value);
    }
    activate << platformData;
    const QDBusMessage reply = bus.call(activate, QDBus::Block, HandOverTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

class TRunningInstance::TService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit TService(QWidget& MainWindow) : FMainWindow(MainWindow) { }

public Q_SLOTS:
    void Activate(const QVariantMap& PlatformData)
    {
        // Qt's Wayland platform activates with the token it finds in the environment.
        const QString token = PlatformData.value(QStringLiteral("activation-token")).toString();
        if (!token.isEmpty())
            qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
        if (FMainWindow.isMinimized())
            FMainWindow.showNormal();
        FMainWindow.show();
        FMainWindow.raise();
        FMainWindow.activateWindow();
    }

private:
    QWidget& FMainWindow;
};

TRunningInstance::TRunningInstance(QWidget& MainWindow)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto service = std::make_unique<TService>(MainWindow);
    if (!bus.registerObject(ObjectPath, service.get(), QDBusConnection::ExportAllSlots))
        return;
    if (!bus.registerService(InstanceName())) {
        bus.unregisterObject(ObjectPath);
        return;
    }
    FService = std::move(service);
}

TRunningInstance::~TRunningInstance()
{
    if (FService == nullptr)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(InstanceName());
    bus.unregisterObject(ObjectPath);
}

#include "SingleInstance.moc"
