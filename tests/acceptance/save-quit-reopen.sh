#!/usr/bin/env bash
# A library's life in files: the first Ctrl+S asks for a name in the
# framework's own file browser (no desktop chooser is installed here) and
# writes the library under it, extension added; later ones write without a
# question. Quitting with unsaved changes asks whether to save them, and each
# answer does what it says: Cancel keeps the librarian running, No quits
# without writing, Yes writes, then quits. A library named on the command line
# opens instead of the start-up receive; a second launch of the same user hands
# its file (named relative to its own folder) to the running librarian and ends
# at once. The title names the file and marks a library that differs from it,
# also after undo and redo across a save.
source "$(dirname "$0")/scenario.sh"

# Presses KEYS on WINDOW until librarian NAME shows a window titled REGEX
# (the keyboard focus comes late without a window manager); prints it.
open_with_keys() { # NAME WINDOW REGEX KEYS
    local attempt window
    for attempt in 1 2 3 4 5; do
        press "$2" "$4"
        window=$(timeout=4 dialog "$1" "$3") && [ -n "$window" ] && echo "$window" && return 0
    done
    fail "$4 opened no window titled $3"
}
# Answers the question about unsaved changes by its button: Yes, No or Cancel
# (positions within the dialog, from its bottom-left and bottom-right corners).
answer_confirm() { # NAME BUTTON
    local confirm
    confirm=$(dialog "$1" '^Confirm$') || fail "no question about unsaved changes"
    sleep 0.5
    geometry "$confirm"
    case $2 in
    Yes) click $((X + 60)) $((Y + HEIGHT - 29)) ;;
    No) click $((X + 164)) $((Y + HEIGHT - 29)) ;;
    Cancel) click $((X + WIDTH - 65)) $((Y + HEIGHT - 29)) ;;
    esac
}
digest() { sha256sum "$1" | cut -d' ' -f1; }
# The environment start() gives user NAME, for a launch of our own.
home=$(user_home saver)
file=$home/live-set.plxlib

# --- A new library saved under a name, then quitting with a change unsaved.
preferences saver '<AutoReceive Value="0"/><ShowPresetWindow Value="0"/>'
start saver
main=$(main_window saver) || fail "no main window"
wait_title "$main" '^Pellix T9 Librarian - Untitled$'
rename_row "$main" 0 'Saved Lead'
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'

chooser=$(open_with_keys saver "$main" '^Save Library File$' ctrl+s)
prompt_logged saver '^prompt: Save Library File: \*\.plxlib$' || fail "the chooser was not asked for through the prompts"
sleep 0.5
choose_file_name "$chooser" saver live-set save-chooser
timeout=20 eventually "the library written to $file" test -s "$file"
wait_title "$main" '^Pellix T9 Librarian - live-set\.plxlib$'
[ "$(file_names "$file" | sed -n 1,2p | paste -sd,)" = 'Saved Lead,init' ] ||
    fail "the saved file holds $(file_names "$file" | paste -sd,)"
saved=$(digest "$file")

rename_row "$main" 1 'Not Kept'
wait_title "$main" '^Pellix T9 Librarian - live-set\.plxlib\*$'
open_with_keys saver "$main" '^Confirm$' ctrl+q >/dev/null
wait_prompt saver '^prompt: Confirm: Do you want to save the changes\?$'
shot quit-question
answer_confirm saver Cancel
wait_prompt saver '^answer: Confirm: 0$'
sleep 1
running saver || fail "Cancel quit the librarian"
title_matches "$main" '^Pellix T9 Librarian - live-set\.plxlib\*$' || fail "Cancel changed the title: $(xdotool getwindowname "$main")"
[ "$(digest "$file")" = "$saved" ] || fail "Cancel wrote the file"

open_with_keys saver "$main" '^Confirm$' ctrl+q >/dev/null
answer_confirm saver No
wait_prompt saver '^answer: Confirm: 2$'
wait_for_exit saver
[ "$(digest "$file")" = "$saved" ] || fail "quitting without saving wrote the file"

# --- The library named on the command line: it opens, and the receive at
# start-up (switched on again) does not replace it.
preferences saver '<ShowPresetWindow Value="0"/>'
log_start=$(($(wc -l <"$artefacts/saver.log") + 1))
start saver "$file"
main=$(main_window saver) || fail "no main window on the second run"
wait_title "$main" '^Pellix T9 Librarian - live-set\.plxlib$'
expect_row "$main" 0 'Saved Lead'
expect_row "$main" 13 init
rename_row "$main" 1 'Second Run'
wait_title "$main" '^Pellix T9 Librarian - live-set\.plxlib\*$'
shot reopened
open_with_keys saver "$main" '^Confirm$' ctrl+q >/dev/null
answer_confirm saver Yes
wait_prompt saver '^answer: Confirm: 1$'
wait_for_exit saver
[ "$(file_names "$file" | sed -n 1,2p | paste -sd,)" = 'Saved Lead,Second Run' ] ||
    fail "Yes did not save the change: the file holds $(file_names "$file" | paste -sd,)"
tail -n +"$log_start" "$artefacts/saver.log" | grep -q ': progress$' &&
    fail "the librarian received over the library it was started with"

# --- A second launch of the same user, from another folder whose name has a
# space and Japanese characters, hands its relatively named file over and ends.
sets="$home/ライブ セット"
mkdir -p "$sets"
"$tool" convert "$file" "$work/lead.plxprog" --slot A1
"$tool" convert "$work/lead.plxprog" "$sets/第二 set.plxlib" --slot B7
start saver "$file"
main=$(main_window saver) || fail "no main window on the third run"
wait_title "$main" '^Pellix T9 Librarian - live-set\.plxlib$'
expect_row "$main" 1 'Second Run'
launched=$SECONDS
status=0
(cd "$sets" && launch_again saver '第二 set.plxlib' >>"$artefacts/saver-second.log" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "the second launch ended with status $status"
[ $((SECONDS - launched)) -le 10 ] || fail "the second launch took $((SECONDS - launched)) s to hand its file over"
wait_title "$main" '^Pellix T9 Librarian - 第二 set\.plxlib$'
expect_row "$main" 13 'Saved Lead'
expect_row "$main" 1 init
shot handed-over

# A library with a file is saved without a question; undo then leaves it
# different from its file again, and redo brings it back to what was saved.
rename_row "$main" 0 'Handed Over'
wait_title "$main" '^Pellix T9 Librarian - 第二 set\.plxlib\*$'
choosers=$(grep -c '^prompt: Save Library File' "$artefacts/saver.log")
press "$main" ctrl+s
wait_title "$main" '^Pellix T9 Librarian - 第二 set\.plxlib$'
[ "$(file_names "$sets/第二 set.plxlib" | sed -n 1p)" = 'Handed Over' ] || fail "Ctrl+S did not write 第二 set.plxlib"
[ "$(grep -c '^prompt: Save Library File' "$artefacts/saver.log")" = "$choosers" ] || fail "Ctrl+S asked for a name again"
press "$main" ctrl+z
expect_row "$main" 0 init
eventually "the mark in the title after undoing a saved rename" \
    title_matches "$main" '^Pellix T9 Librarian - 第二 set\.plxlib\*$'
press "$main" ctrl+shift+z
expect_row "$main" 0 'Handed Over'
eventually "no mark in the title once redo has brought back what was saved" \
    title_matches "$main" '^Pellix T9 Librarian - 第二 set\.plxlib$'

# Nothing is unsaved: the librarian quits without a question.
questions=$(grep -c '^prompt: Confirm' "$artefacts/saver.log")
quit saver
wait_for_exit saver
[ "$(grep -c '^prompt: Confirm' "$artefacts/saver.log")" = "$questions" ] || fail "quitting asked about changes that were saved"
echo "save, quit with each answer, reopen and hand over: files, titles and questions as expected"
