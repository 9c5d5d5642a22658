#include "windows/CaptureWait.h"

#include <memory>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "capture/PickPlatform.h"
#include "languages/ResourceString.h"
#include "util/LCLStrConsts.h"

namespace {

const TResourceString msg_waiting_permission("CaptureWait", "msg_waiting_permission",
                                             "Waiting for the desktop's permission…");

// A portal answers in well under this time unless it waits on its user; a slow screenshot of
// a large desktop must not show the notice, which costs a second picture.
constexpr int NoticeDelayMs = 1500;

class TWaitNotice final : public QWidget {
public:
    explicit TWaitNotice(std::function<void()> Cancel) : FCancel(std::move(Cancel))
    {
        setObjectName(QStringLiteral("CaptureWaitNotice"));
        setWindowTitle(QStringLiteral("Tavrin"));
        setAttribute(Qt::WA_QuitOnClose, false);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QString::fromStdString(msg_waiting_permission.Text()), this));
        auto* cancel = new QPushButton(QString::fromStdString(rsMbCancel.Text()), this);
        cancel->setObjectName(QStringLiteral("ButtonCancel"));
        layout->addWidget(cancel, 0, Qt::AlignRight);
        connect(cancel, &QPushButton::clicked, this, [this] { FCancel(); });
    }

protected:
    void closeEvent(QCloseEvent* Event) override
    {
        Event->ignore();
        FCancel();
    }

private:
    std::function<void()> FCancel;
};

class TNoticedCapture {
public:
    TNoticedCapture(TPickPlatform& Platform, TCaptureSource::TCaptureDone Done)
        : FPlatform(Platform), FDone(std::move(Done))
    {
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] { ShowNotice(); });
    }
    TNoticedCapture(const TNoticedCapture&) = delete;
    TNoticedCapture& operator=(const TNoticedCapture&) = delete;
    ~TNoticedCapture() { DropNotice(); }

    static void Start(const std::shared_ptr<TNoticedCapture>& Self)
    {
        Self->FPlatform.CaptureDesktop(
            [Self](TCaptureResult Result) { Self->Answered(std::move(Result)); });
        if (Self->FDone)
            Self->FTimer.start(NoticeDelayMs);
    }

private:
    void ShowNotice()
    {
        // From the loop, so that the notice is not deleted inside its own click.
        FNotice = new TWaitNotice([this] {
            QMetaObject::invokeMethod(
                &FTimer, [this] { FPlatform.Source().CancelCapture(); }, Qt::QueuedConnection);
        });
        FNotice->adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            FNotice->move(screen->geometry().center() - FNotice->rect().center());
        FNotice->show();
    }

    void Answered(TCaptureResult Result)
    {
        FTimer.stop();
        TCaptureSource::TCaptureDone done = std::move(FDone);
        FDone = nullptr;
        if (FNotice == nullptr || Result.Outcome != TCaptureOutcome::coPicture) {
            DropNotice();
            done(std::move(Result));
            return;
        }
        FNotice->hide();
        if (QWindow* window = FNotice->windowHandle())
            FPlatform.WindowSystem().BroadcastRepaint(*window, {});
        DropNotice();
        // Let go of the first picture before the second is taken.
        Result = {};
        FPlatform.CaptureDesktop(std::move(done));
    }

    // Deleted at once: a window left for a loop that does not run again (the command line's
    // pick ends after the capture) would be destroyed with the application, which Qt's
    // Wayland platform does not survive.
    void DropNotice()
    {
        delete FNotice;
        FNotice = nullptr;
    }

    TPickPlatform& FPlatform;
    TCaptureSource::TCaptureDone FDone;
    QTimer FTimer;
    TWaitNotice* FNotice = nullptr;
};

} // namespace

void CaptureWithNotice(TPickPlatform& Platform, TCaptureSource::TCaptureDone Done)
{
    TNoticedCapture::Start(std::make_shared<TNoticedCapture>(Platform, std::move(Done)));
}

TCaptureResult CaptureWithNoticeAndWait(TPickPlatform& Platform)
{
    return WaitForCapture(
        [&](TCaptureSource::TCaptureDone Done) { CaptureWithNotice(Platform, std::move(Done)); });
}
