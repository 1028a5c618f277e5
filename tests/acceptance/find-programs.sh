#!/usr/bin/env bash
# Edit > Find Programs... by keyboard and mouse: the window opens on Ctrl+F
# with the keyboard in its search field; typing narrows the results (a result
# dragged onto the list is the one typed for); Duplicates only shows the sound
# copied on purpose into a second library; a Japanese author pasted into the
# search field (Linux here has no input method) finds its program. Each step
# is photographed, in English and in Japanese.
source "$(dirname "$0")/scenario.sh"

# A library, the same library again in a subfolder (a duplicate of every
# program), and one program whose author is Japanese.
collection() { # NAME
    local home
    home=$(browser_home "$1")
    mkdir -p "$home/Old Sets"
    cp "$(dirname "$0")/../data/foreign-stored.plxlib" "$home/Live.plxlib"
    cp "$home/Live.plxlib" "$home/Old Sets/Live copy.plxlib"
    python3 - "$home/Koto.plxlib" "$(dirname "$0")/../../bench/reference" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
import pellix_reference as reference
binary = bytearray(reference.INIT_BINARY)
binary[60] = 77  # a sound of its own
koto = reference.Program(bytes(binary), programmer="山田 太郎").with_name("Koto")
reference.write_library(sys.argv[1], [koto] + [reference.Program() for _ in range(13)])
PY
}

# The Find Programs window: its first result row, in the NAME column.
finder_row() { # WINDOW ROW
    geometry "$1"
    result_x=$((X + 60))
    result_y=$((Y + 8 + 24 + 8 + 24 + 8 + 28 + 22 * $2 + 11))
}

# Opens Find Programs with Ctrl+F on the main window; prints the window.
open_finder() { # NAME TITLE
    local window attempt
    for attempt in 1 2 3 4 5; do
        press "$main" ctrl+f
        if window=$(timeout=4 dialog "$1" "$2" 2>/dev/null) && [ -n "$window" ]; then
            sleep 1.5 # laid out, and the scan of the home folder done
            echo "$window"
            return 0
        fi
    done
    return 1
}

# After a drop the main window may lie over the finder (under Wine the drop
# raises it): a click on the part of the finder left in view, its status line
# right of the main window, brings the finder forward, as a user would.
bring_forward() { # FINDER
    geometry "$1"
    click $((X + 580)) $((Y + 8 + 24 + 8 + 12))
}

# Drags result ROW of the finder onto list row SLOT of the main window.
drop_result() { # FINDER ROW SLOT
    bring_forward "$1"
    finder_row "$1" "$2"
    list_at "$main"
    drag "$result_x" "$result_y" "$(column_x scale)" "$(row_y "$3")"
}

user find
collection find
start find
main=$(main_window find) || fail "no main window"
wait_prompt find '^answer: Receive Library Data: 0 '
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'
move_window "$main" 0 0
finder=$(open_finder find '^Find Programs$') || fail "Ctrl+F opened no Find Programs window"
move_window "$finder" 420 300
shot finder-opened

# Typing narrows the results: the first one left is the program typed for.
# (Without a window manager the new window gets the keyboard once it is told to.)
xdotool windowfocus --sync "$finder" 2>/dev/null || true
type_text "foreign 03"
sleep 0.8
shot typed
drop_result "$finder" 0 0
expect_row "$main" 0 "Foreign 03"
shot dropped
# Duplicates only for "foreign": the library holds one sound three times
# (Foreign 01, 07 and 13), and Old Sets holds them again: one group of six,
# the library's three first.
search_field() { # FINDER: the search field takes the keys, as after a click into it
    bring_forward "$1"
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    click $((X + 100)) $((Y + 8 + 12))
    sleep 0.3
}
search_field "$finder"
press "$finder" ctrl+a BackSpace
type_text "foreign"
geometry "$finder"
click $((X + WIDTH - 8 - 150 - 8 - 140)) $((Y + 8 + 12)) # the Duplicates only toggle
sleep 0.8
shot duplicates
drop_result "$finder" 1 1
expect_row "$main" 1 "Foreign 07"
drop_result "$finder" 3 2 # the first of the copies in Old Sets
expect_row "$main" 2 "Foreign 01"

# Similar to Selected, on the first result: its own sound first (the six
# copies), then the closest others (Foreign 00 is the init sound: never
# ranked); the first of those others lands on A4.
bring_forward "$finder"
finder_row "$finder" 0
click "$result_x" "$result_y"
geometry "$finder"
click $((X + WIDTH - 8 - 75)) $((Y + 8 + 12))
sleep 0.8
shot similar
drop_result "$finder" 6 3
expect_row "$main" 3 "Foreign 02"

# The same in Japanese, the author pasted.
export LANGUAGE=ja
user findja
collection findja
start findja
main=$(main_window findja) || fail "no Japanese main window"
wait_title "$main" '\*$'
move_window "$main" 0 0
finder=$(open_finder findja '^プログラムを検索$') || fail "Ctrl+F opened no プログラムを検索 window"
move_window "$finder" 420 300
printf '%s' "太郎" | xclip -selection clipboard -i
press "$finder" ctrl+v
sleep 0.8
shot typed-ja
drop_result "$finder" 0 3
expect_row "$main" 3 "Koto"
search_field "$finder"
press "$finder" ctrl+a BackSpace
click $((X + WIDTH - 8 - 150 - 8 - 140)) $((Y + 8 + 12))
sleep 0.8
shot duplicates-ja
echo "find programs: typing narrows, duplicates group the copies, a pasted Japanese author finds its program, results land on the list"
