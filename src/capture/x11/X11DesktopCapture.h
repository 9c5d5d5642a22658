#pragma once
// The X11 desktop: the root window, which spans every monitor, copied by the X server itself
// into a pixmap of its own (the root's windows included), so the picture stays where it was
// taken, at the moment the picker shows it. The program reads back only the small rectangles an
// update needs, converted from the root's pixel layout to Format_RGB32, and a window of the same
// connection can show the pixmap as its background, repainted by the server without the program.
#include <cstdint>
#include <memory>

#include <QRect>

#include "capture/DesktopPicture.h"

struct xcb_connection_t;
struct TX11Root;

class TX11DesktopCapture final {
public:
    // Connects to $DISPLAY, or works over Connection, which must outlive the capture and its
    // pictures, when one is given. Throws Exception when there is no display, or when its root
    // window's visual is neither TrueColor nor DirectColor or lays out its pixels in a way that
    // TPixelConverter cannot read.
    explicit TX11DesktopCapture(xcb_connection_t* Connection = nullptr);
    ~TX11DesktopCapture();
    TX11DesktopCapture(const TX11DesktopCapture&) = delete;
    TX11DesktopCapture& operator=(const TX11DesktopCapture&) = delete;

    // The root window's Rect (root coordinates, inside the root) as it is when the picture is
    // first read or shown; picture pixel (0, 0) is Rect's top-left corner. The pixmap goes
    // with the last copy of the picture. Throws Exception when the rectangle lies outside the
    // root or the server cannot hold it.
    std::shared_ptr<TPicture> CaptureRect(const QRect& Rect);

    // The root window's rectangle.
    QRect RootRect() const;

private:
    std::shared_ptr<TX11Root> FRoot;
};
