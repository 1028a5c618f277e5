#!/usr/bin/env bash
# The library beside the instrument: the start-up receive leaves a backup, two
# rows renamed by hand show as the two differing slots of Compare with
# Instrument, Take from Instrument brings the instrument's programs back as
# one undo step, and Send Changed writes exactly those two slots after the
# write warning. The dialog is photographed in English and in Japanese.
source "$(dirname "$0")/scenario.sh"

backups_of() { echo "$(user_home "$1")/.local/share/VAKRA/VAKRA Pellix T9 Librarian/Backups"; }
backup_count() { find "$(backups_of "$1")" -name '*.plxlib' 2>/dev/null | wc -l; }
has_backups() { [ "$(backup_count "$1")" -eq "$2" ]; }
memory_name() { memory_names "$1" | sed -n "$2p"; } # NAME SLOT (1 to 14)

# Compare with Instrument from the Send/Recv. menu (its seventh item, after
# the four transfers); waits for the dialog and prints it.
# The menu is chosen again when a busy machine closed it before the keys came.
compare() { # NAME MENU-TITLE-OFFSET DIALOG-TITLE
    local menu attempt before
    before=$(log_count "$1" "^prompt: $3: 2 differ$")
    for attempt in 1 2 3; do
        menu=$(open_menu "$2") || fail "the Send/Recv. menu did not open"
        xdotool key --window "$menu" Down Down Down Down Down Return 2>/dev/null || true
        within 15 has_count "$1" "^prompt: $3: 2 differ$" $((before + 1)) && break
    done
    wait_count "$1" "^prompt: $3: 2 differ$" $((before + 1))
    dialog "$1" "^$3\$" || fail "no comparison window"
}

# The dialog's buttons, right-aligned under the table: Take from Instrument,
# Send Changed, Close (content 752 × 404 at the bottom of the window).
click_button() { # WINDOW take|send|close
    geometry "$1"
    local content_x=$((X + (WIDTH - 752) / 2)) content_y=$((Y + HEIGHT - 405)) x
    case $2 in
    take) x=432 ;;
    send) x=588 ;;
    close) x=700 ;;
    esac
    click $((content_x + x)) $((content_y + 376))
}

# --- English
preferences en '<ShowPresetWindow Value="0"/>'
start en
main=$(main_window en) || fail "no main window"
wait_title "$main" '^Pellix T9 Librarian - Untitled\*$'
expect_row "$main" 2 'Virtual A3'
timeout=15 eventually "a backup of the start-up receive" has_backups en 1

rename_row "$main" 2 'Changed A3'
rename_row "$main" 9 'Changed B3'
window=$(compare en 110 'Compare with Instrument')
shot compare-en

click_button "$window" take
wait_prompt en '^answer: Compare with Instrument: 2$'
expect_row "$main" 2 'Virtual A3'
expect_row "$main" 9 'Virtual B3'
has_backups en 1 || fail "the same library was backed up again"
press "$main" ctrl+z
expect_row "$main" 2 'Changed A3'
expect_row "$main" 9 'Changed B3'

window=$(compare en 110 'Compare with Instrument')
click_button "$window" send
wait_prompt en '^answer: Compare with Instrument: 1$'
wait_prompt en '^prompt: Warning: write warning$'
warning=$(dialog en '^Warning$') || fail "no write warning window"
geometry "$warning"
click $((X + (WIDTH - 455) / 2 + 324)) $((Y + HEIGHT - 111 + 84)) # OK
wait_prompt en '^answer: Warning: 1$'
a3_written() { [ "$(memory_name en 3)" = 'Changed A3' ]; }
timeout=15 eventually "A3 written to the instrument" a3_written
[ "$(memory_name en 10)" = 'Changed B3' ] || fail "B3 was not written: $(memory_name en 10)"
[ "$(memory_name en 1)" = 'Virtual A1' ] || fail "A1 changed in the instrument"

# --- Japanese
export LANGUAGE=ja
preferences ja '<ShowPresetWindow Value="0"/>'
start ja
main=$(main_window ja) || fail "no Japanese main window"
wait_title "$main" '\*$'
expect_row "$main" 2 'Virtual A3'
rename_row "$main" 2 'Changed A3'
rename_row "$main" 9 'Changed B3'
window=$(compare ja 155 '本体との比較')
shot compare-ja
click_button "$window" close
wait_prompt ja '^answer: 本体との比較: 0$'
echo "compare and backups: two differing slots shown, taken back and undone, sent alone; a backup at start-up"
