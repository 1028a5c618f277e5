# Sourced by tests/acceptance/scenario.sh when PELLIX_SCENARIO_SYSTEM names it:
# the scenarios drive the Windows librarian under Wine on their Xvfb. Each user
# is a Wine prefix of their own, copied from a booted one ($PELLIX_WINE_TEMPLATE),
# so each has their own %APPDATA%, session and hand-over channel; their files
# live in the same Unix home as on Linux, reached through Wine's Z: drive.

# No window manager runs on a scenario's display, and Wine waits two seconds
# for one each time it shows or hides a window it deems managed (every JUCE
# window without a title bar: a closed menu's four shadows then cost eight
# seconds, in which the librarian takes no input). The helper sets WM_STATE
# as a window manager would, and does nothing else.
"$window_tool" keep-wm-state &
wm_state_keeper=$!

wine_prefix_of() { echo "$work/wine-$1"; }
# The file browser shows the user's Windows profile folder.
browser_home() { echo "$(wine_prefix_of "$1")/drive_c/users/$(id -un)"; }
settings_of() { echo "$(wine_prefix_of "$1")/drive_c/users/$(id -un)/AppData/Roaming/VAKRA/VAKRA Pellix T9 Librarian"; }
backups_of() { echo "$(wine_prefix_of "$1")/drive_c/users/$(id -un)/AppData/Local/VAKRA/VAKRA Pellix T9 Librarian/Backups"; }

# A Unix path as Windows programs under Wine see it.
windows_path() {
    local path=$1
    path=${path//\//\\}
    echo "Z:$path"
}

user() {
    local home="$work/$1"
    [ -d "$home" ] && return 0
    mkdir -p "$home"
    cp -a "$PELLIX_WINE_TEMPLATE" "$(wine_prefix_of "$1")"
    # Windows on the X display. Without a window manager nobody offers Wine's
    # windows the focus, so Wine is told to take the X focus itself: a key
    # pressed for another user's window then reaches it, as after a click.
    printf '%s\r\n' 'REGEDIT4' '' '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Graphics"="x11"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"UseTakeFocus"="N"' >"$work/$1-display.reg"
    WINEPREFIX=$(wine_prefix_of "$1") wine regedit /S "$(windows_path "$work/$1-display.reg")" >/dev/null 2>&1
}

# As on Linux; absolute Unix paths among the arguments are given as Windows
# paths, and LANGUAGE=ja becomes the Japanese locale (from $PELLIX_WINE_LOCALES,
# see wine_japanese_locale) that Wine takes its display language from.
start() {
    local name=$1 argument locale=${LC_ALL:-}
    shift
    user "$name"
    local arguments=()
    for argument in "$@"; do
        [[ $argument == /* ]] && argument=$(windows_path "$argument")
        arguments+=("$argument")
    done
    local locales=()
    [[ ${LANGUAGE:-} == ja* ]] && locale=ja_JP.UTF-8 && locales=(LOCPATH="${PELLIX_WINE_LOCALES:-}")
    (cd "$work/$name" && exec env WINEPREFIX="$(wine_prefix_of "$name")" "${locales[@]}" \
        LC_ALL="$locale" PELLIX_VIRTUAL_INSTRUMENT_MEMORY="$(windows_path "$artefacts/$name-memory.json")" \
        PELLIX_VIRTUAL_INSTRUMENT_FAULTS="${faults:-}" PELLIX_LOG_PROMPTS=1 \
        wine "$app" --virtual-instrument "${arguments[@]}" >>"$artefacts/$name.log" 2>&1) &
    printf -v "pid_$name" '%s' "$!"
    [[ " ${librarians[*]} " == *" $name "* ]] || librarians+=("$name")
}


# Each user's Wine ends with the scenario, after the failure's screenshot and
# before its folder goes.
eval "linux_finish() $(declare -f finish | tail -n +2)"
finish() {
    local status=$? name
    [ "$status" -ne 0 ] && { shot failure 2>/dev/null || true; }
    disown -a # ended here on purpose: no word from the shell about each
    for name in "${librarians[@]}"; do
        WINEPREFIX=$(wine_prefix_of "$name") wineserver -k 2>/dev/null || true
    done
    kill "$wm_state_keeper" 2>/dev/null || true
    (exit "$status")
    linux_finish
}

# Wine shows a nameless window of the librarian's for a moment while the
# start-up's receive runs; the preset window is the tall, narrow one.
is_preset_window() { # NAME WINDOW
    local WIDTH HEIGHT
    is_preset_window_title "$(xdotool getwindowname "$2" 2>/dev/null)" || return 1
    eval "$(xdotool getwindowgeometry --shell "$2" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
    [ "${WIDTH:-0}" -ge 200 ] && [ "${WIDTH:-0}" -le 400 ] && [ "${HEIGHT:-0}" -ge 300 ] &&
        xdotool search --onlyvisible --pid "$(librarian_pid "$1")" 2>/dev/null | grep -qx "$2"
}

# Under Wine the preset window's X window may be made anew once while the
# start-up goes on: the one that is still there two seconds later.
preset_window_settle=2
preset_window_timeout=40

# Wine hands its clipboard to X clients unreliably right after it took the
# selection over from one (a request then finds the selection window changed
# and is refused), so the checks read the Windows clipboard of the window's
# own user with a small Windows tool instead of xclip.
user_of_window() { # WINDOW
    local pid name
    pid=$(xdotool getwindowpid "$1" 2>/dev/null) || return 1
    for name in "${librarians[@]}"; do
        [ "$(librarian_pid "$name")" = "$pid" ] && echo "$name" && return 0
    done
    return 1
}
windows_clipboard() { # NAME ARGUMENTS…
    local name=$1
    shift
    WINEPREFIX=$(wine_prefix_of "$name") wine "$PELLIX_WINDOWS_CLIPBOARD_TOOL" "$@" 2>/dev/null
}
# Wine mirrors each change of its clipboard into the X selection; a change
# made while it still mirrors the one before can be undone by it (it then takes
# the selection's new, empty content back), so each change here has a second
# to settle before the next.
program_on_clipboard() {
    local name
    name=$(user_of_window "$1") || return 1
    windows_clipboard "$name" clear
    sleep 1
    click_row "$1" "$2"
    press "$1" ctrl+c
    sleep 1
    windows_clipboard "$name" get x30417_ProgramData | tr -c '[:print:]' '\n'
}

# Wine takes an instant click as a press that lasts until the next move: the
# move to the next row then drags the row. A click here holds the button for
# a moment, as a hand does (BUILD-NOTES: the same for the framework's menus).
click() {
    xdotool mousemove "$1" "$2" mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.3
}
click_row() { # WINDOW ROW, in a column that cannot be edited
    list_at "$1"
    click "$(column_x scale)" "$(row_y "$2")"
}
double_click() {
    xdotool mousemove "$1" "$2" mousedown 1 sleep 0.05 mouseup 1 sleep 0.08 mousedown 1 sleep 0.05 mouseup 1
    sleep 0.5
}

# The librarian's file choosers on Windows are the system's own: the name box
# has the keyboard focus when the chooser opens, and a whole path typed there
# says where the file goes.
choose_file_name() { # CHOOSER NAME FILE-NAME [SHOT]
    sleep 1 # the chooser fills its folder view first
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    # The box offers a name ("Untitled" or the library's); Wine does not
    # select it as the system's dialog does, so the typed path replaces it.
    xdotool key --clearmodifiers ctrl+a
    type_text "$(windows_path "$(user_home "$2")/$3")"
    [ -z "${4:-}" ] || shot "$4"
    xdotool key --clearmodifiers Return
}

launch_again() { # NAME ARGS…
    local name=$1
    shift
    WINEPREFIX=$(wine_prefix_of "$name") LC_ALL=C.UTF-8 PELLIX_LOG_PROMPTS=1 timeout 20 wine "$app" "$@"
}

# Under Wine an open menu takes a click outside it as the one that closes it
# only once the pointer has been over the menu, as a hand's has on its way to
# the click; and a press on the menu's title may close it and open it again.
# The click that closes it goes to an empty part of the main window, below
# the list's last row. It is tried for a while: before the display kept
# WM_STATE (above), Wine took such a click only seconds later (seen: still
# open after three clicks, closed some 9 s after the first).
close_menu() { # X-OFFSET-OF-THE-TITLE (unused here)
    local attempt menu
    for attempt in 1 2 3 4 5 6; do
        menu=$(xdotool search --onlyvisible --name '^menu$' 2>/dev/null | head -n 1) || true
        [ -n "$menu" ] || return 0
        xdotool mousemove --window "$menu" 30 20 2>/dev/null || true
        sleep 0.5
        geometry "$main"
        click $((X + WIDTH - 20)) $((Y + HEIGHT - 10))
        within 3 bash -c "! xdotool search --onlyvisible --name '^menu$'" && return 0
    done
    fail "the menu did not close"
}
