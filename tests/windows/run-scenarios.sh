#!/usr/bin/env bash
# Runs acceptance scenarios against the Windows librarian under Wine, each on
# its own Xvfb, with the Linux build's helpers (the window tool, and the tool
# that reads files for the checks). Screenshots, output and the instrument's
# memory stay in build-windows/acceptance/<scenario>.
#
#   tests/windows/run-scenarios.sh [SCENARIO…]     (default: the Windows set)
set -euo pipefail
cd "$(dirname "$0")/../.."

scenarios=("$@")
[ ${#scenarios[@]} -gt 0 ] || scenarios=(first-start rename-and-undo send-and-receive save-quit-reopen clipboard-between-librarians japanese first-hour find-programs)

export PELLIX_WINDOWS_BUILD=build-windows
source scripts/windows/wine-environment.sh
# One booted prefix; every user of every scenario starts from a copy of it.
export PELLIX_WINE_TEMPLATE
PELLIX_WINE_TEMPLATE=$(realpath -m build-windows/wine-template)
WINEPREFIX=$PELLIX_WINE_TEMPLATE wine_prepare_prefix
export PELLIX_WINE_LOCALES
PELLIX_WINE_LOCALES=$(wine_japanese_locale) || exit 1
export PELLIX_WINDOWS_CLIPBOARD_TOOL
PELLIX_WINDOWS_CLIPBOARD_TOOL=$(realpath build-windows/tests/windows-clipboard-tool.exe)
export PELLIX_SCENARIO_SYSTEM
PELLIX_SCENARIO_SYSTEM=$(realpath tests/windows/wine-scenario.sh)

run_scenario() { # SCENARIO
    tests/support/with-xvfb.sh "tests/acceptance/$1.sh" "$(realpath build-windows/src/pellix-t9-librarian.exe)" \
        "$(realpath build/src/pellix-t9-tool)" "$(realpath build/tests/x11-window-tool)" \
        "$(realpath -m "build-windows/acceptance/$1")"
}

# Wine on Xvfb now and then loses a click of a menu (about one run in seven of
# the Japanese scenario): a scenario that fails is run once more, and says so.
failed=()
for scenario in "${scenarios[@]}"; do
    started=$SECONDS
    if run_scenario "$scenario"; then
        echo "Windows scenario $scenario passed ($((SECONDS - started)) s)"
    elif echo "Windows scenario $scenario failed once ($((SECONDS - started)) s); running it again" &&
        started=$SECONDS && run_scenario "$scenario"; then
        echo "Windows scenario $scenario passed the second time ($((SECONDS - started)) s)"
    else
        echo "Windows scenario $scenario FAILED ($((SECONDS - started)) s)"
        failed+=("$scenario")
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "failed under Wine: ${failed[*]}"; exit 1; }
