# Sourced by every acceptance scenario: the real librarian, started under the
# current display (each scenario has its own Xvfb) with the virtual
# instrument, a fresh home and fresh settings, driven by real X input.
#
# A scenario script is called as SCRIPT APP TOOL WINDOW_TOOL ARTEFACTS: the
# librarian, pellix-t9-tool, x11-window-tool and the folder that keeps what a
# person looks at afterwards (screenshots, the librarians' output, the
# instrument's memory). The folder is emptied at the start and kept after.
#
# Helpers, by what they do:
#   users         user NAME (a home of its own: settings, runtime folder, files)
#                 preferences NAME '<Key Value="1"/>…'
#   librarians    start NAME [ARGS…]  (sets pid_NAME, log and memory files in
#                 the artefacts), quit NAME, wait_for_exit NAME, launch_again NAME [ARGS…]
#   windows       main_window NAME, preset_window NAME, dialog NAME TITLE, no_dialog
#                 NAME TITLE, wait_title WINDOW REGEX, geometry WINDOW (sets X Y
#                 WIDTH HEIGHT), move_window WINDOW X Y
#   input         press WINDOW KEYS…, click X Y, double_click X Y, drag X1 Y1 X2 Y2
#                 [MODIFIER], type_text TEXT
#   the list      list_at WINDOW (sets list_x list_top; row_y N, boundary_y N,
#                 column_x COLUMN), click_row WINDOW ROW, program_on_clipboard WINDOW ROW,
#                 expect_row WINDOW ROW NAME
#   file choosers choose_file_name CHOOSER NAME FILE-NAME [SHOT]
#   transfers     header_button WINDOW send-all|receive-all|send|receive,
#                 start_transfer NAME WINDOW BUTTON PROMPT-REGEX
#   checks        eventually DESCRIPTION COMMAND…, within SECONDS COMMAND…, fail MESSAGE, shot NAME,
#                 prompt_logged NAME REGEX, wait_prompt NAME REGEX, memory_names NAME,
#                 memory_binaries NAME, file_names FILE, file_binaries FILE,
#                 log_count / has_count / wait_count NAME REGEX [N]
# No pipefail: the checks read a pipeline's last command ("… | grep -q"), and
# a writer cut short by an early reader must not fail them.
set -eu

app=$1
tool=$2
window_tool=$3
artefacts=$4
scenario=$(basename "$0" .sh)

rm -rf "$artefacts"
mkdir -p "$artefacts"
work=$(mktemp -d)
librarians=()

finish() {
    local status=$? name pid
    [ "$status" -ne 0 ] && { shot failure 2>/dev/null || true; }
    for name in "${librarians[@]}"; do
        pid=$(librarian_pid "$name")
        kill "$pid" 2>/dev/null || true
    done
    if [ "$status" -ne 0 ]; then
        for name in "${librarians[@]}"; do
            echo "--- output of librarian $name ($artefacts/$name.log)" >&2
            tail -n 40 "$artefacts/$name.log" >&2 || true
        done
        echo "$scenario failed; screenshots, output and memory in $artefacts" >&2
    fi
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "$scenario: $1" >&2
    exit 1
}

# Runs COMMAND… until it succeeds, for up to $timeout seconds (30 by default).
eventually() {
    local description=$1 deadline
    shift
    deadline=$((SECONDS + ${timeout:-30}))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "not seen in ${timeout:-30} s: $description"
        sleep 0.2
    done
}

# Like eventually, but returns 1 when COMMAND never succeeds in SECONDS.
within() { # SECONDS COMMAND…
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

shot() {
    import -window root "$artefacts/$1.png"
}

# --- menus and rows (of the window in $main)

# A menu bar title clicked, the menu it opens (a window named "menu") waited
# for; prints that window.
open_menu() { # X-OFFSET-OF-THE-TITLE
    local menu attempt
    geometry "$main"
    for attempt in 1 2 3 4; do
        click $((X + $1)) $((Y + 10))
        if menu=$(timeout 4 xdotool search --sync --onlyvisible --name '^menu$' 2>/dev/null | head -n 1) &&
            [ -n "$menu" ]; then
            sleep 0.5 # painted
            echo "$menu"
            return 0
        fi
    done
    return 1
}
close_menu() { # X-OFFSET-OF-THE-TITLE
    geometry "$main"
    click $((X + $1)) $((Y + 10))
    timeout=10 eventually "the menu closes" bash -c "! xdotool search --onlyvisible --name '^menu$'"
}

# Renames a row by a double-click on its name, as a user does.
rename_row() { # WINDOW ROW NAME
    list_at "$1"
    double_click "$(column_x name)" "$(row_y "$2")"
    press "$1" ctrl+a
    type_text "$3"
    press "$1" Return
    sleep 0.3
    expect_row "$1" "$2" "$3"
}

# --- users and librarians

user_home() { echo "$work/$1"; }
# The folder the file browser (and Find Programs) starts in: the home.
browser_home() { user_home "$1"; }
runtime_of() { echo "$work/runtime-$1"; }
settings_of() { echo "$work/$1/.config/VAKRA/VAKRA Pellix T9 Librarian"; }

user() {
    local home="$work/$1"
    [ -d "$home" ] && return 0
    mkdir -p "$home/.config"
    # The runtime folder (where a second launch finds the first) lies outside
    # the home, which the file browser shows.
    mkdir -m 700 "$work/runtime-$1"
}

preferences() { # NAME XML-ELEMENTS
    user "$1"
    mkdir -p "$(settings_of "$1")"
    printf '<PreferencesData>%s</PreferencesData>\n' "$2" >"$(settings_of "$1")/PreferencesData.xml"
}

librarian_pid() {
    local variable="pid_$1"
    echo "${!variable:-}"
}

# Starts the librarian as user NAME with the virtual instrument and the
# arguments given. Its instrument's memory is in $artefacts/NAME-memory.json,
# its output (questions asked included) in $artefacts/NAME.log. Faults for the
# instrument: $faults when set.
start() {
    local name=$1
    shift
    user "$name"
    local home="$work/$name"
    (cd "$home" && HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$work/runtime-$name \
        PELLIX_VIRTUAL_INSTRUMENT_MEMORY="$artefacts/$name-memory.json" \
        PELLIX_VIRTUAL_INSTRUMENT_FAULTS="${faults:-}" PELLIX_LOG_PROMPTS=1 \
        exec "$app" --virtual-instrument "$@" >>"$artefacts/$name.log" 2>&1) &
    printf -v "pid_$name" '%s' "$!"
    [[ " ${librarians[*]} " == *" $name "* ]] || librarians+=("$name")
}

running() { kill -0 "$(librarian_pid "$1")" 2>/dev/null; }

# A later launch of the librarian by user NAME, in the current folder, with
# the arguments given, waited for (20 s at most); its status is the result.
launch_again() { # NAME ARGS…
    local name=$1
    shift
    HOME=$(user_home "$name") XDG_CONFIG_HOME=$(user_home "$name")/.config \
        XDG_DATA_HOME=$(user_home "$name")/.local/share XDG_RUNTIME_DIR=$(runtime_of "$name") \
        PELLIX_LOG_PROMPTS=1 timeout 20 "$app" "$@"
}

# Waits until the librarian NAME has ended; fails unless its status is 0.
wait_for_exit() {
    local pid status=0
    pid=$(librarian_pid "$1")
    timeout=${timeout:-30} eventually "librarian $1 ends" bash -c "! kill -0 $pid"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "librarian $1 exited with status $status"
}

# Ctrl+Q on the main window, pressed again while the focus is on its way.
quit() {
    local window attempt
    window=$(main_window "$1") || true
    for attempt in $(seq 1 150); do
        running "$1" || break
        if [ $((attempt % 25)) -eq 1 ]; then
            xdotool windowfocus --sync "$window" 2>/dev/null || true
            xdotool key --clearmodifiers ctrl+q 2>/dev/null || true
        fi
        sleep 0.1
    done
}

# --- windows (xdotool's search matches any one of its conditions unless told --all)

# Visible windows of librarian NAME whose title matches REGEX, searched again
# until one shows or $timeout seconds (30) have passed: a search also fails
# when a window it looks at goes away meanwhile (the start-up opens and
# closes some). Prints the first id; fails when there is none.
find_window() { # NAME REGEX
    local found deadline=$((SECONDS + ${timeout:-30}))
    while :; do
        found=$(xdotool search --all --onlyvisible --pid "$(librarian_pid "$1")" --name "$2" 2>/dev/null | sed -n 1p)
        [ -n "$found" ] && echo "$found" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

main_window() { find_window "$1" '^Pellix T9 Librarian'; }

# The preset window: the visible top-level window of the process titled
# "Presets" (or プリセット), at least 200 pixels wide, still there a moment later.
preset_window() {
    local window deadline=$((SECONDS + ${preset_window_timeout:-30}))
    while [ "$SECONDS" -lt "$deadline" ]; do
        for window in $(xdotool search --onlyvisible --pid "$(librarian_pid "$1")" 2>/dev/null); do
            is_preset_window "$1" "$window" && sleep "${preset_window_settle:-0.5}" && is_preset_window "$1" "$window" &&
                echo "$window" && return 0
        done
        sleep 0.2
    done
    return 1
}
# The preset window's title in either language.
is_preset_window_title() { [ "$1" = Presets ] || [ "$1" = プリセット ]; }
is_preset_window() { # NAME WINDOW
    local width
    is_preset_window_title "$(xdotool getwindowname "$2" 2>/dev/null)" || return 1
    width=$(xdotool getwindowgeometry --shell "$2" 2>/dev/null | sed -n 's/^WIDTH=//p')
    [ "${width:-0}" -ge 200 ] &&
        xdotool search --onlyvisible --pid "$(librarian_pid "$1")" 2>/dev/null | grep -qx "$2"
}

# A dialog of librarian NAME by its title.
dialog() { find_window "$1" "$2"; }

no_dialog() { ! xdotool search --all --onlyvisible --pid "$(librarian_pid "$1")" --name "$2" >/dev/null 2>&1; }

title_matches() { [[ $(xdotool getwindowname "$1") =~ $2 ]]; }
wait_title() { eventually "a title matching $2" title_matches "$1" "$2"; }

geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

# Moves a window to X Y (without a window manager the position is ours to set);
# xdotool's wait for a move the window does not make ends after a few seconds.
move_window() { timeout 5 xdotool windowmove --sync "$1" "$2" "$3"; }

# --- input

# Keys to a window; without a window manager the keyboard focus comes late,
# so the focus is asked for first.
press() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
}

click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
double_click() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1; sleep 0.5; }
type_text() { xdotool type --delay 30 "$1"; }

# Drags with the left button in small steps, as a hand does; MODIFIER (ctrl,
# shift) is held throughout when given.
drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 modifier=${5:-} i steps=20
    [ -n "$modifier" ] && xdotool keydown "$modifier"
    xdotool mousemove "$x1" "$y1" mousedown 1
    for i in $(seq 1 $steps); do
        xdotool mousemove $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
        sleep 0.03
    done
    sleep 0.3
    xdotool mouseup 1
    # The framework reads the buttons from every pointer event: a small move
    # after the release ends the drag even where a busy machine let the
    # release itself slip past it.
    xdotool mousemove_relative 1 0 sleep 0.1 mousemove_relative -- -1 0
    [ -n "$modifier" ] && xdotool keyup "$modifier"
    sleep 0.8
}

# --- the program list of a main window

# The layout: a 20-pixel menu bar, the 85-pixel header, then the list (29.9 %
# of the 940-pixel width from the left) with its 28-pixel header and rows of
# $row_height pixels (25 by default).
list_at() {
    geometry "$1"
    list_x=$((X + 281))
    list_top=$((Y + 20 + 85 + 28))
}
row_y() { echo $((list_top + ${row_height:-25} * $1 + ${row_height:-25} / 2)); }
boundary_y() { echo $((list_top + ${row_height:-25} * $1)); }
# Columns: slot 48, name 160, VCO 1, VCO 2, scale (not editable), repeat 70
# each, then the author.
column_x() {
    case $1 in
    slot) echo $((list_x + 20)) ;;
    name) echo $((list_x + 80)) ;; # inside NAME also where SLOT is wider (スロット)
    author) echo $((list_x + 48 + 160 + 4 * 70 + 45)) ;;
    scale) echo $((list_x + 48 + 160 + 70 + 70 + 30)) ;;
    *) fail "no column $1" ;;
    esac
}

click_row() { # WINDOW ROW, in a column that cannot be edited
    list_at "$1"
    xdotool mousemove "$(column_x scale)" "$(row_y "$2")" click 1
    sleep 0.3
}

# The program of a row as Ctrl+C puts it on the clipboard (printable runs, one
# a line). The clipboard is emptied first: what an earlier copy (or another
# librarian) left there cannot pass for the row.
program_on_clipboard() {
    xclip -selection clipboard -i </dev/null >/dev/null 2>&1
    click_row "$1" "$2"
    press "$1" ctrl+c
    sleep 0.4
    xclip -selection clipboard -t x30417_ProgramData -o 2>/dev/null | tr -c '[:print:]' '\n'
}
row_holds() { program_on_clipboard "$1" "$2" | grep -qx "$3"; }
expect_row() { # WINDOW ROW NAME
    timeout=${timeout:-15} eventually "row $2 holds \"$3\"" row_holds "$@"
}

# --- file choosers

# Types a file name into a file chooser of librarian NAME that saves, and
# confirms it: the file goes to the user's home, where the chooser starts.
# The name typed replaces the one the chooser suggests.
# SHOT, when given, photographs the chooser with the name typed.
choose_file_name() { # CHOOSER NAME FILE-NAME [SHOT]
    # The file name box lies under the browser, above the buttons.
    geometry "$1"
    click $((X + WIDTH / 2 + 24)) $((Y + HEIGHT - 63))
    xdotool key --clearmodifiers ctrl+a
    type_text "$3"
    [ -z "${4:-}" ] || shot "$4"
    press "$1" Return
}

# --- transfers

# The header's transfer buttons, from the right edge of the main window.
header_button() { # WINDOW send-all|receive-all|send|receive
    geometry "$1"
    case $2 in
    send-all) click $((X + WIDTH - 219 + 47)) $((Y + 20 + 16 + 14)) ;;
    receive-all) click $((X + WIDTH - 107 + 47)) $((Y + 20 + 16 + 14)) ;;
    send) click $((X + WIDTH - 219 + 47)) $((Y + 20 + 48 + 14)) ;;
    receive) click $((X + WIDTH - 107 + 47)) $((Y + 20 + 48 + 14)) ;;
    esac
}

# How often the log has a line matching REGEX; waiting until it has N of them.
log_count() { grep -cE "$2" "$artefacts/$1.log" || true; }
has_count() { [ "$(log_count "$1" "$2")" -ge "$3" ]; }
wait_count() { eventually "$3 lines /$2/ from librarian $1" has_count "$@"; }

# Clicks a header button until librarian NAME asks the question PROMPT once
# more (a click on a window that has just come up may go nowhere; one during a
# dialog is not taken).
start_transfer() { # NAME WINDOW BUTTON PROMPT
    local before attempt
    before=$(log_count "$1" "$4")
    for attempt in 1 2 3 4 5; do
        header_button "$2" "$3"
        within 5 has_count "$1" "$4" $((before + 1)) && return 0
    done
    fail "$3 started nothing"
}

# --- what the librarian said and what the instrument holds

prompt_logged() { grep -qE "$2" "$artefacts/$1.log"; }
wait_prompt() { eventually "the question /$2/ of librarian $1" prompt_logged "$1" "$2"; }

# The 14 names in the instrument's memory, one a line.
memory_names() {
    python3 -c 'import json, sys; [print(p["name"]) for p in json.load(open(sys.argv[1]))["programs"]]' \
        "$artefacts/$1-memory.json"
}
# The programs' binaries in the instrument's memory, one a line.
memory_binaries() {
    python3 -c 'import json, sys; [print(p["binary"]) for p in json.load(open(sys.argv[1]))["programs"]]' \
        "$artefacts/$1-memory.json"
}
# The names and binaries of a file's programs, as pellix-t9-tool reads them.
file_names() {
    "$tool" list "$1" --json | python3 -c 'import json, sys; [print(p["name"]) for p in json.load(sys.stdin)["programs"]]'
}
file_binaries() {
    "$tool" list "$1" --json | python3 -c 'import json, sys; [print(p["binary"]) for p in json.load(sys.stdin)["programs"]]'
}

# The same scenarios drive the librarian on another system (the Windows build
# under Wine): that system's file replaces the helpers that differ there.
if [ -n "${PELLIX_SCENARIO_SYSTEM:-}" ]; then
    source "$PELLIX_SCENARIO_SYSTEM"
fi

"$window_tool" prepare
