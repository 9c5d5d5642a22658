#pragma once
// The frozen picture of the whole desktop, wherever its pixels are kept: in this program's
// memory (a picture file, the desktop portal's answer) or in the display server (X11), where
// the program reads back only the few pixels an update needs.
#include <memory>

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include "capture/ScreenLayout.h"

class QWindow;

// A part of the picture: Format_RGB32 (the padding byte is not guaranteed to be 0xFF), its
// pixel (0, 0) at picture pixel Origin.
struct TPictureExcerpt {
    QImage Pixels;
    QPoint Origin;
};

class TPicture {
public:
    virtual ~TPicture() = default;

    virtual QSize Size() const = 0;
    // Rect (picture pixels) cut to the picture; Pixels is null where nothing of it lies on it.
    virtual TPictureExcerpt Read(const QRect& Rect) const = 0;
    // The whole picture where it lies in memory, for Qt to paint; null where it does not.
    virtual const QImage* InMemory() const { return nullptr; }
    // Makes Window (not yet mapped) show the picture by itself, picture pixel Origin at its
    // top-left corner, so that the display server repaints it without the program; false where
    // it cannot, and Qt paints InMemory() instead.
    virtual bool ShowIn(QWindow& /*Window*/, QPoint /*Origin*/) { return false; }
    // The windows ShowIn took are about to map, and have mapped: a picture the display server
    // takes as they map holds the screen still in between.
    virtual void WillMap() { }
    virtual void Mapped() { }
    // Takes the picture now where it would be taken as it is first read or shown.
    virtual void TakeNow() { }
    // Nothing was drawn on the screen since the picture was taken: a picture the display server
    // keeps may hold the screen so until the picker's windows have mapped, which then need not
    // be painted as they map.
    virtual void ScreenStillShowsIt() { }
    // Window no longer shows the picture (the picker hides); the picture may go after.
    virtual void StopShowingIn(QWindow& /*Window*/) { }
};

// A picture held in memory.
class TMemoryPicture final : public TPicture {
public:
    // Image is converted to Format_RGB32 where it is not.
    explicit TMemoryPicture(QImage Image);

    QSize Size() const override { return FImage.size(); }
    // Shares the picture's memory, without a copy.
    TPictureExcerpt Read(const QRect& Rect) const override;
    const QImage* InMemory() const override { return &FImage; }

private:
    QImage FImage;
};

// A frozen copy of the whole desktop.
struct TDesktopPicture {
    // One pixel per device pixel of Layout.Desktop; pixel (0, 0) lies at the desktop's
    // top-left corner.
    std::shared_ptr<TPicture> Picture;
    TScreenLayout Layout;
    // Device rectangles whose pixels the desktop scaled with filtering before handing the
    // picture over (a lower-scale screen beside a higher-scale one): colours there are close,
    // not exact. Empty when every pixel is the screen's own.
    QList<QRect> Filtered;
};

// What the spot of Spot pixels and a magnifier reaching Reach pixels around Point (picture
// pixels) read: the magnifier's square and the spot around the nearest picture pixel to Point,
// cut to the picture. The spot and the magnifier drawn from it at Point - Origin come out as
// from the whole picture.
TPictureExcerpt ReadAround(const TPicture& Picture, QPoint Point, int Reach, int Spot);
