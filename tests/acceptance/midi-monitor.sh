#!/usr/bin/env bash
# The MIDI monitor (Option > Open Debug Window, with DebugMode.txt in the
# settings folder) shows the traffic of RECEIVE ALL while it runs: the identity
# exchange, then each program asked for and its dump, A1 to B7. "Copy as text"
# puts the lines on the clipboard, Pause holds them, Clear empties them.
source "$(dirname "$0")/scenario.sh"


# The monitor's row of controls at its top: Clear, Pause, Copy as text.
monitor_control() { # WINDOW clear|pause|copy
    geometry "$1"
    case $2 in
    clear) click $((X + 8 + 40)) $((Y + 8 + 13)) ;;
    pause) click $((X + 96 + 12)) $((Y + 8 + 13)) ;;
    copy) click $((X + 184 + 55)) $((Y + 8 + 13)) ;;
    esac
}
# The monitor's lines as "Copy as text" puts them on the clipboard (emptied
# first, so that an earlier copy cannot pass for them).
# Clicked again while a busy machine leaves the clipboard empty.
copied_lines() {
    local attempt text=
    for attempt in 1 2 3 4 5; do
        xclip -selection clipboard -i </dev/null >/dev/null 2>&1
        monitor_control "$monitor" copy
        sleep $((attempt / 2)).5
        text=$(xclip -selection clipboard -t UTF8_STRING -o 2>/dev/null) || text=
        [ -n "$text" ] && break
    done
    echo "$text"
}
# The monitor's list shows about LINES lines (counted in bright pixels: its text).
list_drawn() { # LINES
    geometry "$monitor"
    [ "$(import -window root -crop "$((WIDTH - 16))x$((HEIGHT - 40 - 124))+$((X + 8))+$((Y + 40))" +repage png:- |
        convert png:- -colorspace gray -threshold 75% -format '%[fx:round(mean*w*h)]' info:)" -gt $(($1 * 650)) ]
}
# The receive's exchange as the monitor's text has it, from its identity
# request (the last one before the dumps: the current program's transmission
# at start-up may come late on a busy machine) to the dump of B7:
# "OUT 6 bytes identity request", …, "IN 102 bytes program dump B7".
exchange() {
    sed -nE 's/^[0-9:.]+ +(IN|OUT) +Pellix T9 \(virtual\) +([0-9]+ bytes) .* (identity (request|reply)|program dump (request )?[AB][1-7])$/\1 \2 \3/p' |
        awk '/identity request$/ { n = 0 } { line[n++] = $0 } /program dump B7$/ { for (i = 0; i < n; i++) print line[i]; exit }'
}

preferences mon '<AutoReceive Value="0"/><ShowPresetWindow Value="0"/>'
touch "$(settings_of mon)/DebugMode.txt"
# Paced like a MIDI cable and a little slow, so that the receive takes seconds.
faults=paced,delay=300 start mon
main=$(main_window mon) || true
[ -n "$main" ] || fail "no main window"
wait_title "$main" '^Pellix T9 Librarian - Untitled$'
move_window "$main" 0 0

# The Option menu by the mouse, then its last item (again when the menu came too late for the click).
monitor=
for _ in 1 2 3 4 5; do
    geometry "$main"
    click $((X + 195)) $((Y + 10))
    sleep 1.5
    shot option-menu
    click $((X + 220)) $((Y + 127))
    monitor=$(timeout=4 dialog mon '^Debug Window$') || true
    [ -n "$monitor" ] && break
done
[ -n "$monitor" ] || fail "Option > Open Debug Window opened no monitor"
# Below the main window and the progress dialog (centred on the screen).
xdotool windowsize --sync "$monitor" 860 400
move_window "$monitor" 420 620

# RECEIVE ALL, clicked until it starts; the monitor fills while the progress dialog shows.
for _ in 1 2 3 4 5; do
    geometry "$main"
    click $((X + WIDTH - 107 + 47)) $((Y + 20 + 16 + 14))
    within 5 prompt_logged mon '^prompt: Receive Library Data: progress$' && break
done
wait_prompt mon '^prompt: Receive Library Data: progress$'
[ -n "$(dialog mon '^Receive Library Data$')" ] || fail "no progress dialog"
timeout=15 eventually "lines in the monitor" list_drawn 6
prompt_logged mon '^answer: Receive Library Data' && fail "the receive ended before the monitor showed a line"
shot monitor-while-receiving
wait_prompt mon '^answer: Receive Library Data: 0 '
shot monitor-after-receive

# Its text: the identity exchange, then each program asked for and its dump.
{
    echo 'OUT 6 bytes identity request'
    echo 'IN 15 bytes identity reply'
    for slot in A1 A2 A3 A4 A5 A6 A7 B1 B2 B3 B4 B5 B6 B7; do
        echo "OUT 10 bytes program dump request $slot"
        echo "IN 102 bytes program dump $slot"
    done
} >"$work/expected.txt"
copied_lines >"$artefacts/monitor-received.txt"
exchange <"$artefacts/monitor-received.txt" | diff "$work/expected.txt" - >&2 ||
    fail "the monitor's text is not the receive's exchange (see above)"
expect_row "$main" 0 'Virtual A1'

# Paused, the lines stay as they are; resumed, what came meanwhile appears.
# (A click on a row sends its program to the instrument's edit buffer.)
monitor_control "$monitor" pause
paused=$(copied_lines)
[ -n "$paused" ] || fail "Copy as text put nothing on the clipboard"
click_row "$main" 4
sleep 2 # the program goes out meanwhile
[ "$(copied_lines)" = "$paused" ] || fail "the paused monitor took new lines"
monitor_control "$monitor" pause
more_lines() { [ "$(copied_lines | wc -l)" -gt "$(echo "$paused" | wc -l)" ]; }
eventually "the lines that came during the pause" more_lines
copied_lines | tail -n 4 | grep -q 'current-program dump$' || fail "the program sent during the pause does not show"

# Cleared, only what comes afterwards shows.
monitor_control "$monitor" clear
click_row "$main" 6
sent_since_clear() {
    local lines
    lines=$(copied_lines)
    grep -q 'current-program dump$' <<<"$lines" && ! grep -q 'program dump request' <<<"$lines"
}
eventually "the monitor holding only the program sent after Clear" sent_since_clear
shot monitor-cleared
echo "MIDI monitor: the receive's traffic shown while it ran, copied, paused and cleared"
