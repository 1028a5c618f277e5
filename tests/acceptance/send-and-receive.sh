#!/usr/bin/env bash
# Programs changed in the list go to the instrument: SEND ALL asks first (the
# write warning), and once "Do not confirm this next time." is ticked it asks
# no more, in this run and the next; the instrument's memory then holds what
# a saved file of the library holds. SEND with one row selected writes that
# slot alone, RECEIVE brings the instrument's program back into the selected row.
source "$(dirname "$0")/scenario.sh"

memory_name() { memory_names "$1" | sed -n "$2p"; }        # NAME SLOT (1 to 14)
memory_binary() { memory_binaries "$1" | sed -n "$2p"; }

preferences lib '<ShowPresetWindow Value="0"/>'
start lib
main=$(main_window lib) || true
[ -n "$main" ] || fail "no main window"
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'
expect_row "$main" 0 'Virtual A1'
factory_memory=$(memory_binaries lib)

# Two programs changed: A2 renamed, A1 copied and pasted over B7.
rename_row "$main" 1 'Sent A2'
expect_row "$main" 0 'Virtual A1' # Ctrl+C on A1: the program is on the clipboard
click_row "$main" 13
press "$main" ctrl+v
expect_row "$main" 13 'Virtual A1'

# SEND ALL asks before it writes.
start_transfer lib "$main" send-all '^prompt: Warning: write warning$'
warning=$(dialog lib '^Warning$') || true
[ -n "$warning" ] || fail "no write warning window"
shot write-warning
# The box "Do not confirm this next time." below the text, OK left of Cancel.
geometry "$warning"
content_x=$((X + (WIDTH - 455) / 2))
content_y=$((Y + HEIGHT - 111))
click $((content_x + 40)) $((content_y + 84))
shot write-warning-ticked
click $((content_x + 324)) $((content_y + 84))
wait_prompt lib '^answer: Warning: 1$'
wait_count lib '^answer: Send Library Data: 0 ' 1

# The instrument holds the changed programs and kept the others.
[ "$(memory_name lib 2)" = 'Sent A2' ] || fail "A2 was not sent: the instrument holds $(memory_name lib 2)"
[ "$(memory_binary lib 14)" = "$(memory_binary lib 1)" ] ||
    fail "B7 in the instrument is not the program pasted from A1"
diff <(echo "$factory_memory" | sed -n '3,13p') <(memory_binaries lib | sed -n '3,13p') >/dev/null ||
    fail "slots A3 to B6 changed in the instrument although the library kept them"

# The library saved (Ctrl+S, a name typed into the file browser) is what the instrument holds.
browser=
for _ in 1 2 3 4 5; do
    press "$main" ctrl+s
    browser=$(timeout=4 dialog lib '^Save Library File$') || true
    [ -n "$browser" ] && break
done
[ -n "$browser" ] || fail "Ctrl+S opened no file browser"
choose_file_name "$browser" lib sent
library="$(user_home lib)/sent.plxlib"
eventually "the library written" test -s "$library"
wait_title "$main" '^Pellix T9 Librarian - sent\.plxlib$'
diff <(file_binaries "$library") <(memory_binaries lib) || fail "the saved library and the instrument's memory differ"

# The second send (Ctrl+T, the menu's shortcut) does not ask again.
rename_row "$main" 2 'Second Send'
for _ in 1 2 3 4 5; do
    press "$main" ctrl+t
    within 4 has_count lib '^prompt: (Send Library Data: progress|Warning)' 3 && break
done
[ "$(log_count lib '^prompt: Warning')" -eq 1 ] || fail "the write warning came again although it was switched off"
wait_count lib '^answer: Send Library Data: 0 ' 2
[ "$(memory_name lib 3)" = 'Second Send' ] || fail "the second send did not reach the instrument"

# SEND with one row selected writes that slot alone: A7 changed too, but not selected.
rename_row "$main" 5 'Only Six'
rename_row "$main" 6 'Not Seven'
click_row "$main" 5
before=$(memory_binaries lib)
start_transfer lib "$main" send '^prompt: (Send Program Data: progress|Warning)'
[ "$(log_count lib '^prompt: Warning')" -eq 1 ] || fail "SEND asked the write warning again"
wait_count lib '^answer: Send Program Data: 0 ' 1
shot sent-selected
[ "$(memory_name lib 6)" = 'Only Six' ] || fail "the selected A6 was not sent"
diff <(echo "$before" | sed 6d) <(memory_binaries lib | sed 6d) >/dev/null ||
    fail "sending A6 changed other slots of the instrument"

# RECEIVE brings the instrument's program back into the selected row only.
rename_row "$main" 3 'Changed Here'
click_row "$main" 3
start_transfer lib "$main" receive '^prompt: Receive Program Data: progress$'
wait_count lib '^answer: Receive Program Data: 0 ' 1
expect_row "$main" 3 'Virtual A4'
expect_row "$main" 6 'Not Seven'
expect_row "$main" 5 'Only Six'
shot received-selected

# Saved again to its file (no browser now), then quit: the choice is in the preferences.
for _ in 1 2 3 4 5; do
    press "$main" ctrl+s
    within 4 title_matches "$main" '^Pellix T9 Librarian - sent\.plxlib$' && break
done
wait_title "$main" '^Pellix T9 Librarian - sent\.plxlib$'
[ "$(file_names "$library" | sed -n 4p)" = 'Virtual A4' ] || fail "the saved library lacks the received A4"
[ "$(file_names "$library" | sed -n 7p)" = 'Not Seven' ] || fail "the saved library lacks the unsent A7"
quit lib
wait_for_exit lib
grep -q '<WarnBeforeWriting Value="0"/>' "$(settings_of lib)/PreferencesData.xml" ||
    fail "the preferences do not keep the switched-off write warning"

# The next start sends without asking too.
start lib
main=$(main_window lib) || true
[ -n "$main" ] || fail "no main window after the restart"
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'
expect_row "$main" 0 'Virtual A1'
start_transfer lib "$main" send-all '^prompt: (Send Library Data: progress|Warning)'
[ "$(log_count lib '^prompt: Warning')" -eq 1 ] || fail "the write warning came back after a restart"
wait_count lib '^answer: Send Library Data: 0 ' 3
echo "send and receive: write warning once, memory matches the library, selected slots alone"
