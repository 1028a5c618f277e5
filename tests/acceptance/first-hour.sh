#!/usr/bin/env bash
# What a new user meets in the first hour, by mouse: the preset window beside
# the main window, closed and brought back from the Option menu; the bar of a
# slow receive moving; Send/Recv. > Search for Pellix T9; a preset file
# imported from the File menu, after which the preset window shows it; and the
# same start in Japanese. Each step is photographed.
source "$(dirname "$0")/scenario.sh"

user hour
home=$(user_home hour)
cp "$(dirname "$0")/../data/foreign-stored.plxlib" "$home/Live.plxlib"
"$tool" convert "$home/Live.plxlib" "$home/Live Set.plxpreset" --data-id HOUR-SET-1 --name "Live Set" --programs 14

# A slow instrument: the start-up receive takes a few seconds, and its bar moves.
faults=delay=200 start hour
main=$(main_window hour) || fail "no main window"
# The bar mid-way first: finding the preset window may take seconds (under
# Wine it must stay put for two).
wait_prompt hour '^prompt: Receive Library Data: progress$'
sleep 1.5
shot receiving
presets=$(preset_window hour) || fail "no preset window"
beside() { # the preset window $presets beside the main window, not over it
    geometry "$main"
    local left=$X right=$((X + WIDTH)) top=$Y
    geometry "$presets"
    { [ "$X" -ge "$right" ] || [ $((X + WIDTH)) -le "$left" ]; } && [ "$Y" -eq "$top" ]
}
beside || fail "the preset window is not beside the main window"
wait_prompt hour '^answer: Receive Library Data: 0 '
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'
shot started

# An item counted from the bottom of a menu: 13 pixels for the last one, 45
# for the one above a separator (a row is 22 pixels, a separator 10).
menu_item() { # TITLE-OFFSET PIXELS-FROM-BOTTOM SHOT
    local menu
    menu=$(open_menu "$1") || fail "the menu at $1 did not open"
    geometry "$menu"
    shot "$3"
    click $((X + 80)) $((Y + HEIGHT - $2))
}
no_preset_window() { ! preset_window_timeout=1 preset_window hour >/dev/null; }

# Option > Show Preset Window (the last item) closes it, and opens it again beside.
menu_item 190 13 option-menu
timeout=10 eventually "the preset window closes" no_preset_window
menu_item 190 13 option-menu-again
presets=$(preset_window hour) || fail "Show Preset Window did not bring the preset window back"
beside || fail "the preset window came back over the main window"
shot preset-window-back

# Send/Recv. > Search for Pellix T9 (the last item) finds it again.
menu_item 110 13 send-recv-menu
sleep 3 # the search's end shows in the line under the file browser
shot searched

# File > Import Preset File... (above the separator before Quit).
menu_item 20 45 file-menu
chooser=$(dialog hour '^Import Preset File$') || fail "Import Preset File... opened no chooser"
choose_file_name "$chooser" hour "Live Set.plxpreset" import-chooser
installed="$(settings_of hour)/Preset Data/HOUR-SET-1.iplxpreset"
eventually "the preset installed" test -s "$installed"
presets=$(preset_window hour) || fail "no preset window after the import"
sleep 1
shot imported

# The same start in Japanese.
export LANGUAGE=ja
start hourja
main=$(main_window hourja) || fail "no Japanese main window"
presets=$(preset_window hourja) || fail "no Japanese preset window"
beside || fail "the Japanese preset window is not beside the main window"
wait_title "$main" '\*$'
shot started-ja
echo "first hour: the preset window beside and back from the menu, a slow receive, a search, a preset imported from the menu"
