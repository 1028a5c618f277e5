#!/usr/bin/env bash
# Drives the program list of the real librarian with the mouse and the
# keyboard on the current display, and reads the results back through the
# desktop's clipboard (Ctrl+C on a row puts the program there, name included):
# a double-click rename with characters that are filtered out, a move of two
# rows by dragging, undo and redo from the keyboard, a Ctrl-drag copy, a
# program put on the clipboard by xclip pasted with Ctrl+V, and a header button
# receiving the library from the virtual instrument (which also happened
# without a click at start-up). Screenshots land in
# $PELLIX_SCREENSHOT_DIR when it is set.
set -euo pipefail

app=$1
window_tool=$2
source "$(dirname "$0")/librarian-session.sh"

"$window_tool" prepare
# The preset window would open under the main window, near the list: not
# here, where the mouse goes to the list.
preferences '<ShowPresetWindow Value="0"/>'
launch --virtual-instrument

main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pellix T9 Librarian') || fail "no main window appeared"
sleep 1 # the device search settles
eval "$(xdotool getwindowgeometry --shell "$main")"

# The layout: a 20-pixel menu bar, the 85-pixel header, then the list (29.9 %
# of the width from the left) with its 28-pixel header and rows of 25 pixels.
list_x=$((X + 281))
row_y() { echo $((Y + 20 + 85 + 28 + 25 * $1 + 12)); }
boundary_y() { echo $((Y + 20 + 85 + 28 + 25 * $1)); }
name_x=$((list_x + 60))
scale_x=$((list_x + 48 + 160 + 70 + 70 + 30)) # a column that cannot be edited

click_row() { xdotool mousemove "$scale_x" "$(row_y "$1")" click 1; sleep 0.3; }

# The program of a row as the clipboard has it after Ctrl+C.
copied_program() {
    click_row "$1"
    xdotool key --clearmodifiers ctrl+c
    sleep 0.5
    xclip -selection clipboard -t x30417_ProgramData -o 2>/dev/null | tr -c '[:print:]' '\n'
}

expect_name() { # row, name
    local attempt
    for attempt in 1 2 3; do
        copied_program "$1" | grep -qx "$2" && return 0
        sleep 0.5
    done
    fail "row $1 does not hold \"$2\""
}

expect_not_name() {
    copied_program "$1" | grep -qx "$2" && fail "row $1 still holds \"$2\""
    return 0
}

drag() { # from-x from-y to-y
    xdotool mousemove "$1" "$2" mousedown 1
    local y
    for y in $(seq "$2" 6 "$3") "$3"; do
        xdotool mousemove "$1" "$y"
        sleep 0.03
    done
    sleep 0.3
    xdotool mouseup 1
    sleep 0.8
}

# On start the library comes from the virtual instrument without a click.
for _ in $(seq 1 50); do
    copied_program 0 | grep -qx 'Virtual A1' && break
    sleep 0.2
done
expect_name 0 'Virtual A1'

# A double-click opens the name for editing; "~" and "_" are not kept.
xdotool mousemove "$name_x" "$(row_y 1)" click --repeat 2 --delay 80 1
sleep 0.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 'Bass~Lead_1'
picture list-renaming
xdotool key --clearmodifiers Return
sleep 0.5
expect_name 1 BassLead1
case $(xdotool getwindowname "$main") in
*\*) ;;
*) fail "the title does not mark the unsaved change: $(xdotool getwindowname "$main")" ;;
esac

# A1 and A2 dragged to the boundary above A6 land on A4 and A5.
click_row 0
xdotool keydown shift
click_row 1
xdotool keyup shift
drag "$scale_x" "$(row_y 1)" "$(boundary_y 5)"
picture list-moved
expect_name 4 BassLead1

# Undo puts the rows back, redo moves them again.
xdotool key --clearmodifiers ctrl+z
sleep 0.5
expect_name 1 BassLead1
xdotool key --clearmodifiers ctrl+shift+z
sleep 0.5
expect_name 4 BassLead1

# Ctrl held: A5 copied onto B2, and A5 keeps its program.
click_row 4
xdotool keydown ctrl
drag "$scale_x" "$(row_y 4)" "$(row_y 8)"
xdotool keyup ctrl
picture list-copied
expect_name 8 BassLead1
expect_name 4 BassLead1

# A program another application put on the clipboard is pasted into A1.
copied_program 4 >/dev/null
xclip -selection clipboard -t x30417_ProgramData -o >"$home/program.bin"
python3 -c 'import sys; p = sys.argv[1]; d = open(p, "rb").read(); open(p, "wb").write(d.replace(b"BassLead1", b"FromXclip", 1))' "$home/program.bin"
xclip -selection clipboard -t x30417_ProgramData -i "$home/program.bin"
sleep 0.3
click_row 0
xdotool key --clearmodifiers ctrl+v
sleep 0.5
expect_name 0 FromXclip

# RECEIVE ALL in the header takes the library from the virtual instrument.
xdotool mousemove $((X + 940 - 107 + 47)) $((Y + 20 + 16 + 14)) click 1
for _ in $(seq 1 50); do
    copied_program 0 | grep -qx 'Virtual A1' && break
    sleep 0.2
done
picture list-received
expect_name 0 'Virtual A1'
expect_name 13 'Virtual B7'
