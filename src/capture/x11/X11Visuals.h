#pragma once
// An X screen's visuals, and how the server lays out the pixels of an image of one of them.
#include <cstdint>
#include <optional>

#include <xcb/xcb.h>

#include "capture/x11/PixelLayout.h"

struct TX11Visual {
    const xcb_visualtype_t* Type = nullptr;
    uint8_t Depth = 0;
};

// The visual of Screen with the id Id, and its depth; empty where the screen has none.
std::optional<TX11Visual> FindVisual(const xcb_screen_t& Screen, xcb_visualid_t Id);

// A ZPixmap image of Visual: its channel masks, the server's byte order, and the bits per pixel
// and row padding of its depth (BitsPerPixel 0 where the server has no format for the depth).
TPixelLayout ImageLayout(xcb_connection_t* Connection, const TX11Visual& Visual);
