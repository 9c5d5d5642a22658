#pragma once
// Reading the captured desktop picture: the averaged spot under the pointer and the magnified
// view around it. Both read only the picture, never the live screen.
#include <vector>

#include <QImage>

#include "colour/MyColorModel.h"

// The picture's pixel as a TColor; the padding byte of Format_RGB32 is ignored.
inline TColor PixelColor(QRgb Pixel)
{
    return TColor(qRed(Pixel)) | (TColor(qGreen(Pixel)) << 8) | (TColor(qBlue(Pixel)) << 16);
}

// The arithmetic mean of the Spot x Spot square centred on (X, Y), cut at the picture's
// edges; for Spot <= 1 the pixel itself. The pixels are collected column by column (x outer,
// y inner), since the order decides exact-halfway means. A point outside the picture samples
// the nearest pixel inside it; an empty picture gives black. Spot is at most 9.
TColor SampleSpot(const QImage& Picture, int X, int Y, int Spot);

// The largest range of one channel (red, green or blue, 0 to 255) over the same square: how far
// apart the pixels that the spot averages lie. 0 for Spot <= 1 and for an empty picture.
int SpotSpread(const QImage& Picture, int X, int Y, int Spot);

// Both of the spot at once, its pixels read once.
struct TSpotReading {
    TColor Colour = 0;
    int Spread = 0;
};
TSpotReading ReadSpot(const QImage& Picture, int X, int Y, int Spot);

// Which picture pixel, relative to the pointer's, each column and row of a W x H magnifier
// shows: worked out once per size, so that drawing needs no division per pixel. Destination
// pixel d shows d * side / length - reach, as a stretched copy of the square onto the whole
// bitmap does (side = 2 * reach + 1, reach = (W div 4) div 2).
struct TMagnifierTable {
    explicit TMagnifierTable(QSize ASize);
    QSize Size;
    std::vector<int> Columns; // nondecreasing
    std::vector<int> Rows;
};

// Fills Magnifier (Format_RGB32, W x H, the table's size) with white, stretches the picture's
// square of (W div 4) div 2 pixels on each side of (X, Y) over it (4 x 4 blocks at 84 x 84), and
// frames the Spot x Spot pixels: black just outside their blocks, white one pixel further out. The
// parts of the square outside the picture stay white; the frame is always full size.
void DrawMagnifierImage(QImage& Magnifier, const TMagnifierTable& Table, const QImage& Picture,
                        int X, int Y, int Spot);
// The same with a table made for Magnifier's size on the spot.
void DrawMagnifierImage(QImage& Magnifier, const QImage& Picture, int X, int Y, int Spot);
