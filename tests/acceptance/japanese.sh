#!/usr/bin/env bash
# The librarian in Japanese (LANGUAGE=ja), window by window: the main window
# and its four menus, the preset window, the preferences, the About box, the
# write warning before SEND ALL and the transfer's progress, the MIDI monitor,
# the save file chooser and the question at quit. Each is found by its Japanese
# title (or the question it logs) and photographed for a person to look at.
source "$(dirname "$0")/scenario.sh"

export LANGUAGE=ja

gone() { timeout=15 eventually "the window /$2/ closes" no_dialog "$1" "$2"; }

# Moves a window and checks that it went there (a window that a modal dialog
# blocks may not move at once; xdotool's own wait for the move may then never
# end, so it has a few seconds).
placed() {
    timeout 5 xdotool windowmove --sync "$1" "$2" "$3" 2>/dev/null || true
    geometry "$1"
    [ "$X" -eq "$2" ] && [ "$Y" -eq "$3" ]
}

# Keys pressed on the main window until a window titled REGEX shows; prints it.
shortcut_opens() { # REGEX KEYS
    local window attempt
    for attempt in 1 2 3 4 5 6; do
        press "$main" "$2"
        if window=$(timeout=4 dialog j "$1" 2>/dev/null) && [ -n "$window" ]; then
            sleep 0.7 # laid out and painted
            echo "$window"
            return 0
        fi
    done
    return 1
}

# The framework's dialogs: a 1-pixel border and a 26-pixel title bar above the content.
click_in_dialog() { # WINDOW CONTENT-X CONTENT-Y
    geometry "$1"
    click $((X + 1 + $2)) $((Y + 27 + $3))
}

user j
mkdir -p "$(settings_of j)"
touch "$(settings_of j)/DebugMode.txt" # the Option menu gets the MIDI monitor
faults=paced,delay=250 # transfers at the speed of a cable, each reply late: the progress stays to be seen
start j
main=$(main_window j) || fail "no main window"
presets=$(preset_window j) || fail "no preset window"

# The receive at start-up, under its Japanese title.
timeout=60 wait_prompt j '^prompt: ライブラリデータを受信: progress$'
timeout=60 wait_prompt j '^answer: ライブラリデータを受信: 0 Pellix T9 からすべてのプログラムデータを受信しています'
wait_title "$main" '^Pellix T9 Librarian - 名称未設定\*$'
eventually "the main window moves to the corner" placed "$main" 0 0
eventually "the preset window moves beside it" placed "$presets" 960 0
expect_row "$main" 0 'Virtual A1'
shot main-and-presets

# The four menus: ファイル, 編集, 送受信, オプション.
for menu in file:35 edit:95 send-recv:155 option:235; do
    offset=${menu#*:}
    open_menu "$offset" >/dev/null || fail "the ${menu%:*} menu did not open"
    shot "menu-${menu%:*}"
    close_menu "$offset"
done

# 環境設定 (Ctrl+,), closed with キャンセル (right of OK).
window=$(shortcut_opens '^環境設定$' ctrl+comma) || fail "Ctrl+, opened no 環境設定"
shot preferences
click_in_dialog "$window" $((432 + 47)) $((278 + 12))
gone j '^環境設定$'

# バージョン情報 from the Option menu (its second item); a press on it closes it.
menu=$(open_menu 235) || fail "the option menu did not open for the About item"
geometry "$menu"
click $((X + 80)) $((Y + 44))
about=$(dialog j '^バージョン情報$') || fail "no バージョン情報 window"
sleep 0.7
shot about
geometry "$about"
click $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
gone j '^バージョン情報$'

# The MIDI monitor (with DebugMode.txt the Option menu's item above Show
# Preset Window and its separator), moved below the header so that it watches
# the transfer.
menu=$(open_menu 235) || fail "the option menu did not open for the MIDI monitor"
geometry "$menu"
click $((X + 80)) $((Y + HEIGHT - 13 - 32))
monitor=$(dialog j '^デバッグウィンドウ$') || fail "no MIDI monitor window"
eventually "the MIDI monitor moves" placed "$monitor" 420 500

# SEND ALL: the write warning 警告, then OK (left of キャンセル) and the progress.
geometry "$main"
click $((X + 768)) $((Y + 20 + 30))
warning=$(dialog j '^警告$') || fail "SEND ALL showed no 警告"
wait_prompt j '^prompt: 警告: write warning$'
sleep 0.5
shot write-warning
click_in_dialog "$warning" $((288 + 36)) $((72 + 12))
dialog j '^ライブラリデータを送信$' >/dev/null || fail "no progress window ライブラリデータを送信"
wait_prompt j '^prompt: ライブラリデータを送信: progress$'
sleep 0.5
shot progress
timeout=90 wait_prompt j '^answer: ライブラリデータを送信: 0 '
gone j '^ライブラリデータを送信$'
sleep 0.5 # the monitor refreshes ten times a second
shot midi-monitor

# The save file chooser (Ctrl+S on an untitled library), closed by Escape.
chooser=$(shortcut_opens '^ライブラリファイルを保存$' ctrl+s) || fail "Ctrl+S opened no ライブラリファイルを保存"
wait_prompt j '^prompt: ライブラリファイルを保存: '
shot save-file-chooser
for _ in 1 2 3 4 5; do
    press "$chooser" Escape
    no_dialog j '^ライブラリファイルを保存$' && break
    sleep 1
done
gone j '^ライブラリファイルを保存$'

# Quitting asks 確認 about the received library: いいえ (the middle button).
confirm=$(shortcut_opens '^確認$' ctrl+q) || fail "no 確認 at quit"
wait_prompt j '^prompt: 確認: 変更内容を保存しますか？$'
shot quit-question
geometry "$confirm"
click $((X + 1 + 164)) $((Y + HEIGHT - 29))
wait_for_exit j
# A command the user cancels (the chooser closed) is still a command carried out.
if prompt_logged j 'JUCE Assertion failure'; then
    fail "the librarian failed an assertion: $(grep 'JUCE Assertion failure' "$artefacts/j.log" | head -n 3)"
fi
echo "japanese: every window shown under its Japanese title"
