#!/usr/bin/env bash
# Renaming in the list by hand: a double-click on a name or an author opens it
# for editing, a name keeps only the characters the instrument can show (at
# most 16), and each edit is one undo step from the keyboard. The title marks
# the library as changed after an edit and clears the mark again when undo has
# taken every edit back. Without the receive at start-up the library starts
# unchanged, so the title starts without the mark.
source "$(dirname "$0")/scenario.sh"

preferences editor '<AutoReceive Value="0"/><ShowPresetWindow Value="0"/>'
start editor
main=$(main_window editor) || fail "no main window"
wait_title "$main" '^Pellix T9 Librarian - Untitled$'
list_at "$main"
# The author is the last column: slot 48, name 160, four columns of 70, author 90.
author_x=$((list_x + 48 + 160 + 70 * 4 + 45))

# The author as the clipboard carries it: in the program's information.
author_holds() { program_on_clipboard "$1" "$2" | grep -qF "<Programmer>$3</Programmer>"; }
expect_author() { # WINDOW ROW AUTHOR
    timeout=15 eventually "row $2 has the author \"$3\"" author_holds "$@"
}
unchanged_title() { title_matches "$main" '^Pellix T9 Librarian - Untitled$'; }
changed_title() { title_matches "$main" '^Pellix T9 Librarian - Untitled\*$'; }

# Opens a cell's editor by double-clicking it, replaces its text and ends with
# KEY; a screenshot of the open editor when SHOT names one.
edit_cell() { # X ROW TEXT KEY [SHOT]
    double_click "$1" "$(row_y "$2")"
    xdotool key --clearmodifiers ctrl+a
    type_text "$3"
    [ -z "${5:-}" ] || shot "$5"
    xdotool key --clearmodifiers "$4"
    sleep 0.5
}

expect_row "$main" 1 init
expect_author "$main" 1 ''

# Edits that change nothing leave no mark: Escape gives the editor up, and a
# name made only of characters that are not kept is refused.
edit_cell "$(column_x name)" 1 'Dropped' Escape
edit_cell "$(column_x name)" 2 '~_~' Return
expect_row "$main" 1 init
expect_row "$main" 2 init
unchanged_title || fail "an edit that changed nothing marked the title: $(xdotool getwindowname "$main")"

# "~" and "_" are not kept, and a name ends after 16 characters.
edit_cell "$(column_x name)" 1 'Night~Drive_2024 Remix' Return editing-name
expect_row "$main" 1 'NightDrive2024 R'
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'
# An author keeps what was typed.
edit_cell "$author_x" 1 'Kai_Ito~' Return editing-author
expect_author "$main" 1 'Kai_Ito~'
expect_row "$main" 1 'NightDrive2024 R'

# Undo takes the author back first; the name is still changed, so is the title.
press "$main" ctrl+z
expect_author "$main" 1 ''
expect_row "$main" 1 'NightDrive2024 R'
changed_title || fail "the title lost its mark while the name was still changed"
# The second undo returns to the library as it started: the mark goes.
press "$main" ctrl+z
expect_row "$main" 1 init
wait_title "$main" '^Pellix T9 Librarian - Untitled$'
shot undone

# Redo brings both edits back, and the mark with them.
press "$main" ctrl+shift+z
expect_row "$main" 1 'NightDrive2024 R'
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'
press "$main" ctrl+shift+z
expect_author "$main" 1 'Kai_Ito~'
expect_row "$main" 1 'NightDrive2024 R'
shot redone
echo "rename and undo: names filtered and cut to 16, authors kept, undo and redo step by step with the title's mark"
