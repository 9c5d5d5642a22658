// The command loop the end-to-end tests' input tools share (vinput.c, ../kde/kinput.c): one
// command a line from a FIFO, "vinput: ready" once it reads, and "vinput: done N" on standard
// output once command N has reached the compositor (a round trip), so that the session helpers
// (session.sh: wl_input, wl_keys) drive either tool.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <string.h>

#include <wayland-client.h>

// Carries out one line; returns 0, or -1 for a line it does not know.
typedef int (*input_command)(struct wl_display* display, const char* line);

// Returns the tool's exit status: 0 after "quit", 1 when the FIFO or the compositor fails.
static int run_input_commands(struct wl_display* display, const char* fifo, input_command command)
{
    // Opened for writing too, so that the driver's writers coming and going never give EOF.
    int fd = open(fifo, O_RDWR);
    if (fd < 0) {
        perror("vinput: fifo");
        return 1;
    }
    FILE* in = fdopen(fd, "r");
    char line[256];
    unsigned long done = 0;
    printf("vinput: ready\n");
    fflush(stdout);
    while (fgets(line, sizeof line, in)) {
        if (strncmp(line, "quit", 4) == 0)
            break;
        if (command(display, line) < 0)
            fprintf(stderr, "vinput: unknown command: %s", line);
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "vinput: connection lost\n");
            return 1;
        }
        printf("vinput: done %lu\n", ++done);
        fflush(stdout);
    }
    return 0;
}
