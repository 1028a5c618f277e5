#!/usr/bin/env bash
# Builds the librarian and the command-line tool for 64-bit Windows on this
# machine with MinGW-w64 (Release), and the Windows test executables:
#   build-windows/src/pellix-t9-librarian.exe
#   build-windows/src/pellix-t9-tool.exe
# Installs what is missing first. Arguments go to the build (e.g. a --target).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev wine64 wine dpkg-dev

export PELLIX_WINDOWS_BUILD=build-windows
source scripts/windows/wine-environment.sh
# Test discovery runs the test executables under Wine while building.
wine_prepare_prefix

dependencies=$(realpath -m build-windows-dependencies/prefix)
scripts/windows/build-libraries.sh "$dependencies"

cmake -S . -B build-windows -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
    -DPELLIX_WINDOWS_DEPENDENCIES="$dependencies" \
    -DCMAKE_BUILD_TYPE=Release -DPELLIX_WARNINGS_AS_ERRORS=ON \
    -DPELLIX_ACCEPTANCE_TESTS=OFF -DPELLIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-windows --parallel "$(nproc)" "$@"
