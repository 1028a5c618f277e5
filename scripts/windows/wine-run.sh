#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest (the toolchain's emulator).
# Wine on these machines now and then fails to start a program at all: about
# one launch in a few hundred ends within a few hundredths of a second, with no
# output and a failing status. Such a launch is made again, once, and said so
# on standard error. A program that started (it wrote anything, or it ran for
# longer) is never run again: its status is the result.
set -uo pipefail

output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
for attempt in 1 2; do
    started=$(date +%s%N)
    # Both streams pass through as they are (test discovery reads standard output alone).
    wine "$@" 2> >(tee "$errors" >&2) | tee "$output"
    status=${PIPESTATUS[0]}
    wait
    elapsed_ms=$((($(date +%s%N) - started) / 1000000))
    if [ "$status" -eq 0 ] || [ -s "$output" ] || [ -s "$errors" ] || [ "$elapsed_ms" -ge 200 ] ||
        [ "$attempt" -eq 2 ]; then
        exit "$status"
    fi
    echo "wine-run: $1 did not start (status $status after $elapsed_ms ms, no output); starting it again" >&2
done
