#!/usr/bin/env bash
# A faulty instrument, one librarian for each fault (no receive at start-up,
# so that each transfer starts with a click): a refused program ends RECEIVE
# ALL with an error and leaves the list and its undo history as they were; an
# instrument that never answers ends a receive with a time-out; Cancel stops a
# slow receive and keeps the list; an instrument that vanishes in the middle of
# SEND ALL keeps what it got before. Then what a vanished or silent instrument
# looks like afterwards: the next receive, and the receive at start-up.
source "$(dirname "$0")/scenario.sh"

# Where things are in a transfer's progress dialog: its content is 460 by 150
# pixels, 193 once the result has a second line (the status, then the
# progress bar, then the button: Cancel while the transfer runs, OK in its
# place once it has ended with a result to read).
progress_layout() { # WINDOW: sets button_x button_y
    local content_height=150 lower=0 content_x content_y
    geometry "$1"
    if [ "$HEIGHT" -gt 200 ]; then
        content_height=193
        lower=50
    fi
    content_x=$((X + 1))
    content_y=$((Y + HEIGHT - 1 - content_height))
    button_x=$((content_x + 396))
    button_y=$((content_y + 116 + lower))
}
# Read from the screen: OK and Cancel differ in the bright pixels of their
# text (a disabled Cancel has none).
button_text_pixels() {
    import -window root -crop "88x24+$((button_x - 44))+$((button_y - 12))" +repage png:- |
        convert png:- -colorspace gray -threshold 75% -format '%[fx:round(mean*w*h)]' info:
}
shows_ok() {
    local pixels
    progress_layout "$1"
    pixels=$(button_text_pixels)
    [ "$pixels" -ge 40 ] && [ "$pixels" -le 110 ]
}
shows_cancel() {
    progress_layout "$1"
    [ "$(button_text_pixels)" -gt 110 ]
}
# Waits for the transfer TITLE of librarian NAME to end, shows it as SHOT,
# presses OK and waits for the dialog to close.
acknowledge() { # NAME TITLE SHOT
    local window
    window=$(dialog "$1" "^$2\$") || true
    [ -n "$window" ] || fail "no progress dialog \"$2\""
    timeout=${timeout:-30} eventually "the end of \"$2\"" shows_ok "$window"
    shot "$3"
    local attempt
    for attempt in 1 2 3 4 5; do # a click a busy machine lets slip is given again
        progress_layout "$window"
        click "$button_x" "$button_y"
        within 5 no_dialog "$1" "^$2\$" && return 0
    done
    fail "the dialog \"$2\" did not close on OK"
}

# Ends librarian NAME once its fault has been seen (quitting is not the point here).
stop() {
    local pid
    pid=$(librarian_pid "$1")
    kill "$pid"
    eventually "librarian $1 ends" bash -c "! kill -0 $pid"
}

quiet='<AutoReceive Value="0"/><ShowPresetWindow Value="0"/>'
virtual_ports='<MidiPortAutoScan Value="0"/><MidiInPort Value="Pellix T9 (virtual)"/><MidiOutPort Value="Pellix T9 (virtual)"/>'

# --- A3 refused: RECEIVE ALL ends with an error, nothing of it is applied.
preferences refusing "$quiet"
faults=refuse=2 start refusing
main=$(main_window refusing) || true
[ -n "$main" ] || fail "no main window"
wait_title "$main" '^Pellix T9 Librarian - Untitled$'
expect_row "$main" 1 init
list_at "$main"
double_click "$(column_x name)" "$(row_y 0)"
press "$main" ctrl+a
type_text 'Keep Me'
press "$main" Return
expect_row "$main" 0 'Keep Me'
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'
start_transfer refusing "$main" receive-all '^prompt: Receive Library Data: progress$'
acknowledge refusing 'Receive Library Data' refused-error
wait_prompt refusing '^answer: Receive Library Data: 1 Failed to communicate with the Pellix T9\.$'
# A1 and A2 came before the refusal; neither reached the list.
expect_row "$main" 0 'Keep Me'
expect_row "$main" 1 init
# The last step to undo is still the rename.
press "$main" ctrl+z
expect_row "$main" 0 init
wait_title "$main" '^Pellix T9 Librarian - Untitled$'
stop refusing

# --- Silent on the ports named in the preferences: a time-out, after the librarian's time-out.
preferences silent "$quiet$virtual_ports"
faults=silent start silent
main=$(main_window silent) || true
[ -n "$main" ] || fail "no main window"
wait_title "$main" '^Pellix T9 Librarian - Untitled$'
started=$(date +%s%N)
start_transfer silent "$main" receive-all '^prompt: Receive Library Data: progress$'
progress=$(dialog silent '^Receive Library Data$') || true
[ -n "$progress" ] || fail "no progress dialog"
timeout=30 eventually "the end of the silent receive" shows_ok "$progress"
waited_ms=$((($(date +%s%N) - started) / 1000000))
[ "$waited_ms" -ge 2500 ] || fail "the silent instrument was given up after $waited_ms ms only"
acknowledge silent 'Receive Library Data' silent-timeout
wait_prompt silent '^answer: Receive Library Data: 1 Timeout\.$'
expect_row "$main" 0 init
stop silent

# --- Cancel: a slow instrument (a second before each reply), stopped after a
# few programs. Its ports are named: the device search gives up sooner.
preferences slow "$quiet$virtual_ports"
faults=delay=1000 start slow
main=$(main_window slow) || true
[ -n "$main" ] || fail "no main window"
wait_title "$main" '^Pellix T9 Librarian - Untitled$'
start_transfer slow "$main" receive-all '^prompt: Receive Library Data: progress$'
progress=$(dialog slow '^Receive Library Data$') || true
[ -n "$progress" ] || fail "no progress dialog"
eventually "Cancel in the progress dialog" shows_cancel "$progress"
sleep 2 # a program or two arrives (a second each) before the cancel
shot slow-receiving
progress_layout "$progress"
click "$button_x" "$button_y"
timeout=20 acknowledge slow 'Receive Library Data' slow-canceled
wait_prompt slow '^answer: Receive Library Data: 1 Canceled\.$'
expect_row "$main" 0 init
expect_row "$main" 1 init
title_matches "$main" '^Pellix T9 Librarian - Untitled$' || fail "a canceled receive changed the library"
stop slow

# --- Unplugged when program A4 is sent: A1 to A3 were written, the rest kept.
preferences unplugged "$quiet"
faults=unplug=3 start unplugged
main=$(main_window unplugged) || true
[ -n "$main" ] || fail "no main window"
wait_title "$main" '^Pellix T9 Librarian - Untitled$'
eventually "the instrument's memory" test -s "$artefacts/unplugged-memory.json"
initial_memory=$(memory_binaries unplugged)
start_transfer unplugged "$main" send-all '^prompt: Warning: write warning$'
warning=$(dialog unplugged '^Warning$') || true
[ -n "$warning" ] || fail "no write warning window"
geometry "$warning"
click $((X + (WIDTH - 455) / 2 + 324)) $((Y + HEIGHT - 111 + 84)) # OK
wait_prompt unplugged '^prompt: Send Library Data: progress$'
acknowledge unplugged 'Send Library Data' unplugged-send
wait_prompt unplugged '^answer: Send Library Data: 1 Timeout\.$'
init_program=$(memory_binaries unplugged | sed -n 1p)
[ -n "$init_program" ] && [ "$init_program" != "$(echo "$initial_memory" | sed -n 1p)" ] ||
    fail "A1 was not written before the instrument vanished"
for slot in 2 3; do
    [ "$(memory_binaries unplugged | sed -n "${slot}p")" = "$init_program" ] ||
        fail "slot $slot was not written before the instrument vanished"
done
diff <(echo "$initial_memory" | sed -n '4,14p') <(memory_binaries unplugged | sed -n '4,14p') >/dev/null ||
    fail "slots from A4 on changed although the instrument had vanished"

# The next receive finds no instrument: it says so, without a question about
# a USB-MIDI driver (the ALSA ports tell nothing of drivers).
start_transfer unplugged "$main" receive-all '^prompt: (Receive Library Data: progress|Warning: .*Driver)'
shot unplugged-receive
prompt_logged unplugged '^prompt: Warning: .*Driver' &&
    fail "a receive after the instrument vanished asked about the USB-MIDI driver"
acknowledge unplugged 'Receive Library Data' unplugged-receive-error
wait_prompt unplugged '^answer: Receive Library Data: 1 '
stop unplugged

# --- Silent at start-up, with the device search on: the receive at start-up
# cannot find the instrument and says so.
preferences absent '<ShowPresetWindow Value="0"/>'
faults=silent start absent
main=$(main_window absent) || true
[ -n "$main" ] || fail "no main window"
wait_prompt absent '^prompt: Receive Library Data: progress$'
acknowledge absent 'Receive Library Data' absent-at-start
wait_prompt absent '^answer: Receive Library Data: 1 Pellix T9 is not connected\.$'
title_matches "$main" '^Pellix T9 Librarian - Untitled$' || fail "a failed receive at start-up changed the library"

echo "instrument faults: refusal, silence, cancel and unplugging leave the list and the instrument as they should"
