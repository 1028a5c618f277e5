#!/usr/bin/env bash
# The preferences dialog by hand: a larger list font makes the list's rows
# taller at once, MIDI ports named by hand carry the transfers, and with the
# receive at start-up switched off the next start leaves the library empty.
# Every change is kept in the settings folder's PreferencesData.xml.
source "$(dirname "$0")/scenario.sh"

# The dialog's content lies under the framework's title bar (1-pixel border,
# 26-pixel bar); sets content_x content_y of the open preferences.
preferences_content() {
    geometry "$1"
    content_x=$((X + 1))
    content_y=$((Y + 27))
}

# Ctrl+, until the dialog shows (the keyboard focus comes late without a
# window manager); prints the dialog's window.
open_preferences() {
    local window attempt
    for attempt in 1 2 3 4 5 6; do
        press "$1" ctrl+comma
        if window=$(timeout=4 dialog "$2" '^Preferences$' 2>/dev/null) && [ -n "$window" ]; then
            sleep 0.5 # laid out and painted
            echo "$window"
            return 0
        fi
    done
    return 1
}

# OK (left of Cancel) closes the dialog.
confirm_preferences() {
    preferences_content "$1"
    click $((content_x + 328 + 47)) $((content_y + 278 + 12))
    timeout=10 eventually "the preferences close on OK" no_dialog "$2" '^Preferences$'
}

# A port from the list that a combo box opens: the list is a window named
# "menu" under the box; the librarian sees one port pair here, the virtual
# instrument's, so its one entry is the port chosen.
choose_port() { # COMBO-X COMBO-Y
    local menu
    click "$1" "$2"
    menu=$(timeout 10 xdotool search --sync --onlyvisible --name '^menu$' | sed -n 1p)
    [ -n "$menu" ] || fail "no port list opened"
    geometry "$menu"
    [ "$HEIGHT" -le 40 ] || fail "the port list offers more than the virtual instrument's port"
    # A list ignores a click that comes too soon after it opened: clicked
    # again until it closes.
    local attempt
    for attempt in 1 2 3 4 5; do
        sleep 0.5
        click $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
        within 3 port_list_closed && return 0
    done
    fail "the port list did not close on its entry"
}
port_list_closed() { ! xdotool search --onlyvisible --name '^menu$' >/dev/null 2>&1; }


settings_file="$(settings_of u)/PreferencesData.xml"
stored() { grep -q "<$1 Value=\"$2\"/>" "$settings_file"; }

receive_all() {
    geometry "$1"
    click $((X + 833 + 47)) $((Y + 20 + 16 + 14))
}

preferences u '<ShowPresetWindow Value="0"/>'
start u
main=$(main_window u) || fail "no main window"
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'
expect_row "$main" 0 'Virtual A1'

# 1. The list font size: the slider's middle position (the third of five) is
# 30-pixel rows.
window=$(open_preferences "$main" u) || fail "Ctrl+, opened no preferences"
preferences_content "$window"
click $((content_x + 216 + 92)) $((content_y + 236))
shot font-size-chosen
confirm_preferences "$window" u
eventually "the row height is stored" stored ProgramListHeight 30
# With 25-pixel rows these positions would be rows 12 and 4.
row_height=30
expect_row "$main" 10 'Virtual B4'
expect_row "$main" 3 'Virtual A4'
shot taller-rows

# 2. Manual ports, after a change to the list that a receive undoes.
program_on_clipboard "$main" 12 | grep -qx 'Virtual B6' || fail "row 12 does not hold Virtual B6"
click_row "$main" 0
press "$main" ctrl+v
expect_row "$main" 0 'Virtual B6'

window=$(open_preferences "$main" u) || fail "Ctrl+, opened no preferences the second time"
preferences_content "$window"
click $((content_x + 42)) $((content_y + 44)) # "Specify MIDI ports manually"
choose_port $((content_x + 308)) $((content_y + 76))
choose_port $((content_x + 308)) $((content_y + 108))
shot ports-chosen
confirm_preferences "$window" u
eventually "the manual ports are stored" stored MidiPortAutoScan 0
stored MidiInPort 'Pellix T9 (virtual)' || fail "MIDI IN is not stored by name: $(cat "$settings_file")"
stored MidiOutPort 'Pellix T9 (virtual)' || fail "MIDI OUT is not stored by name: $(cat "$settings_file")"

receive_all "$main"
timeout=30 wait_prompt u '^answer: Receive Library Data: 0 '
expect_row "$main" 0 'Virtual A1'
[ "$(grep -c '^prompt: Receive Library Data: progress' "$artefacts/u.log")" -eq 2 ] ||
    fail "RECEIVE ALL did not run one receive"

# 3. No receive at start-up.
window=$(open_preferences "$main" u) || fail "Ctrl+, opened no preferences the third time"
preferences_content "$window"
click $((content_x + 42)) $((content_y + 180)) # "Receive library data automatically"
shot auto-receive-off
confirm_preferences "$window" u
eventually "automatic receive is stored as off" stored AutoReceive 0

# Quitting asks about the received library: No (the middle button).
confirm=
for _ in 1 2 3 4 5 6; do
    press "$main" ctrl+q
    confirm=$(timeout=4 dialog u '^Confirm$' 2>/dev/null) && [ -n "$confirm" ] && break
done
[ -n "$confirm" ] || fail "no question about unsaved changes at quit"
geometry "$confirm"
click $((X + 1 + 164)) $((Y + HEIGHT - 29))
wait_for_exit u
stored AutoReceive 0 || fail "the settings lost the switch at quit: $(cat "$settings_file")"
stored ProgramListHeight 30 || fail "the settings lost the row height at quit: $(cat "$settings_file")"

mv "$artefacts/u.log" "$artefacts/u-first-run.log"
start u
main=$(main_window u) || fail "no main window after the restart"
sleep 3 # a receive at start-up would have begun by now
shot restarted
title_matches "$main" '^Pellix T9 Librarian - Untitled$' || fail "the restart marks changes: $(xdotool getwindowname "$main")"
expect_row "$main" 0 'init'
expect_row "$main" 10 'init'
prompt_logged u 'Receive Library Data' && fail "the restart received the library"

# The stored ports are opened at start-up: a receive by hand works.
receive_all "$main"
timeout=30 wait_prompt u '^answer: Receive Library Data: 0 '
expect_row "$main" 10 'Virtual B4'
[ "$(grep -c '^prompt: Receive Library Data: progress' "$artefacts/u.log")" -eq 1 ] ||
    fail "a receive ran at start-up after all"
echo "preferences: row height, manual ports and the start-up receive changed by hand and kept"
