#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the format check, the
# test suite (with the acceptance suite: the real librarian driven under Xvfb),
# the test suite again with AddressSanitizer and UndefinedBehaviorSanitizer
# (without the acceptance suite; both runs replay every fuzz corpus), and the MIDI
# tests (receive thread, device search, communication with the instrument) with
# ThreadSanitizer, with the hand-over between instances; then the Windows build
# (MinGW-w64), its tests under Wine and the acceptance scenarios that drive the
# Windows librarian under Wine; last, both packages as a release makes them,
# installed and tried (the Debian package on this machine, with apt-get). Extra
# arguments go to ctest (e.g. -R ProgramData); with them the Windows scenarios
# and the packages are left out.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh
scripts/check-format.sh

jobs=$(nproc)
configure=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLIX_WARNINGS_AS_ERRORS=ON)

echo "== build and test"
cmake -S . -B build "${configure[@]}" >/dev/null
cmake --build build --parallel "$jobs"
ctest --test-dir build --no-tests=error --output-on-failure --parallel "$jobs" "$@"

echo "== build and test with address and undefined-behaviour sanitizers"
# The benchmarks are not tests: the first build compiles them, and
# scripts/run-benchmarks.sh runs them.
cmake -S . -B build-asan "${configure[@]}" -DPELLIX_SANITIZERS=address,undefined -DPELLIX_ACCEPTANCE_TESTS=OFF \
    -DPELLIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --no-tests=error --output-on-failure --parallel "$jobs" "$@"

echo "== MIDI driver, device search, communication and the instance hand-over with the thread sanitizer"
cmake -S . -B build-tsan "${configure[@]}" -DPELLIX_SANITIZERS=thread -DPELLIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-tsan --parallel "$jobs" --target midi_tests instance_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build-tsan --no-tests=error --output-on-failure --parallel "$jobs" -L 'midi|platform' "$@"

echo "== Windows: built with MinGW-w64, the headless tests under Wine"
scripts/build-windows.sh
(
    export PELLIX_WINDOWS_BUILD=build-windows
    source scripts/windows/wine-environment.sh
    wine_use_graphics null
    wine_start_services
    trap wine_stop_services EXIT
    ctest --test-dir build-windows --no-tests=error --output-on-failure --parallel "$jobs" "$@"
)

if [ $# -eq 0 ]; then
    echo "== Windows: the librarian under Wine, driven by the acceptance scenarios"
    tests/windows/run-scenarios.sh

    echo "== packages: the Debian package installed here, the Windows installer under Wine"
    tests/packaging/run-package-tests.sh
fi
