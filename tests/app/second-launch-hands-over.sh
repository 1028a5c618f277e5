#!/usr/bin/env bash
# A second launch of the librarian by the same user hands its command line to
# the running one and exits with status 0 at once; the first opens the file
# (named relative to the second launch's working directory). A launch with
# another runtime folder (as another login would have) runs on its own.
set -euo pipefail

app=$1
tool=$2
home=$(mktemp -d)
mkdir -m 700 "$home/runtime" "$home/other-runtime"
log=$home/first.log
trap 'kill "${first:-}" "${other:-}" 2>/dev/null || true; rm -rf "$home"' EXIT

fail() {
    echo "$1" >&2
    cat "$log" >&2
    exit 1
}

launch() { # runtime folder, arguments...
    local runtime=$1
    shift
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$runtime "$app" "$@"
}

settings="$home/.config/VAKRA/VAKRA Pellix T9 Librarian"
mkdir -p "$settings"
printf '<PreferencesData><AutoReceive Value="0"/><ShowPresetWindow Value="0"/></PreferencesData>\n' >"$settings/PreferencesData.xml"

mkdir "$home/sets"
"$tool" receive "$home/sets/live set.plxlib" --virtual-instrument 2>/dev/null || fail "the tool made no library"

launch "$home/runtime" --virtual-instrument >"$log" 2>&1 &
first=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Pellix T9 Librarian - Untitled$' >/dev/null ||
    fail "no main window appeared"

# The second launch: relative name, its own working directory.
start=$(date +%s%N)
(cd "$home/sets" && HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/runtime \
    timeout 20 "$app" "live set.plxlib" >"$home/second.log" 2>&1) && status=0 || status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$status" = 0 ] || fail "the second launch ended with status $status"
echo "second launch ended after $elapsed_ms ms"
timeout 10 xdotool search --sync --onlyvisible --name '^Pellix T9 Librarian - live set\.plxlib$' >/dev/null ||
    fail "the first librarian did not open the handed-over file"
kill -0 "$first" || fail "the first librarian is gone"

# Another login's librarian (its own runtime folder) is a first instance of its own.
launch "$home/other-runtime" --virtual-instrument >"$home/other.log" 2>&1 &
other=$!
sleep 3
kill -0 "$other" 2>/dev/null || fail "a librarian with its own runtime folder did not stay"
