#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a while.
#
#   scripts/run-fuzzers.sh [-t SECONDS] [TARGET ...]
#
# SECONDS per target (600 unless given); TARGETs are names of fuzz/corpus/
# folders (all of them unless given). Each run starts from the saved corpus
# fuzz/corpus/TARGET and keeps what it finds in build-fuzz/corpus/TARGET; a
# crashing input lands in build-fuzz/findings/. The log of each run is
# build-fuzz/logs/TARGET.log. Exits 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
if [ "${1:-}" = "-t" ]; then
    seconds=$2
    shift 2
fi
targets=("$@")
if ((${#targets[@]} == 0)); then
    for folder in fuzz/corpus/*/; do
        targets+=("$(basename "$folder")")
    done
fi

scripts/install-dependencies.sh clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELLIX_FUZZING=ON -DPELLIX_SANITIZERS=address,undefined \
    -DPELLIX_BUILD_TESTS=OFF -DPELLIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target pellix_fuzzers

mkdir -p build-fuzz/findings build-fuzz/logs
status=0
for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target"
    log="build-fuzz/logs/$target.log"
    echo "== $target: $seconds s"
    if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$target-" \
        "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
        grep -E "stat::number_of_executed_units|stat::new_units_added|stat::peak_rss_mb" "$log" | sed 's/^/   /'
    else
        echo "   FINDING: see $log and build-fuzz/findings/"
        status=1
    fi
done
exit $status
