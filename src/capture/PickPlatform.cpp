#include "capture/PickPlatform.h"

#include <QEventLoop>
#include <QImageReader>

#include "capture/FixedPickPlatform.h"
#include "capture/PickPlatformChoice.h"
#include "capture/PortalPickPlatform.h"
#include "capture/X11PickPlatform.h"

TCaptureResult TCaptureResult::Failed(std::string Why)
{
    TCaptureResult result;
    result.Outcome = TCaptureOutcome::coFailed;
    result.Message = std::move(Why);
    return result;
}

std::unique_ptr<TPickPlatform> LoadPickPlatform()
{
    const TPickPlatformChoice choice = ChoosePickPlatform(CurrentPickEnvironment());
    switch (choice.Kind) {
    case TPickPlatformKind::pkX11:
        return std::make_unique<TX11PickPlatform>();
    case TPickPlatformKind::pkPortal:
        return std::make_unique<TPortalPickPlatform>();
    case TPickPlatformKind::pkFixed:
        break;
    }
    QImageReader reader(choice.PicturePath);
    const QImage picture = reader.read();
    auto fixed = std::make_unique<TFixedPickPlatform>(picture);
    if (picture.isNull())
        fixed->SetAnswer(
            TCaptureResult::Failed("Cannot read the picture " + choice.PicturePath.toStdString()));
    return fixed;
}

TCaptureResult CaptureAndWait(TPickPlatform& Platform)
{
    std::optional<TCaptureResult> answer;
    QEventLoop loop;
    Platform.CaptureDesktop([&](TCaptureResult Result) {
        answer = std::move(Result);
        loop.quit();
    });
    if (!answer)
        loop.exec();
    return std::move(*answer);
}
