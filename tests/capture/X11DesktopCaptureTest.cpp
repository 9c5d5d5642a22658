/*
 * Compares captures of the X root with a pattern that the tests themselves put on the screen. The
 * main test runs once for each transport and captures twice into one image, while the fixture
 * below it looks at who owns the pixels when shared memory is used. The remaining tests cover
 * pictures that outlive their capture object and roots that cannot be read. In each comparison the
 * pattern is shown before the capture is taken.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <xcb/xproto.h>

#include "base/Exception.h"
#include "capture/RootPattern.h"
#include "capture/X11DesktopCapture.h"

namespace {

QRgb Inverted(int X, int Y)
{
    // Every channel becomes 255 minus its standard value, which can never equal that value. With
    // 8-bit channels a stale picture thus differs at the very first pixel.
    return ~StandardPattern(X, Y) & 0xFFFFFF;
}

class X11DesktopCapture : public testing::TestWithParam<TCaptureTransport> { };

TEST_P(X11DesktopCapture, CopiesTheWholeRootPixelForPixel)
{
    TRootPattern pattern;
    TX11DesktopCapture capture(GetParam());
    EXPECT_EQ(capture.UsesSharedMemory(),
              GetParam() == TCaptureTransport::ctSharedMemoryWhenOffered)
        << "Xvfb offers MIT-SHM to local clients";
    // The image starts out null, so the first capture has to give it its size and format.
    QImage picture;
    capture.CaptureRect(picture, capture.RootRect());
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(FirstDifference(pattern.Expected(), picture), "");

    // Reuses both the capture object and the image, so pixels left over from the first capture
    // would be reported.
    pattern.Show(Inverted);
    capture.CaptureRect(picture, capture.RootRect());
    EXPECT_EQ(FirstDifference(pattern.Expected(), picture), "")
        << "the second capture of the same object";
}

INSTANTIATE_TEST_SUITE_P(Transport, X11DesktopCapture,
                         testing::Values(TCaptureTransport::ctSharedMemoryWhenOffered,
                                         TCaptureTransport::ctPlainRequest),
                         [](const testing::TestParamInfo<TCaptureTransport>& Info) {
                             // The returned text becomes the test name's suffix, so it has to be
                             // unique for each transport and free of punctuation.
                             return Info.param == TCaptureTransport::ctPlainRequest
                                 ? std::string("Plain")
                                 : std::string("SharedMemory");
                         });

// The standard pattern, captured once through the shared segment.
class X11DesktopCaptureShared : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, since the tests below mean
        // nothing without the shared segment.
        ASSERT_TRUE(Capture.UsesSharedMemory());
        Capture.CaptureRect(Picture, Capture.RootRect());
    }

    // Members are constructed in this order and destroyed in reverse, so the pattern is on the
    // screen for the whole life of Capture.
    TRootPattern Pattern;
    TX11DesktopCapture Capture;
    QImage Picture;
};

// Where the root's pixels are RGB32 the picture is the segment itself, rewritten in place only
// when nobody can still see the previous picture.
TEST_F(X11DesktopCaptureShared, ReplacesTheCallersOwnPictureInPlace)
{
    // constBits does not detach, so comparing the pointers tells whether the pixels stayed in the
    // same memory.
    const uchar* first = Picture.constBits();
    Capture.CaptureRect(Picture, Capture.RootRect());
    EXPECT_EQ(Picture.constBits(), first)
        << "the caller's own previous picture is replaced in place";
}

TEST_F(X11DesktopCaptureShared, NeverOverwritesAPictureStillHeld)
{
    // A QImage copy shares its pixels, so held and Picture refer to the same memory until the next
    // capture.
    const QImage held = Picture;
    // Taken before Show, which repaints the pattern's own image; this copy keeps the standard
    // pattern to compare held with.
    const QImage expectedHeld = Pattern.Expected();
    Pattern.Show(Inverted);
    Capture.CaptureRect(Picture, Capture.RootRect());
    EXPECT_NE(Picture.constBits(), held.constBits());
    EXPECT_EQ(FirstDifference(expectedHeld, held), "")
        << "a copy kept by someone else stays as it was";
    EXPECT_EQ(FirstDifference(Pattern.Expected(), Picture), "");
}

TEST(X11DesktopCaptureSegment, PicturesOutliveTheCapture)
{
    TRootPattern pattern;
    QImage shared;
    QImage plain;
    {
        // Both capture objects are destroyed at the end of this block, before the pictures are
        // read. A picture that depended on its capture's connection or segment would fail below.
        TX11DesktopCapture sharedCapture;
        TX11DesktopCapture plainCapture(TCaptureTransport::ctPlainRequest);
        sharedCapture.CaptureRect(shared, sharedCapture.RootRect());
        plainCapture.CaptureRect(plain, plainCapture.RootRect());
    }
    EXPECT_EQ(FirstDifference(pattern.Expected(), shared), "");
    EXPECT_EQ(FirstDifference(pattern.Expected(), plain), "");
}

// Only a root whose pixel values are the colours themselves can be read; on a screen with a
// colour map (PseudoColor and the like) the capture says why it cannot.
TEST(X11DesktopCaptureVisual, RefusesOnlyARootWithAColourMap)
{
    // The display decides which half of the test runs: a readable root must be accepted, and one
    // with another visual class must be refused with the expected message.
    const int visualClass = RootVisualClass();
    if (visualClass == XCB_VISUAL_CLASS_TRUE_COLOR ||
        visualClass == XCB_VISUAL_CLASS_DIRECT_COLOR) {
        EXPECT_NO_THROW(TX11DesktopCapture());
        return;
    }
    try {
        TX11DesktopCapture capture;
        // Reached only when the constructor did not throw.
        ADD_FAILURE() << "a root of visual class " << visualClass << " was accepted";
    } catch (const Exception& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("only from TrueColor and DirectColor"));
    }
}

} // namespace
