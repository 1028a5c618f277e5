#!/usr/bin/env bash
# Makes a release from a clean state: the committed sources are cloned into a
# temporary folder and built there from nothing, so that neither an
# uncommitted change nor an old build folder reaches the packages. Writes into
# dist/ (emptied first):
#   pellix-t9-librarian_<version>_amd64.deb               the Debian package
#   pellix-t9-librarian-<version>-windows-x64-setup.exe   the Windows installer
#   SHA256SUMS                                            both files' SHA-256 sums
# Installs what is missing first, as the other scripts do.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "the work tree has uncommitted changes: a release is made from what is committed; commit them first" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone --quiet --no-hardlinks . "$work/sources"
echo "release of $(git rev-parse --short HEAD), built in $work/sources"

(
    cd "$work/sources"
    scripts/make-deb.sh "$work/dist"
    scripts/build-windows.sh --target pellix-t9-librarian pellix-t9-tool
    scripts/make-windows-installer.sh "$work/dist"
) >&2

rm -rf dist
mkdir dist
cp "$work"/dist/*.deb "$work"/dist/*-setup.exe dist/
(cd dist && sha256sum -- *.deb *-setup.exe >SHA256SUMS)
ls -l dist
