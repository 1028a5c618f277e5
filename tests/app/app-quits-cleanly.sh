#!/usr/bin/env bash
# Starts the librarian on the current display, waits for its main window,
# closes it as a window manager's close button does, and expects the
# application to quit by itself with exit status 0.
set -euo pipefail

app=$1
window_tool=$2
log=$(mktemp)
home=$(mktemp -d)
# A private runtime folder: a librarian hands its files to one of the same
# user already running with the same folder, and tests run side by side.
mkdir -m 700 "$home/runtime"
trap 'rm -rf "$log" "$home"' EXIT

"$window_tool" prepare
# No receive at start-up: it would leave unsaved changes (or, without an
# instrument, a question), and these checks are about closing and the menus.
settings="$home/.config/VAKRA/VAKRA Pellix T9 Librarian"
mkdir -p "$settings"
printf '<PreferencesData><AutoReceive Value="0"/></PreferencesData>\n' >"$settings/PreferencesData.xml"
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/runtime "$app" >"$log" 2>&1 &
app_pid=$!

if ! window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pellix T9 Librarian'); then
    echo "no main window appeared" >&2
    kill "$app_pid" 2>/dev/null || true
    cat "$log" >&2
    exit 1
fi
echo "main window: $window ($(xdotool getwindowname "$window"))"

# A quit is refused while the start-up's device search runs (it ends within
# two seconds): close again, as a user would, until the librarian goes.
for attempt in $(seq 1 100); do
    if [ $((attempt % 20)) -eq 1 ]; then
        "$window_tool" close "$window" 2>/dev/null || true
    fi
    if ! kill -0 "$app_pid" 2>/dev/null; then
        status=0
        wait "$app_pid" || status=$?
        echo "librarian exited with status $status"
        cat "$log"
        [ "$status" -eq 0 ] || exit "$status"

        # The first run left its settings and the factory preset behind.
        folder="$home/.config/VAKRA/VAKRA Pellix T9 Librarian"
        grep -q '<ProgramListHeight Value="25"/>' "$folder/PreferencesData.xml" || {
            echo "no preferences file with the defaults" >&2
            exit 1
        }
        ls "$folder/Preset Data/"*.iplxpreset >/dev/null || {
            echo "the factory preset was not installed" >&2
            exit 1
        }
        exit 0
    fi
    sleep 0.1
done

echo "librarian did not quit within 10 s of closing its window" >&2
kill "$app_pid" 2>/dev/null || true
cat "$log" >&2
exit 1
