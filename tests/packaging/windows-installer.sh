#!/usr/bin/env bash
# The Windows installer as a user meets it, under Wine on this scenario's
# Xvfb, in a fresh Wine prefix whose home is a throwaway folder (Wine's menu
# builder is off: nothing reaches this machine's desktop files):
# - installed silently (/S): the files where they belong, the Start-menu
#   entry, the three file kinds under the user's own classes and the entry in
#   the system's list of programs;
# - the registered open command, run with a library as %1, starts the
#   installed librarian with that file in its title; run with a second one, it
#   hands that file to the running librarian; uninstalling while the librarian
#   runs removes nothing;
# - a newer installer, clicked through its pages, installs over the first and
#   keeps the user's preferences;
# - the registered quiet uninstaller removes every installed file and key and
#   leaves the user's settings and a library saved under Documents alone.
# Wine 8's shell ignores the user's own classes, so a double-click through the
# shell cannot be tried here: the command it would run is.
#
#   tests/packaging/windows-installer.sh SETUP NEWER-SETUP TOOL WINDOW_TOOL ARTEFACTS
# with PELLIX_SCENARIO_SYSTEM naming tests/windows/wine-scenario.sh.
repo=$(cd "$(dirname "$0")/../.." && pwd)
setup=$(realpath "$1")
newer_setup=$(realpath "$2")
version_of() { basename "$1" | sed -n 's/^pellix-t9-librarian-\(.*\)-windows-x64-setup\.exe$/\1/p'; }
version=$(version_of "$setup")
newer_version=$(version_of "$newer_setup")
shift 2
# The scenario's helpers; the librarian they start is the installed one,
# known once it is installed.
set -- "$setup" "$@"
source "$(dirname "$0")/../acceptance/scenario.sh"

# A fresh prefix per user, booted with that user's home as its home: its
# Documents and Desktop are folders of the throwaway home.
user() {
    local home="$work/$1"
    [ -d "$home" ] && return 0
    mkdir -p "$home"
    HOME=$home WINEPREFIX=$(wine_prefix_of "$1") wineboot -i >/dev/null 2>&1
    printf '%s\r\n' 'REGEDIT4' '' '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Graphics"="x11"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"UseTakeFocus"="N"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' >"$work/$1-wine.reg"
    in_prefix "$1" regedit /S "$(windows_path "$work/$1-wine.reg")"
}
in_prefix() { # NAME PROGRAM ARGUMENTS…
    local name=$1
    shift
    HOME=$(user_home "$name") WINEPREFIX=$(wine_prefix_of "$name") wine "$@" >>"$artefacts/wine.log" 2>&1
}
# An installer's or uninstaller's work is done when every program of the
# prefix has ended (the uninstaller runs on from a copy of itself).
settle() { HOME=$(user_home "$1") WINEPREFIX=$(wine_prefix_of "$1") timeout 60 wineserver -w; }

# The registry as the user's programs see it: a value's data, or nothing.
registry_value() { # NAME KEY [VALUE]
    local query=(/ve)
    [ -z "${3:-}" ] || query=(/v "$3")
    HOME=$(user_home "$1") WINEPREFIX=$(wine_prefix_of "$1") wine reg query "$2" "${query[@]}" 2>/dev/null |
        tr -d '\r' | sed -n 's/^    [^ ].*    REG_[A-Z_]*    \{0,1\}//p' | head -n 1
}
has_key() { HOME=$(user_home "$1") WINEPREFIX=$(wine_prefix_of "$1") wine reg query "$2" >/dev/null 2>&1; }

shot_window() { import -window "$2" "$artefacts/$1.png"; }

user alice
export HOME
HOME=$(user_home alice)
profile=$(wine_prefix_of alice)/drive_c/users/$(id -un)
installed="$profile/AppData/Local/Programs/Pellix T9 Librarian"
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Pellix T9 Librarian.lnk"
classes='HKCU\Software\Classes'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\PellixT9Librarian'
expected_files='fonts/ipaexg-licence.txt
fonts/ipaexg.ttf
licences/GPL-3.txt
licences/libjpeg-turbo.txt
licences/libpng.txt
licences/mingw-w64-runtime.txt
licences/zlib.txt
pellix-t9-librarian.exe
pellix-t9-tool.exe
readme.txt
uninstall.exe'
installed_files() { (cd "$installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# --- installed silently
in_prefix alice "$setup" /S || fail "the silent installer failed"
settle alice
[ "$(installed_files)" = "$expected_files" ] || fail "installed: $(installed_files | tr '\n' ' ')"
[ -f "$shortcut" ] || fail "no Start-menu entry"
cmp -s "$installed/pellix-t9-librarian.exe" "$repo/build-windows/src/pellix-t9-librarian.exe" ||
    fail "the installed librarian is not the one built"

for kind in Library:plxlib Program:plxprog Preset:plxpreset; do
    class=PellixT9Librarian.${kind%%:*}
    [ "$(registry_value alice "$classes\\.${kind#*:}")" = "$class" ] || fail ".${kind#*:} does not name $class"
    [ "$(registry_value alice "$classes\\$class")" = "Pellix T9 $(echo "${kind%%:*}" | tr '[:upper:]' '[:lower:]')" ] ||
        fail "$class has no description"
    [ "$(registry_value alice "$classes\\$class\\DefaultIcon")" = "\"C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Pellix T9 Librarian\\pellix-t9-librarian.exe\",0" ] ||
        fail "$class has not the librarian's icon"
done
[ "$(registry_value alice "$uninstall_key" DisplayVersion)" = "$version" ] ||
    fail "the list of programs shows another version"
HOME=$HOME WINEPREFIX=$(wine_prefix_of alice) wine reg query "$classes\\PellixT9Librarian.Library" /s 2>/dev/null |
    tr -d '\r' >"$artefacts/registry.txt"
HOME=$HOME WINEPREFIX=$(wine_prefix_of alice) wine reg query "$classes\\.plxlib" /s 2>/dev/null | tr -d '\r' >>"$artefacts/registry.txt"
HOME=$HOME WINEPREFIX=$(wine_prefix_of alice) wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' >>"$artefacts/registry.txt"

# --- a library opened by the registered command, a second one handed over
documents="$profile/Documents"
mkdir -p "$documents"
cp "$repo/tests/data/foreign-stored.plxlib" "$documents/first set.plxlib"
cp "$repo/tests/data/foreign-stored.plxlib" "$documents/second set.plxlib"
command=$(registry_value alice "$classes\\PellixT9Librarian.Library\\shell\\open\\command")
[[ $command =~ ^\"([^\"]+)\"\ \"%1\"$ ]] || fail "the open command is not a quoted program and a quoted %1: $command"
app=${BASH_REMATCH[1]}
as_opened() { echo "C:\\users\\$(id -un)\\Documents\\$1"; }

(exec env WINEPREFIX="$(wine_prefix_of alice)" PELLIX_LOG_PROMPTS=1 \
    wine "$app" "$(as_opened 'first set.plxlib')" >>"$artefacts/alice.log" 2>&1) &
pid_alice=$!
librarians+=(alice)
main=$(timeout=60 main_window alice) || fail "the open command showed no librarian"
wait_title "$main" '^Pellix T9 Librarian - first set\.plxlib$'
shot opened-by-association

status=0
HOME=$HOME WINEPREFIX=$(wine_prefix_of alice) timeout 30 wine "$app" "$(as_opened 'second set.plxlib')" \
    >>"$artefacts/alice-second.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second open ended with status $status"
wait_title "$main" '^Pellix T9 Librarian - second set\.plxlib$'
shot handed-over

# --- uninstalling while the librarian runs removes nothing. Run in place
# (_?=), its status is the uninstaller's own: 2, aborted. The uninstaller
# reads _?= only unquoted, so the folder goes as separate words, which Wine
# joins with spaces.
location=$(registry_value alice "$uninstall_key" InstallLocation)
read -ra in_place <<<"_?=$location"
status=0
in_prefix alice "$location\uninstall.exe" /S "${in_place[@]}" || status=$?
[ "$status" -eq 2 ] || fail "uninstalling while the librarian runs ended with status $status"
[ "$(installed_files)" = "$expected_files" ] || fail "uninstalling while the librarian runs changed the files: $(installed_files | tr '\n' ' ')"
has_key alice "$classes\\.plxlib" && has_key alice "$uninstall_key" ||
    fail "uninstalling while the librarian runs removed keys"
running alice || fail "the librarian ended during the uninstaller's attempt"

quit alice
wait_for_exit alice
preferences_file="$(settings_of alice)/PreferencesData.xml"
[ -f "$preferences_file" ] || fail "the librarian kept no preferences"
preferences_sum=$(md5sum <"$preferences_file")

# --- a newer installer over the first, through its pages: Next, I Agree,
# Install, and Finish with the box that starts the librarian unticked
(exec env HOME="$HOME" WINEPREFIX="$(wine_prefix_of alice)" wine "$newer_setup" >>"$artefacts/wine.log" 2>&1) &
installer_pid=$!
page=0
installer_window() {
    local window
    window=$(xdotool search --onlyvisible --name '^Pellix T9 Librarian Setup' 2>/dev/null | head -n 1)
    [ -n "$window" ] && echo "$window"
}
next_page() { # SHOT KEYS…
    local shot_name=$1 window
    shift
    within 30 installer_window >/dev/null || fail "no installer window for the page $shot_name"
    window=$(installer_window)
    sleep 1
    page=$((page + 1))
    shot_window "installer-$page-$shot_name" "$window"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
}
next_page welcome Return
next_page licence Return
next_page folder Return
sleep 3
next_page finish alt+r
next_page finish-unticked Return
timeout=30 eventually "the installer ends" bash -c "! kill -0 $installer_pid"
sleep 2
! pgrep -f 'pellix-t9-librarian\.exe' >/dev/null || fail "Finish started the librarian though its box was unticked"
settle alice
[ "$(registry_value alice "$uninstall_key" DisplayVersion)" = "$newer_version" ] ||
    fail "after the upgrade the list of programs shows $(registry_value alice "$uninstall_key" DisplayVersion)"
grep -q "Librarian $newer_version for Windows" "$installed/readme.txt" || fail "the upgrade did not replace the readme"
[ "$(installed_files)" = "$expected_files" ] || fail "after the upgrade: $(installed_files | tr '\n' ' ')"
[ "$(md5sum <"$preferences_file")" = "$preferences_sum" ] || fail "the upgrade changed the preferences"

# --- uninstalled silently, as the list of programs would
quiet=$(registry_value alice "$uninstall_key" QuietUninstallString)
[[ $quiet =~ ^\"([^\"]+)\"\ /S$ ]] || fail "the quiet uninstall command is $quiet"
in_prefix alice "${BASH_REMATCH[1]}" /S || fail "the uninstaller failed"
settle alice
[ ! -e "$installed" ] || fail "left after uninstalling: $(cd "$installed" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"
for key in .plxlib .plxprog .plxpreset PellixT9Librarian.Library PellixT9Librarian.Program PellixT9Librarian.Preset; do
    ! has_key alice "$classes\\$key" || fail "the key $key is left"
done
! has_key alice "$uninstall_key" || fail "the list of programs still shows the librarian"
[ "$(md5sum <"$preferences_file")" = "$preferences_sum" ] || fail "uninstalling touched the preferences"
cmp -s "$documents/first set.plxlib" "$repo/tests/data/foreign-stored.plxlib" || fail "uninstalling touched a library in Documents"
[ -d "$(settings_of alice)/Preset Data" ] || fail "uninstalling removed the installed presets"
echo "installed silently, opened by its file kinds, handed over, kept while running, upgraded to $newer_version, uninstalled: as expected"
