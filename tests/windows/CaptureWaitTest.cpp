// The notice while the desktop keeps a capture waiting (its consent dialog may be up): none
// for a prompt answer, a Cancel that ends the capture, and a second picture where the first
// may show the notice.
#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "capture/FixedCaptureSource.h"
#include "capture/PickPlatform.h"
#include "capture/QtWindowSystem.h"
#include "windows/CaptureWait.h"

namespace {

// Searches afresh at each call and asks for a visible widget, so a notice that exists but is
// hidden counts as none.
QWidget* Notice()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("CaptureWaitNotice") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The source holds its answer back until a test calls Deliver(), which plays the part of the
// desktop answering; the time before that call is the test's to choose.
class CaptureWait : public testing::Test {
protected:
    CaptureWait()
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(qRgb(0x12, 0xAB, 0x34));
        auto source = std::make_unique<TFixedCaptureSource>(picture);
        source->SetAnswerLater(true);
        // Taken before the move below empties source; the object then lives as long as FPlatform.
        FSource = source.get();
        FPlatform =
            std::make_unique<TPickPlatform>(std::move(source), std::make_unique<TQtWindowSystem>());
    }

    // FResult stays empty until the capture has ended, which is how the tests tell a waiting
    // capture from a finished one.
    void Start()
    {
        CaptureWithNotice(*FPlatform,
                          [this](TCaptureResult Result) { FResult = std::move(Result); });
    }

    TFixedCaptureSource* FSource = nullptr;
    std::unique_ptr<TPickPlatform> FPlatform;
    std::optional<TCaptureResult> FResult;
};

TEST_F(CaptureWait, APromptAnswerShowsNoNotice)
{
    Start();
    QTest::qWait(300);
    EXPECT_EQ(Notice(), nullptr);
    ASSERT_TRUE(FSource->Deliver());
    ASSERT_TRUE(FResult.has_value());
    EXPECT_EQ(int(FResult->Outcome), int(TCaptureOutcome::coPicture));
    EXPECT_EQ(FSource->Captures(), 1);
    // Waits on after the answer, since a timer left running would bring the notice up only now.
    QTest::qWait(2000);
    EXPECT_EQ(Notice(), nullptr);
}

TEST_F(CaptureWait, CancelOnTheNoticeEndsTheCaptureAsCancelled)
{
    Start();
    ASSERT_TRUE(QTest::qWaitFor([] { return Notice() != nullptr; }, 5000));
    EXPECT_FALSE(FResult.has_value());
    auto* cancel = Notice()->findChild<QPushButton*>(QStringLiteral("ButtonCancel"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return FResult.has_value(); }, 1000));
    EXPECT_EQ(int(FResult->Outcome), int(TCaptureOutcome::coCancelled));
    // Cancelling has withdrawn the request, so there is nothing left to answer.
    EXPECT_FALSE(FSource->Deliver());
    EXPECT_EQ(Notice(), nullptr);
}

TEST_F(CaptureWait, APictureTakenWhileTheNoticeShowedIsTakenAgainWithoutIt)
{
    Start();
    ASSERT_TRUE(QTest::qWaitFor([] { return Notice() != nullptr; }, 5000));
    ASSERT_TRUE(FSource->Deliver());
    // The first picture is not passed on: the notice is hidden and a second capture asked for, and
    // only its answer below reaches FResult.
    EXPECT_FALSE(FResult.has_value());
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_EQ(FSource->Captures(), 2);
    ASSERT_TRUE(FSource->Deliver());
    ASSERT_TRUE(FResult.has_value());
    EXPECT_EQ(int(FResult->Outcome), int(TCaptureOutcome::coPicture));
}

} // namespace
