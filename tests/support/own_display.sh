# Shared by the test scripts that need an X server of their own rather than the shared test
# display: another depth, another monitor layout. POSIX sh; source it.

OWN_DISPLAY_XVFB_PID=
OWN_DISPLAY_WM_PID=
OWN_DISPLAY_DIR=

# own_display_start SCREEN [XVFB_OPTION...]: starts Xvfb with one screen of SCREEN (WxHxD) and
# the options (such as -cc 5 for a DirectColor root) on a free display and exports DISPLAY.
# -displayfd picks a free display number and writes it once the server is ready; -noreset
# keeps RandR monitors when the last client disconnects.
own_display_start() {
    OWN_DISPLAY_DIR=$(mktemp -d)
    own_display_screen=$1
    shift
    Xvfb -displayfd 3 -screen 0 "$own_display_screen" "$@" -nolisten tcp -noreset 3>"$OWN_DISPLAY_DIR/display" \
        2>"$OWN_DISPLAY_DIR/xvfb.log" &
    OWN_DISPLAY_XVFB_PID=$!
    for _ in $(seq 200); do
        [ -s "$OWN_DISPLAY_DIR/display" ] && break
        kill -0 "$OWN_DISPLAY_XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -s "$OWN_DISPLAY_DIR/display" ]; then
        cat "$OWN_DISPLAY_DIR/xvfb.log" >&2
        echo "Xvfb with the screen $own_display_screen did not start" >&2
        return 1
    fi
    DISPLAY=:$(head -n1 "$OWN_DISPLAY_DIR/display")
    export DISPLAY
}

# own_display_manage: starts openbox on the own display and returns once it manages the
# screen. openbox renders only TrueColor screens.
own_display_manage() {
    openbox >"$OWN_DISPLAY_DIR/openbox.log" 2>&1 &
    OWN_DISPLAY_WM_PID=$!
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "openbox did not start on $DISPLAY" >&2
    return 1
}

# own_display_stop: ends openbox and the server and waits for them; does nothing when none
# runs, so an EXIT trap may call it again.
own_display_stop() {
    for pid in $OWN_DISPLAY_WM_PID $OWN_DISPLAY_XVFB_PID; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    OWN_DISPLAY_WM_PID= OWN_DISPLAY_XVFB_PID=
    [ -z "$OWN_DISPLAY_DIR" ] || rm -rf "$OWN_DISPLAY_DIR"
    OWN_DISPLAY_DIR=
}
