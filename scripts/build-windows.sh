#!/usr/bin/env bash
# Builds for 64-bit Windows on this machine with MinGW-w64 (Release): the
# librarian build-windows/src/pellix-t9-librarian.exe (with the face it ships
# in build-windows/src/fonts), the command-line tool
# build-windows/src/pellix-t9-tool.exe and the Windows test executables, which
# run under Wine. Both executables need only Windows' own DLLs.
# Installs what is missing first. Arguments go to the build (e.g. a --target).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev wine64 wine dpkg-dev fonts-ipaexfont-gothic locales

export PELLIX_WINDOWS_BUILD=build-windows
source scripts/windows/wine-environment.sh
# Wine runs the test executables without a display.
wine_prepare_prefix
wine_use_graphics null

dependencies=$(realpath -m build-windows-dependencies/prefix)
scripts/windows/build-libraries.sh "$dependencies"

# The pictures and the factory preset are made by the Linux build's tools (the
# test command's build), so that both systems embed the same ones.
scripts/install-dependencies.sh
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLIX_WARNINGS_AS_ERRORS=ON >/dev/null
fi
cmake --build build --parallel "$(nproc)" --target make-pictures make-factory-preset

cmake -S . -B build-windows -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
    -DPELLIX_WINDOWS_DEPENDENCIES="$dependencies" \
    -DPELLIX_HOST_TOOLS_DIR="$(realpath build/src)" \
    -DCMAKE_BUILD_TYPE=Release -DPELLIX_WARNINGS_AS_ERRORS=ON \
    -DPELLIX_ACCEPTANCE_TESTS=OFF -DPELLIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-windows --parallel "$(nproc)" "$@"
