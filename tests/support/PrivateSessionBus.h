#pragma once
// A session bus of the test's own, without the system's service files, so that no service of
// the machine (a desktop portal, KWin) is ever started to answer; DBUS_SESSION_BUS_ADDRESS
// names it for the process before Qt first connects.
#include <memory>

#include <QDBusConnection>
#include <QProcess>
#include <gtest/gtest.h>

#include "support/TempFolder.h"

class TPrivateSessionBus {
public:
    // Use with ASSERT_NO_FATAL_FAILURE.
    void Start()
    {
        FConfig = std::make_unique<TTempFolder>();
        const std::string config = FConfig->Write(
            "bus.conf",
            "<busconfig><type>session</type><listen>unix:tmpdir=" + FConfig->Path() +
                "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                "<allow own=\"*\"/></policy></busconfig>");
        FBus = std::make_unique<QProcess>();
        FBus->start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--config-file=") + QString::fromStdString(config),
                     QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(FBus->waitForReadyRead(5000))
            << "dbus-daemon did not start: " << FBus->readAllStandardError().toStdString();
        qputenv("DBUS_SESSION_BUS_ADDRESS", FBus->readLine().trimmed());
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    }

    ~TPrivateSessionBus()
    {
        if (FBus != nullptr) {
            FBus->kill();
            FBus->waitForFinished();
        }
    }

private:
    std::unique_ptr<TTempFolder> FConfig;
    std::unique_ptr<QProcess> FBus;
};
