#!/usr/bin/env bash
# A first start on a fresh home: the factory presets are installed, the preset
# window opens, and the library comes from the instrument without a click, so
# the list shows the instrument's names and the title marks the change.
source "$(dirname "$0")/scenario.sh"

start first
main=$(main_window first) || fail "no main window"
presets=$(preset_window first) || fail "no preset window"
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'

preset_folder="$(settings_of first)/Preset Data"
[ -f "$preset_folder/PLXT9-FACTORY-01.iplxpreset" ] || fail "the factory presets were not installed"
[ -f "$preset_folder/PresetFileInformation.xml" ] || fail "no preset information was written"

# The preset window opens beside the main window, not under it.
geometry "$main"
main_left=$X main_right=$((X + WIDTH)) main_top=$Y
geometry "$presets"
[ "$X" -ge "$main_right" ] || [ $((X + WIDTH)) -le "$main_left" ] ||
    fail "the preset window ($X,$Y ${WIDTH}x$HEIGHT) is under the main window (from $main_left to $main_right)"
[ "$Y" -eq "$main_top" ] || fail "the preset window's top is $Y, the main window's $main_top"
shot first-start

expect_row "$main" 0 'Virtual A1'
expect_row "$main" 13 'Virtual B7'
memory_names first | head -n 1 | grep -qx 'Virtual A1' || fail "the instrument's memory does not start with Virtual A1"
echo "first start: presets installed, preset window open, library received"
