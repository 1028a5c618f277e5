#!/usr/bin/env bash
# Makes the Windows installer from the Windows build (build-windows/, built
# first by scripts/build-windows.sh) into OUT_DIR (the first argument, default
# dist/): pellix-t9-librarian-<version>-windows-x64-setup.exe, with NSIS
# (packaging/windows/installer.nsi). The version is the project's
# (CMakeLists.txt); --version V makes an installer that calls itself V instead,
# which the upgrade test uses to install a newer one over the first.
#
#   scripts/make-windows-installer.sh [OUT_DIR] [--version V]
set -euo pipefail
cd "$(dirname "$0")/.."

out=dist
version=
while [ $# -gt 0 ]; do
    case $1 in
    --version) version=$2 && shift 2 ;;
    *) out=$1 && shift ;;
    esac
done
out=$(realpath -m "$out")

scripts/install-dependencies.sh nsis

build=build-windows
[ -n "$version" ] || version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "no Windows build in $build: run scripts/build-windows.sh first" >&2; exit 1; }

# The files as the installer lays them out. Text files get Windows' line ends.
stage=$(realpath -m "$build/installer")
rm -rf "$stage"
mkdir -p "$stage/fonts" "$stage/licences"
cp "$build/src/pellix-t9-librarian.exe" "$build/src/pellix-t9-tool.exe" "$stage/"
cp "$build/src/fonts/ipaexg.ttf" "$build/src/fonts/ipaexg-licence.txt" "$stage/fonts/"
with_crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }
sed "s/@VERSION@/$version/" packaging/windows/readme.txt >"$stage/readme.lf"
with_crlf "$stage/readme.lf" "$stage/readme.txt" && rm "$stage/readme.lf"
licences=build-windows-dependencies/prefix/share/licences
with_crlf /usr/share/common-licenses/GPL-3 "$stage/licences/GPL-3.txt"
with_crlf /usr/share/doc/libz-mingw-w64-dev/copyright "$stage/licences/zlib.txt"
with_crlf "$licences/libpng.txt" "$stage/licences/libpng.txt"
with_crlf "$licences/libjpeg-turbo.txt" "$stage/licences/libjpeg-turbo.txt"
with_crlf /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licences/mingw-w64-runtime.txt"

mkdir -p "$out"
setup=$out/pellix-t9-librarian-$version-windows-x64-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" \
    -DICON="$(realpath "$build/src/resources/pictures/icon.ico")" -DOUTFILE="$setup" \
    packaging/windows/installer.nsi >&2
echo "$setup"
