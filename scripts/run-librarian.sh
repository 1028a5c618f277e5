#!/usr/bin/env bash
# Installs what is missing, builds the librarian (optimised) and launches it.
# Arguments go to the librarian (file names to open, --virtual-instrument).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLIX_BUILD_TESTS=OFF >/dev/null
cmake --build build-release --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ]; then
    echo "No X display (DISPLAY is not set). Run this from a desktop session," >&2
    echo "or under a virtual one: xvfb-run -a scripts/run-librarian.sh" >&2
    exit 1
fi
exec build-release/src/pellix-t9-librarian "$@"
