/*
 * Walks the tables that the server sent at connection setup, without a round trip: FindVisual
 * pairs a visual id with its depth, and ImageLayout uses that depth to pick the matching pixmap
 * format.
 */
#include "capture/x11/X11Visuals.h"

std::optional<TX11Visual> FindVisual(const xcb_screen_t& Screen, xcb_visualid_t Id)
{
    xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(&Screen);
    for (; depth.rem > 0; xcb_depth_next(&depth)) {
        xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data);
        for (; visual.rem > 0; xcb_visualtype_next(&visual)) {
            // Type points into the connection's own setup data, so the result must not be used
            // after the connection closes.
            if (visual.data->visual_id == Id)
                return TX11Visual{visual.data, depth.data->depth};
        }
    }
    return std::nullopt;
}

TPixelLayout ImageLayout(xcb_connection_t* Connection, const TX11Visual& Visual)
{
    const xcb_setup_t* setup = xcb_get_setup(Connection);
    TPixelLayout layout;
    layout.RedMask = Visual.Type->red_mask;
    layout.GreenMask = Visual.Type->green_mask;
    layout.BlueMask = Visual.Type->blue_mask;
    layout.MostSignificantByteFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    layout.BitsPerPixel = 0;
    xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup);
    for (; format.rem > 0; xcb_format_next(&format)) {
        // Depth is not the pixel size: depth 24 is commonly stored in 32 bits per pixel.
        if (format.data->depth == Visual.Depth) {
            layout.BitsPerPixel = format.data->bits_per_pixel;
            layout.ScanlinePad = format.data->scanline_pad;
        }
    }
    return layout;
}
