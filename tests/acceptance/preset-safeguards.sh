#!/usr/bin/env bash
# Installed presets are not lost without a word. An installed preset whose
# file cannot be read is named by its DataID once the start-up has run, and
# the presets behind it still load. "uninstall all presets and quit" asks
# first: Cancel keeps every preset and the librarian running, OK deletes them
# and quits. The question is photographed in English and in Japanese.
source "$(dirname "$0")/scenario.sh"

preset_folder() { echo "$(settings_of "$1")/Preset Data"; }
index_of() { echo "$(preset_folder "$1")/PresetFileInformation.xml"; }

# The Option menu's item above its last separator (its fourth title: 190
# pixels in English, 235 in Japanese from the window's left edge; below it
# come a separator of 10 pixels and Show Preset Window, 22); waits for the question.
uninstall() { # NAME MENU-TITLE-OFFSET QUESTION-TITLE
    local menu
    menu=$(open_menu "$2") || fail "the Option menu did not open"
    geometry "$menu"
    click $((X + 80)) $((Y + HEIGHT - 13 - 32))
    dialog "$1" "^$3\$" || fail "no question titled $3"
}
# The buttons of an alert, at the bottom right of its window: OK (or the only
# button of a message) and Cancel, right of it.
alert_button() { # WINDOW ok|cancel|only
    geometry "$1"
    local right=$((X + (WIDTH - 420) / 2 + 400))
    case $2 in
    ok) click $((right - 148)) $((Y + HEIGHT - 28)) ;;
    cancel | only) click $((right - 44)) $((Y + HEIGHT - 28)) ;;
    esac
}
# Presses an alert's button until librarian NAME logs the answer REGEX (a click
# on a window that has only just come up may go nowhere on a busy machine).
answer_alert() { # NAME WINDOW ok|cancel|only REGEX
    local attempt
    for attempt in 1 2 3 4 5; do
        alert_button "$2" "$3"
        within 5 prompt_logged "$1" "$4" && return 0
    done
    fail "the alert's $3 was not taken: $4"
}

# --- English: the first start installs the factory preset; a broken preset
# is then put in front of it in the index.
preferences en '<AutoReceive Value="0"/><ShowPresetWindow Value="0"/>'
start en
main=$(main_window en) || fail "no main window"
timeout=15 eventually "the factory preset installed" test -f "$(index_of en)"
quit en
wait_for_exit en
echo 'not a preset' >"$(preset_folder en)/BROKEN-SET.iplxpreset"
sed -i 's|<Pellix_PresetInformation>|&<Preset><DataID>BROKEN-SET</DataID><File>BROKEN-SET.iplxpreset</File></Preset>|' \
    "$(index_of en)"
grep -q 'BROKEN-SET' "$(index_of en)" || fail "the index was not changed: $(cat "$(index_of en)")"

preferences en '<AutoReceive Value="0"/><ShowPresetWindow Value="1"/>'
start en
wait_prompt en '^prompt: Error: These installed presets could not be read and are not shown: "BROKEN-SET"$'
alert=$(dialog en '^Error$') || fail "no alert naming the unreadable preset"
presets=$(preset_window en) || fail "no preset window behind the alert"
sleep 0.5
shot unreadable-preset-en
answer_alert en "$alert" only '^answer: Error: 1$'
[ "$(log_count en '^prompt: ')" -eq 1 ] || fail "more than the one alert: $(grep '^prompt: ' "$artefacts/en.log")"
main=$(main_window en) || fail "no main window"
# The preset window, moved into view beside the main window: the factory
# preset behind the broken one is listed.
move_window "$presets" 1010 0
sleep 0.5
shot presets-after-the-alert

# Cancel keeps everything; OK deletes the presets and quits.
window=$(uninstall en 190 'Uninstall All Presets')
wait_prompt en '^prompt: Uninstall All Presets: Every installed preset will be deleted, imported presets included'
sleep 0.5
shot uninstall-question-en
answer_alert en "$window" cancel '^answer: Uninstall All Presets: 0$'
sleep 1
running en || fail "Cancel quit the librarian"
[ -f "$(index_of en)" ] || fail "Cancel deleted the presets"
window=$(uninstall en 190 'Uninstall All Presets')
answer_alert en "$window" ok '^answer: Uninstall All Presets: 1$'
wait_for_exit en
[ ! -e "$(preset_folder en)" ] || fail "OK left the preset folder: $(ls "$(preset_folder en)")"

# --- Japanese: the same question, photographed and cancelled.
export LANGUAGE=ja
preferences ja '<AutoReceive Value="0"/><ShowPresetWindow Value="0"/>'
start ja
main=$(main_window ja) || fail "no Japanese main window"
window=$(uninstall ja 235 'すべてのプリセットをアンインストール')
sleep 0.5
shot uninstall-question-ja
answer_alert ja "$window" cancel '^answer: すべてのプリセットをアンインストール: 0$'
sleep 1
running ja || fail "キャンセル quit the librarian"
[ -f "$(index_of ja)" ] || fail "キャンセル deleted the presets"
quit ja
wait_for_exit ja
echo "preset safeguards: an unreadable preset named after the start-up, the uninstall question cancelled and confirmed"
