#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs:
# both programs, a menu entry that desktop-file-validate accepts and that opens
# the three file kinds, a MIME description that xmllint reads with a glob for
# each kind, and the icon in every size of the icon theme.
set -euo pipefail

build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "$1" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for program in pellix-t9-librarian pellix-t9-tool; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not installed"
done

entry=$prefix/share/applications/pellix-t9-librarian.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
grep -qx 'Exec=pellix-t9-librarian %F' "$entry" || fail "the entry does not pass the files it is given"
for kind in library program preset; do
    grep -q "^MimeType=.*application/x-pellix-t9-$kind;" "$entry" || fail "the entry does not open $kind files"
done

mime=$prefix/share/mime/packages/pellix-t9-librarian.xml
xmllint --noout "$mime" || fail "xmllint cannot read $mime"
for glob in plxlib plxprog plxpreset; do
    [ "$(xmllint --xpath "count(//*[local-name()='glob'][@pattern='*.$glob'])" "$mime")" = 1 ] ||
        fail "no MIME type for .$glob files"
done

for size in 16 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/pellix-t9-librarian.png
    [ -f "$icon" ] || fail "no ${size}-pixel icon"
    # The width and the height stand in the PNG header's first chunk.
    read -r width height < <(python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$icon")
    [ "$width $height" = "$size $size" ] || fail "the ${size}-pixel icon is ${width} x ${height}"
done
echo "installed and valid: $(find "$prefix" -type f | wc -l) files"
