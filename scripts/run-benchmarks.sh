#!/usr/bin/env bash
# Builds the benchmarks optimised (build-release/) and prints every comparison
# as a ratio with its spread: files against an independent Python reader and
# writer and against zlib's floor, reload scaling, the preset tree, the tool,
# transfers at cable speed, waiting, finding programs, start-up, memory and idle CPU against a
# minimal JUCE application. About ten minutes. Extra arguments go to
# bench/run_benchmarks.py (e.g. --only files,tool --rounds 3).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLIX_BUILD_TESTS=OFF \
    -DPELLIX_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-release --parallel "$(nproc)" --target file_benchmarks preset_tree_benchmark midi_benchmarks find_benchmark \
    minimal_window_app pellix-t9-librarian pellix-t9-tool

exec python3 bench/run_benchmarks.py --build build-release "$@"
