#include <gtest/gtest.h>

#include "capture/RootPattern.h"
#include "capture/X11DesktopCapture.h"

namespace {

QRgb Inverted(int X, int Y)
{
    return ~StandardPattern(X, Y) & 0xFFFFFF;
}

class X11DesktopCapture : public testing::TestWithParam<TCaptureTransport> {};

TEST_P(X11DesktopCapture, CopiesTheWholeRootPixelForPixel)
{
    TRootPattern pattern;
    TX11DesktopCapture capture(GetParam());
    EXPECT_EQ(capture.UsesSharedMemory(), GetParam() == TCaptureTransport::ctSharedMemoryWhenOffered)
        << "Xvfb offers MIT-SHM to local clients";
    QImage picture;
    capture.CaptureRect(picture, capture.RootRect());
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(FirstDifference(pattern.Expected(), picture), "");

    pattern.Show(Inverted);
    capture.CaptureRect(picture, capture.RootRect());
    EXPECT_EQ(FirstDifference(pattern.Expected(), picture), "") << "the second capture of the same object";
}

INSTANTIATE_TEST_SUITE_P(Transport, X11DesktopCapture,
                         testing::Values(TCaptureTransport::ctSharedMemoryWhenOffered,
                                         TCaptureTransport::ctPlainRequest),
                         [](const testing::TestParamInfo<TCaptureTransport>& Info) {
                             return Info.param == TCaptureTransport::ctPlainRequest ? std::string("Plain")
                                                                                    : std::string("SharedMemory");
                         });

// The segment is rewritten in place only when nobody can still see the previous picture.
TEST(X11DesktopCaptureSegment, IsReusedWhenFreeAndNeverOverwritesAPictureStillHeld)
{
    TRootPattern pattern;
    TX11DesktopCapture capture;
    ASSERT_TRUE(capture.UsesSharedMemory());

    QImage picture;
    capture.CaptureRect(picture, capture.RootRect());
    const uchar* first = picture.constBits();
    capture.CaptureRect(picture, capture.RootRect());
    EXPECT_EQ(picture.constBits(), first) << "the caller's own previous picture is replaced in place";

    const QImage held = picture;
    const QImage expectedHeld = pattern.Expected();
    pattern.Show(Inverted);
    capture.CaptureRect(picture, capture.RootRect());
    EXPECT_NE(picture.constBits(), held.constBits());
    EXPECT_EQ(FirstDifference(expectedHeld, held), "") << "a copy kept by someone else stays as it was";
    EXPECT_EQ(FirstDifference(pattern.Expected(), picture), "");
}

TEST(X11DesktopCaptureSegment, PicturesOutliveTheCapture)
{
    TRootPattern pattern;
    QImage shared;
    QImage plain;
    {
        TX11DesktopCapture sharedCapture;
        TX11DesktopCapture plainCapture(TCaptureTransport::ctPlainRequest);
        sharedCapture.CaptureRect(shared, sharedCapture.RootRect());
        plainCapture.CaptureRect(plain, plainCapture.RootRect());
    }
    EXPECT_EQ(FirstDifference(pattern.Expected(), shared), "");
    EXPECT_EQ(FirstDifference(pattern.Expected(), plain), "");
}

}  // namespace
