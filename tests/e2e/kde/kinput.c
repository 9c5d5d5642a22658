// kinput FIFO WIDTH HEIGHT: KWin's fake input (org_kde_kwin_fake_input) for a KDE end-to-end
// test, driven like vinput.c, so that the session helpers of ../wayland drive both: one
// command a line from FIFO, "vinput: done N" on standard output once it reached KWin.
//   abs X Y W H     the pointer to X,Y of a W x H grid laid over the WIDTH x HEIGHT screen
//   click BTN       (BTN: 272 left, 273 right)
//   key CODE        presses and releases a key (evdev, e.g. 28 Enter, 1 Escape, 106 Right)
//   quit
// KWin admits the tool only when an installed desktop file names its interface in
// X-KDE-Wayland-Interfaces.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <wayland-client.h>

#include "fake-input-client.h"
#include "input_commands.h"

static struct org_kde_kwin_fake_input* fake_input;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version)
{
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface,
                                      version < 4 ? version : 4);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener listener = {global, global_remove};

static double width, height;

static int command(struct wl_display* display, const char* line)
{
    unsigned x, y, w, h, b;
    if (sscanf(line, "abs %u %u %u %u", &x, &y, &w, &h) == 4 && w > 0 && h > 0) {
        org_kde_kwin_fake_input_pointer_motion_absolute(
            fake_input, wl_fixed_from_double(x * width / w), wl_fixed_from_double(y * height / h));
    } else if (sscanf(line, "click %u", &b) == 1) {
        org_kde_kwin_fake_input_button(fake_input, b, 1);
        // A press and its release in one round trip can reach a client as one frame.
        wl_display_roundtrip(display);
        org_kde_kwin_fake_input_button(fake_input, b, 0);
    } else if (sscanf(line, "key %u", &b) == 1) {
        org_kde_kwin_fake_input_keyboard_key(fake_input, b, 1);
        wl_display_roundtrip(display);
        org_kde_kwin_fake_input_keyboard_key(fake_input, b, 0);
    } else {
        return -1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: kinput FIFO WIDTH HEIGHT\n");
        return 2;
    }
    width = atof(argv[2]);
    height = atof(argv[3]);
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "vinput: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, NULL);
    wl_display_roundtrip(display);
    if (!fake_input) {
        fprintf(stderr, "vinput: KWin offers no org_kde_kwin_fake_input to this program\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "kinput", "the end-to-end test's input");
    if (wl_display_roundtrip(display) < 0)
        return 1;
    return run_input_commands(display, argv[1], command);
}
