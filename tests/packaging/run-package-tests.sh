#!/usr/bin/env bash
# Makes both packages as a release makes them and tries them as a user does:
# the Debian package installed on this machine (tests/packaging/debian-package.sh),
# and the Windows installer under Wine (tests/packaging/windows-installer.sh,
# with a second installer that calls itself newer, for the upgrade). Needs the
# Linux build (build/, for the window tool) and the Windows build
# (build-windows/). What the tests leave to look at (lintian's report,
# screenshots, the registry's entries) stays in build-package/tests/.
set -euo pipefail
cd "$(dirname "$0")/../.."

artefacts=$(realpath -m build-package/tests)
rm -rf "$artefacts"
packages=$artefacts/packages
window_tool=$(realpath build/tests/x11-window-tool)

started=$SECONDS
deb=$(scripts/make-deb.sh "$packages" | tail -n 1)
tests/packaging/debian-package.sh "$deb" "$window_tool" "$artefacts/debian"
echo "Debian package tested ($((SECONDS - started)) s)"

started=$SECONDS
setup=$(scripts/make-windows-installer.sh "$packages" | tail -n 1)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
newer_setup=$(scripts/make-windows-installer.sh "$packages" --version "${version%.*}.$((${version##*.} + 1))" | tail -n 1)
(
    export PELLIX_WINDOWS_BUILD=build-windows
    source scripts/windows/wine-environment.sh
    export PELLIX_SCENARIO_SYSTEM
    PELLIX_SCENARIO_SYSTEM=$(realpath tests/windows/wine-scenario.sh)
    tests/support/with-xvfb.sh tests/packaging/windows-installer.sh "$setup" "$newer_setup" \
        "$(realpath build/src/pellix-t9-tool)" "$window_tool" "$artefacts/windows"
)
echo "Windows installer tested ($((SECONDS - started)) s)"
