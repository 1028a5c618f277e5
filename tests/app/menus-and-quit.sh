#!/usr/bin/env bash
# Drives the librarian's menus from the keyboard and the mouse on the current
# display: Ctrl+, opens the preferences, a quit asked for while they show is
# refused, the Option menu's About item opens the About box, and Ctrl+Q quits
# with exit status 0. Screenshots land in $PELLIX_SCREENSHOT_DIR when it is set.
set -euo pipefail

app=$1
window_tool=$2
source "$(dirname "$0")/librarian-session.sh"

"$window_tool" prepare
# No receive at start-up: it would leave unsaved changes (or, without an
# instrument, a question), and these checks are about closing and the menus.
preferences '<AutoReceive Value="0"/>'
launch --virtual-instrument

main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pellix T9 Librarian') || fail "no main window appeared"
sleep 1 # the device search settles

# Ctrl+, opens the preferences. Without a window manager the keyboard focus
# comes late, so the shortcut is tried again until the window has it.
preferences=
for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+comma
    if preferences=$(timeout 3 xdotool search --sync --onlyvisible --name '^Preferences$'); then
        break
    fi
done
[ -n "$preferences" ] || fail "Ctrl+, opened no preferences"
picture menus-preferences

# A quit while the dialog shows is refused: by the keyboard and by the window's close button.
xdotool key --clearmodifiers ctrl+q
"$window_tool" close "$main"
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the librarian quit while its preferences were open"
# Escape closes them (pressed again while the focus may still be on its way).
for attempt in $(seq 1 100); do
    xdotool search --onlyvisible --name '^Preferences$' >/dev/null || break
    if [ $((attempt % 20)) -eq 1 ]; then
        xdotool windowfocus --sync "$preferences" 2>/dev/null || true
        xdotool key --clearmodifiers Escape 2>/dev/null || true
    fi
    sleep 0.1
done
xdotool search --onlyvisible --name '^Preferences$' >/dev/null && fail "Escape did not close the preferences"

# The Option menu by the mouse, then its About item (again when the menu
# came too late for the click: a slow build, a busy machine).
eval "$(xdotool getwindowgeometry --shell "$main")"
about=
for _ in 1 2 3 4 5; do
    xdotool mousemove $((X + 195)) $((Y + 10)) click 1
    sleep 1.5
    picture menus-option
    xdotool mousemove $((X + 210)) $((Y + 62)) click 1
    if about=$(timeout 4 xdotool search --sync --onlyvisible --name '^About$' 2>/dev/null); then
        break
    fi
    about=
done
[ -n "$about" ] || fail "the About item opened nothing"
sleep 0.7
picture menus-about
xdotool mousemove $((X + 400)) $((Y + 300)) click 1 # a press anywhere on the About box closes it
sleep 0.5
xdotool search --onlyvisible --name '^About$' >/dev/null && xdotool key --window "$about" Escape
sleep 0.5
picture menus-after-about

# Ctrl+Q quits (pressed again while the focus may still be on its way).
for attempt in $(seq 1 100); do
    if [ $((attempt % 30)) -eq 1 ]; then
        xdotool windowfocus --sync "$main" 2>/dev/null || true
        xdotool key --clearmodifiers ctrl+q 2>/dev/null || true
    fi
    if ! kill -0 "$app_pid" 2>/dev/null; then
        status=0
        wait "$app_pid" || status=$?
        [ "$status" -eq 0 ] || fail "the librarian exited with status $status"
        echo "menus, shortcuts and the quit request behaved"
        exit 0
    fi
    sleep 0.1
done
fail "Ctrl+Q did not quit the librarian"
