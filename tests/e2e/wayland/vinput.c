// vinput FIFO: a virtual pointer (zwlr_virtual_pointer_v1) and a virtual keyboard
// (zwp_virtual_keyboard_v1) kept for the whole of a Wayland end-to-end test. With no input
// device the seat has neither, and clients get no pointer or key events at all. One keyboard
// for the whole session, like a real one: a keyboard per key (wtype) loses its first key
// while the focused client binds it, and on sway 1.7 one added while an XWayland
// override-redirect window has the focus leaves XWayland without any focus once that window
// is gone.
//
// Reads one command a line from FIFO:
//   abs X Y W H     the pointer to X,Y of a W x H grid laid over the whole output layout
//   rel DX DY       a relative move
//   down BTN | up BTN | click BTN     (BTN: 272 left, 273 right)
//   key CODE        presses and releases a key (CODE: evdev, e.g. 28 Enter; see KEYMAP)
//   quit
// After each command has reached the compositor (a round trip) it prints "vinput: done N" on
// stdout, N counting the commands, so that the driver can wait for it instead of sleeping.
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include "input_commands.h"
#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

// The keys the tests type, at their evdev codes + 8: Escape 1, Tab 15, Enter 28, Space 57,
// Left 105, Right 106. Self-contained but for the standard types and compatibility maps.
static const char KEYMAP[] =
    "xkb_keymap {\n"
    "  xkb_keycodes \"tavrin-test\" {\n"
    "    minimum = 8;\n"
    "    maximum = 255;\n"
    "    <ESC> = 9; <TAB> = 23; <RTRN> = 36; <SPCE> = 65; <LEFT> = 113; <RGHT> = 114;\n"
    "  };\n"
    "  xkb_types \"tavrin-test\" { include \"complete\" };\n"
    "  xkb_compatibility \"tavrin-test\" { include \"complete\" };\n"
    "  xkb_symbols \"tavrin-test\" {\n"
    "    key <ESC> { [ Escape ] };\n"
    "    key <TAB> { [ Tab ] };\n"
    "    key <RTRN> { [ Return ] };\n"
    "    key <SPCE> { [ space ] };\n"
    "    key <LEFT> { [ Left ] };\n"
    "    key <RGHT> { [ Right ] };\n"
    "  };\n"
    "};\n";

static struct zwlr_virtual_pointer_manager_v1* pointer_manager;
static struct zwp_virtual_keyboard_manager_v1* keyboard_manager;
static struct wl_seat* seat;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        pointer_manager =
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        keyboard_manager =
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener listener = {global, global_remove};

static uint32_t now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

static void button(struct zwlr_virtual_pointer_v1* pointer, uint32_t code, uint32_t state)
{
    zwlr_virtual_pointer_v1_button(pointer, now_ms(), code, state);
    zwlr_virtual_pointer_v1_frame(pointer);
}

// The keymap goes to the compositor as a file, including its terminating NUL.
static int send_keymap(struct zwp_virtual_keyboard_v1* keyboard)
{
    int fd = memfd_create("vinput-keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, KEYMAP, sizeof KEYMAP) != (ssize_t)sizeof KEYMAP) {
        perror("vinput: keymap");
        return -1;
    }
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, sizeof KEYMAP);
    close(fd);
    return 0;
}

static struct zwlr_virtual_pointer_v1* pointer;
static struct zwp_virtual_keyboard_v1* keyboard;

static int command(struct wl_display* display, const char* line)
{
    unsigned x, y, w, h, b;
    double dx, dy;
    if (sscanf(line, "abs %u %u %u %u", &x, &y, &w, &h) == 4) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), x, y, w, h);
        zwlr_virtual_pointer_v1_frame(pointer);
    } else if (sscanf(line, "rel %lf %lf", &dx, &dy) == 2) {
        zwlr_virtual_pointer_v1_motion(pointer, now_ms(), wl_fixed_from_double(dx),
                                       wl_fixed_from_double(dy));
        zwlr_virtual_pointer_v1_frame(pointer);
    } else if (sscanf(line, "down %u", &b) == 1) {
        button(pointer, b, 1);
    } else if (sscanf(line, "up %u", &b) == 1) {
        button(pointer, b, 0);
    } else if (sscanf(line, "click %u", &b) == 1) {
        button(pointer, b, 1);
        // A press and its release in one round trip can reach a client as one frame.
        wl_display_roundtrip(display);
        button(pointer, b, 0);
    } else if (sscanf(line, "key %u", &b) == 1) {
        zwp_virtual_keyboard_v1_key(keyboard, now_ms(), b, WL_KEYBOARD_KEY_STATE_PRESSED);
        wl_display_roundtrip(display);
        zwp_virtual_keyboard_v1_key(keyboard, now_ms(), b, WL_KEYBOARD_KEY_STATE_RELEASED);
    } else {
        return -1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: vinput FIFO\n");
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "vinput: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, NULL);
    wl_display_roundtrip(display);
    if (!pointer_manager || !keyboard_manager || !seat) {
        fprintf(stderr,
                "vinput: the compositor lacks a seat, zwlr_virtual_pointer_manager_v1 or "
                "zwp_virtual_keyboard_manager_v1\n");
        return 1;
    }
    pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointer_manager, seat);
    keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboard_manager, seat);
    if (send_keymap(keyboard) < 0)
        return 1;
    if (wl_display_roundtrip(display) < 0) {
        fprintf(stderr, "vinput: the compositor refused the devices\n");
        return 1;
    }
    const int status = run_input_commands(display, argv[1], command);
    zwp_virtual_keyboard_v1_destroy(keyboard);
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    return status;
}
