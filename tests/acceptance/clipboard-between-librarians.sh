#!/usr/bin/env bash
# Two users, each with a librarian of their own (separate homes and runtime
# folders, so the second launch is no hand-over), share the desktop's
# clipboard: a program copied in one librarian pastes into the other, whole;
# a cut clears the row, puts its program on the clipboard for the other, and
# is undone.
source "$(dirname "$0")/scenario.sh"

clipboard_program() { xclip -selection clipboard -t x30417_ProgramData -o 2>/dev/null; }

# Alice opens a library of her own; Bob's library comes from his instrument.
# Each window is moved aside once it has settled (a window still starting up
# centres itself), so that both are seen.
at() { geometry "$1" && [ "$X" -eq "$2" ] && [ "$Y" -eq "$3" ]; }
placed() { move_window "$@" && at "$@"; }
preferences alice '<ShowPresetWindow Value="0"/>'
preferences bob '<ShowPresetWindow Value="0"/>'
cp "$(dirname "$0")/../data/foreign-stored.plxlib" "$(user_home alice)/Live.plxlib"
start alice "$(user_home alice)/Live.plxlib"
alice=$(main_window alice) || fail "no main window for alice"
wait_title "$alice" '^Pellix T9 Librarian - Live\.plxlib$'
expect_row "$alice" 2 'Foreign 02'
eventually "alice's window at the top left" placed "$alice" 0 0
start bob
bob=$(main_window bob) || fail "no main window for bob"
[ "$bob" != "$alice" ] || fail "bob's launch showed no window of its own"
wait_title "$bob" '^Pellix T9 Librarian - Untitled\*$'
eventually "bob's window at the bottom right" placed "$bob" 340 474
expect_row "$bob" 6 'Virtual A7'
running alice && running bob || fail "one of the two librarians ended"

# Alice copies A3; the clipboard offers the program's own type.
click_row "$alice" 2
press "$alice" ctrl+c
eventually "alice's A3 on the clipboard" bash -c "xclip -selection clipboard -t x30417_ProgramData -o | grep -qa 'Foreign 02'"
xclip -selection clipboard -t TARGETS -o | grep -qx x30417_ProgramData ||
    fail "the clipboard does not offer x30417_ProgramData: $(xclip -selection clipboard -t TARGETS -o | tr '\n' ' ')"
clipboard_program >"$work/alice-a3"
shot alice-copied

# Pasted into Bob's A7: his row then holds Alice's program, byte for byte.
click_row "$bob" 6
press "$bob" ctrl+v
expect_row "$bob" 6 'Foreign 02'
clipboard_program | cmp -s - "$work/alice-a3" || fail "bob's A7 differs from the program alice copied"
expect_row "$bob" 5 'Virtual A6'
shot bob-pasted

# Bob cuts his A2: the row is cleared to the init program and his program is
# on the clipboard, where Alice pastes it into her A1.
click_row "$bob" 1
press "$bob" ctrl+x
eventually "bob's A2 on the clipboard" bash -c "xclip -selection clipboard -t x30417_ProgramData -o | grep -qa 'Virtual A2'"
click_row "$alice" 0
press "$alice" ctrl+v
wait_title "$alice" '^Pellix T9 Librarian - Live\.plxlib\*$'
expect_row "$alice" 0 'Virtual A2'
expect_row "$bob" 1 init
shot bob-cut-alice-pasted

# Bob's undo brings his A2 back.
press "$bob" ctrl+z
expect_row "$bob" 1 'Virtual A2'
expect_row "$bob" 6 'Foreign 02'
shot bob-undone
echo "clipboard between librarians: copy and paste both ways, cut, undo"
