#pragma once
// A known picture on the real X display: an override-redirect window over the whole root,
// its background a deterministic pattern painted by the server, so that a capture of the
// desktop can be compared pixel for pixel. Needs $DISPLAY with a TrueColor root of 32, 24 or
// 16 bits per pixel; channels of other than 8 bits hold the nearest value to the pattern's.
#include <cstdint>
#include <functional>
#include <string>

#include <QImage>
#include <QRect>

class TPicture;
struct xcb_connection_t;
struct xcb_screen_t;

using TPatternFunction = std::function<QRgb(int X, int Y)>;

// Varied in every channel and along both axes; no two neighbours are equal.
QRgb StandardPattern(int X, int Y);

class TRootPattern {
public:
    // Shows Pattern over the whole root window and returns once the server has painted it.
    explicit TRootPattern(const TPatternFunction& Pattern = StandardPattern);
    ~TRootPattern();
    TRootPattern(const TRootPattern&) = delete;
    TRootPattern& operator=(const TRootPattern&) = delete;

    // Repaints the window with another pattern.
    void Show(const TPatternFunction& Pattern);
    // The expected picture, Format_RGB32 with 0xFF in the padding byte: the pattern where the
    // root has 8-bit channels, else each stored channel scaled back to 8 bits with rounding.
    const QImage& Expected() const { return FExpected; }

private:
    struct TChannel {
        int Shift = 0;
        uint32_t Max = 255;
    };

    xcb_connection_t* FConnection = nullptr;
    uint8_t FDepth = 24;
    int FBytesPerPixel = 4;
    int FRowStride = 0;
    bool FMostSignificantFirst = false;
    TChannel FChannels[3]; // red, green, blue

    void ReadLayout(const xcb_screen_t& Screen, int Width);
    uint32_t FRoot = 0;
    uint32_t FWindow = 0;
    uint32_t FPixmap = 0;
    uint32_t FGC = 0;
    QImage FExpected;
};

// What the screen shows in Rect (root coordinates) now, the whole root where Rect is null,
// read through the X11 capture.
QImage ScreenShows(const QRect& Rect = QRect());
// Every pixel of Picture, read back from wherever it is kept.
QImage WholePicture(const TPicture& Picture);

// The class of the root window's visual on $DISPLAY (XCB_VISUAL_CLASS_TRUE_COLOR and so on).
int RootVisualClass();

// The first pixel where Actual differs from Expected in red, green or blue, as text, or an
// empty text when they are equal in size and in every pixel.
std::string FirstDifference(const QImage& Expected, const QImage& Actual);
