#!/usr/bin/env bash
# Everything a user drags: rows moved within the list and copied with Ctrl
# held, factory programs from the preset window, a program of a library, a
# program file and a library file from the file browser, and list rows dropped
# on a folder of the browser, which saves them there as program files.
source "$(dirname "$0")/scenario.sh"

# The browser shows the home folder: a folder, a library and a program file.
user dd
home=$(user_home dd)
cp "$(dirname "$0")/../data/foreign-stored.plxlib" "$home/Live.plxlib"
"$tool" convert "$home/Live.plxlib" "$home/Solo.plxprog" --slot B3 # "Foreign 09"
mkdir "$home/Backups"

start dd
main=$(main_window dd) || fail "no main window"
presets=$(preset_window dd) || fail "no preset window"
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'
move_window "$main" 20 60
move_window "$presets" 980 60
list_at "$main"
expect_row "$main" 0 'Virtual A1'

# The file browser: the left pane's tree below the menu bar and the header,
# rows of 22 pixels, each item's "+" at its left.
geometry "$main"
tree_x=$((X + 4))
tree_top=$((Y + 20 + 85 + 24))
tree_row() { echo $((tree_top + 22 * $1 + 11)); }
# The preset window: no title bar without a window manager, rows of 25 pixels.
geometry "$presets"
preset_x=$X
preset_row() { echo $((Y + 25 * $1 + 12)); }

# The row's program as copied, author (programmer) included.
row_has_author() { program_on_clipboard "$1" "$2" | grep -qF "<Programmer>$3</Programmer>"; }

# --- rows moved and copied

# A1 and A2 dragged to the boundary above A6 land on A4 and A5; A3 to A5 move up.
click_row "$main" 0
xdotool keydown shift
click_row "$main" 1
xdotool keyup shift
drag "$(column_x scale)" "$(row_y 1)" "$(column_x scale)" "$(boundary_y 5)"
shot rows-moved
expect_row "$main" 3 'Virtual A1'
expect_row "$main" 4 'Virtual A2'
expect_row "$main" 0 'Virtual A3'
expect_row "$main" 2 'Virtual A5'
expect_row "$main" 5 'Virtual A6'

# Ctrl held: A4 (now Virtual A1) copied over B3, and A4 keeps its program.
click_row "$main" 3
drag "$(column_x scale)" "$(row_y 3)" "$(column_x scale)" "$(row_y 9)" ctrl
shot row-copied
expect_row "$main" 9 'Virtual A1'
expect_row "$main" 3 'Virtual A1'
expect_row "$main" 8 'Virtual B2'

# --- factory programs from the preset window

# The factory preset opens to its programs; [001] and [002] dragged onto B4
# fill B4 and B5 with them, made by the maker.
click $((preset_x + 8)) "$(preset_row 0)"
click $((preset_x + 60)) "$(preset_row 1)"
xdotool keydown shift
click $((preset_x + 60)) "$(preset_row 2)"
xdotool keyup shift
shot presets-selected
drag $((preset_x + 60)) "$(preset_row 2)" "$(column_x scale)" "$(row_y 10)"
shot presets-dropped
expect_row "$main" 10 'Tri Duet 32 001'
expect_row "$main" 11 'Sqr Duet 32 002'
row_has_author "$main" 10 Pellix || fail "B4 does not carry the preset's author"
expect_row "$main" 12 'Virtual B6'
# The drop is one undo step for both programs.
press "$main" ctrl+z
expect_row "$main" 10 'Virtual B4'
expect_row "$main" 11 'Virtual B5'
press "$main" ctrl+shift+z
expect_row "$main" 10 'Tri Duet 32 001'
expect_row "$main" 11 'Sqr Duet 32 002'

# --- the file browser

# A library opens to its 14 programs; one of them dragged onto A1 replaces it,
# and the program file dragged onto A2 is loaded there.
click $((tree_x + 9)) "$(tree_row 1)"
shot library-opened-in-browser
drag $((tree_x + 60)) "$(tree_row 6)" "$(column_x scale)" "$(row_y 0)" # Foreign 04
expect_row "$main" 0 'Foreign 04'
row_has_author "$main" 0 'Tool 4' || fail "A1 does not carry the library program's author"
drag $((tree_x + 60)) "$(tree_row 16)" "$(column_x scale)" "$(row_y 1)" # Solo.plxprog
shot files-dropped
expect_row "$main" 1 'Foreign 09'
expect_row "$main" 2 'Virtual A5'

# The library file itself dropped on the list opens it, after the question
# about the unsaved changes: "No" discards them.
drag $((tree_x + 60)) "$(tree_row 1)" "$(column_x scale)" "$(row_y 6)"
wait_prompt dd '^prompt: Confirm: Do you want to save the changes\?'
confirm=$(dialog dd '^Confirm$') || fail "no question about the unsaved changes"
shot library-dropped-question
geometry "$confirm"
click $((X + 164)) $((Y + HEIGHT - 29)) # No, the second button from the left
wait_prompt dd '^answer: Confirm: 2'
wait_title "$main" '^Pellix T9 Librarian - Live\.plxlib$'
expect_row "$main" 0 'Foreign 00'
expect_row "$main" 13 'Foreign 13'
shot library-dropped

# --- rows dropped on a folder

# A1 and A3 dropped on Backups are saved there as program files named after
# slot and program, byte for byte.
click_row "$main" 0
xdotool keydown ctrl
click_row "$main" 2
xdotool keyup ctrl
drag "$(column_x scale)" "$(row_y 2)" $((tree_x + 60)) "$(tree_row 0)"
saved="$home/Backups"
eventually "A1 and A3 saved in Backups" test -f "$saved/A1_Foreign 00.plxprog" -a -f "$saved/A3_Foreign 02.plxprog"
click $((tree_x + 9)) "$(tree_row 0)"
shot rows-saved-in-folder
[ "$(file_names "$saved/A1_Foreign 00.plxprog")" = 'Foreign 00' ] || fail "A1's file holds the wrong program"
[ "$(file_names "$saved/A3_Foreign 02.plxprog")" = 'Foreign 02' ] || fail "A3's file holds the wrong program"
[ "$(file_binaries "$saved/A3_Foreign 02.plxprog")" = "$(file_binaries "$home/Live.plxlib" | sed -n 3p)" ] ||
    fail "A3's file differs from the library's program"
[ "$(find "$saved" -type f | wc -l)" -eq 2 ] || fail "more than the two files in Backups: $(ls "$saved")"
echo "drag and drop: rows moved and copied, presets, library program, program and library files, rows saved"
