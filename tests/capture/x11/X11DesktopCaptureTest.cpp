#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <xcb/xproto.h>

#include "base/Exception.h"
#include "capture/RootPattern.h"
#include "capture/x11/X11DesktopCapture.h"

namespace {

QRgb Inverted(int X, int Y)
{
    return ~StandardPattern(X, Y) & 0xFFFFFF;
}

QImage Whole(const TPicture& Picture)
{
    return Picture.Read(QRect(QPoint(0, 0), Picture.Size())).Pixels;
}

// The server copies the root as the picture is first read, and the picture stays so whatever
// is drawn after; a picture outlives the capture that took it.
TEST(X11DesktopCapture, KeepsTheRootPixelForPixelAsItWasWhenFirstRead)
{
    TRootPattern pattern;
    std::shared_ptr<TPicture> first;
    {
        TX11DesktopCapture capture;
        first = capture.CaptureRect(capture.RootRect());
        const QImage expectedFirst = pattern.Expected();
        EXPECT_EQ(FirstDifference(expectedFirst, Whole(*first)), "");
        pattern.Show(Inverted);
        const std::shared_ptr<TPicture> second = capture.CaptureRect(capture.RootRect());
        EXPECT_EQ(FirstDifference(expectedFirst, Whole(*first)), "") << "drawn after";
        EXPECT_EQ(FirstDifference(pattern.Expected(), Whole(*second)), "");
    }
    EXPECT_EQ(Whole(*first).format(), QImage::Format_RGB32);
    EXPECT_EQ(Whole(*first).size(), first->Size());
}

// A part of the root, and reads that reach past the picture's edges, which are cut to it.
TEST(X11DesktopCapture, ReadsBackOnlyTheAskedPartCutToThePicture)
{
    TRootPattern pattern;
    TX11DesktopCapture capture;
    const QRect part(100, 50, 300, 200);
    const std::shared_ptr<TPicture> picture = capture.CaptureRect(part);
    EXPECT_EQ(FirstDifference(pattern.Expected().copy(part), Whole(*picture)), "");

    const TPictureExcerpt corner = picture->Read(QRect(-5, 190, 20, 30));
    EXPECT_EQ(corner.Origin, QPoint(0, 190));
    EXPECT_EQ(FirstDifference(pattern.Expected().copy(QRect(100, 240, 15, 10)), corner.Pixels), "");
    EXPECT_TRUE(picture->Read(QRect(400, 0, 10, 10)).Pixels.isNull());
    EXPECT_THROW(capture.CaptureRect(QRect(QPoint(-1, 0), capture.RootRect().size())), Exception);
}

// Only a root whose pixel values are the colours themselves can be read; on a screen with a
// colour map (PseudoColor and the like) the capture says why it cannot.
TEST(X11DesktopCaptureVisual, RefusesOnlyARootWithAColourMap)
{
    const int visualClass = RootVisualClass();
    if (visualClass == XCB_VISUAL_CLASS_TRUE_COLOR ||
        visualClass == XCB_VISUAL_CLASS_DIRECT_COLOR) {
        EXPECT_NO_THROW(TX11DesktopCapture());
        return;
    }
    try {
        TX11DesktopCapture capture;
        ADD_FAILURE() << "a root of visual class " << visualClass << " was accepted";
    } catch (const Exception& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("only from TrueColor and DirectColor"));
    }
}

} // namespace
