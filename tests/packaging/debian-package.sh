#!/usr/bin/env bash
# The Debian package as a user meets it, on this machine: installed with
# apt-get, its programs in /usr/bin, its menu entry valid, the desktop's MIME
# databases naming the librarian for the three file kinds, lintian without an
# error or a warning; then the installed librarian driven through a scenario
# of the acceptance suite (save, quit, reopen, the hand-over to a running
# librarian) on an Xvfb of its own; purged at the end, also after a failure.
#
#   tests/packaging/debian-package.sh DEB WINDOW_TOOL ARTEFACTS
set -euo pipefail
cd "$(dirname "$0")/../.."

deb=$(realpath "$1")
window_tool=$(realpath "$2")
artefacts=$(realpath -m "$3")
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)

# The desktop databases the package's files are registered in by the
# triggers of these packages, and lintian.
scripts/install-dependencies.sh shared-mime-info desktop-file-utils lintian

fail() {
    echo "debian-package: $1" >&2
    exit 1
}

purge() {
    env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$package" >/dev/null 2>&1 || true
}
trap purge EXIT

install_package() {
    env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
}
# A machine whose package lists are missing or old gets them once.
install_package || { apt-get update -qq && install_package; } || fail "apt-get could not install $deb"
[ "$(dpkg-query -W -f='${Status} ${Version}' "$package")" = "install ok installed $version" ] ||
    fail "$package $version is not installed"

for program in pellix-t9-librarian pellix-t9-tool; do
    [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$program is not in /usr/bin"
done
[ "$(pellix-t9-tool --version)" = "pellix-t9-tool $version" ] || fail "pellix-t9-tool --version: $(pellix-t9-tool --version)"
man -w pellix-t9-librarian pellix-t9-tool >/dev/null || fail "a manual page is missing"

entry=/usr/share/applications/$package.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
for kind in library program preset; do
    type=application/x-pellix-t9-$kind
    grep -qx "$type=.*$package\.desktop;" /usr/share/applications/mimeinfo.cache ||
        fail "the desktop's database does not open $type with the librarian"
done
for glob in 'library:*.plxlib' 'program:*.plxprog' 'preset:*.plxpreset'; do
    grep -qxF "50:application/x-pellix-t9-${glob%%:*}:${glob#*:}" /usr/share/mime/globs2 ||
        fail "the MIME database does not know ${glob#*:}"
done
[ -f /usr/share/icons/hicolor/48x48/apps/$package.png ] || fail "no icon in the icon theme"

mkdir -p "$artefacts"
lintian --pedantic --display-info "$deb" >"$artefacts/lintian.txt" 2>&1 || true
cat "$artefacts/lintian.txt"
if grep -qE '^(E|W): ' "$artefacts/lintian.txt"; then
    fail "lintian reports errors or warnings (above)"
fi

tests/support/with-xvfb.sh tests/acceptance/save-quit-reopen.sh /usr/bin/pellix-t9-librarian /usr/bin/pellix-t9-tool \
    "$window_tool" "$artefacts/save-quit-reopen" || fail "the installed librarian failed the scenario"

purge
for path in /usr/bin/pellix-t9-librarian "$entry" /usr/share/mime/packages/$package.xml; do
    [ ! -e "$path" ] || fail "$path is left after the purge"
done
! grep -q "$package\.desktop" /usr/share/applications/mimeinfo.cache || fail "the desktop database still names the librarian"
! grep -q 'x-pellix-t9' /usr/share/mime/globs2 || fail "the MIME database still knows the file kinds"
echo "the Debian package installs, runs and purges cleanly: $(basename "$deb"), $(stat -c %s "$deb") bytes"
