#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a while.
#
#   scripts/run-fuzzers.sh [-t SECONDS] [-j JOBS] [--merge] [TARGET ...]
#
# SECONDS per target (600 unless given); JOBS targets at a time (1 unless
# given); TARGETs are names of fuzz/corpus/ folders (all of them unless given).
# Each run starts from the saved corpus fuzz/corpus/TARGET and keeps what it
# finds in build-fuzz/corpus/TARGET; a crashing input lands in
# build-fuzz/findings/. The log of each run is build-fuzz/logs/TARGET.log.
#
# With --merge, what a run found that reaches code the saved corpus does not is
# added to fuzz/corpus/TARGET (libFuzzer's minimising merge: the saved inputs
# stay, a new one is kept only for an edge of the code none of the others
# reaches). Edges, not hit counts: counting how often each edge runs kept
# seven to eleven times as many inputs, mostly near-copies. A saved corpus must
# stay within 500 files and 2 MiB, so that the test suite replays it in
# seconds on Linux and under Wine; a merge beyond that is reported.
#
# Exits 1 when anything was found or a corpus outgrew its bound.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly max_corpus_files=500
readonly max_corpus_bytes=$((2 * 1024 * 1024))

seconds=600
jobs=1
merge=false
targets=()
while (($# > 0)); do
    case "$1" in
    -t)
        seconds=$2
        shift 2
        ;;
    -j)
        jobs=$2
        shift 2
        ;;
    --merge)
        merge=true
        shift
        ;;
    *)
        targets+=("$1")
        shift
        ;;
    esac
done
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

# Runs one target, merges when asked, and writes its summary to
# build-fuzz/logs/TARGET.summary; returns 1 on a finding or an outgrown corpus.
fuzz_one() {
    local target=$1
    local fuzzer="build-fuzz/fuzz/fuzz_$target"
    local saved="fuzz/corpus/$target"
    local log="build-fuzz/logs/$target.log"
    local summary="build-fuzz/logs/$target.summary"
    mkdir -p "build-fuzz/corpus/$target"
    {
        echo "== $target: $seconds s"
        if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            "$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
            -artifact_prefix="build-fuzz/findings/$target-" \
            "build-fuzz/corpus/$target" "$saved" >"$log" 2>&1; then
            echo "   FINDING: see $log and build-fuzz/findings/"
            return 1
        fi
        grep -E "stat::number_of_executed_units|stat::new_units_added|stat::peak_rss_mb" "$log" | sed 's/^/   /'
        if $merge; then
            local before
            before=$(find "$saved" -type f | wc -l)
            if ! "$fuzzer" -merge=1 -use_counters=0 -timeout=10 "$saved" "build-fuzz/corpus/$target" >>"$log" 2>&1; then
                echo "   merge failed: see $log"
                return 1
            fi
            local files bytes
            files=$(find "$saved" -type f | wc -l)
            bytes=$(du -sb "$saved" | cut -f1)
            echo "   merged: $((files - before)) inputs added, $files kept, $bytes bytes"
            if ((files > max_corpus_files || bytes > max_corpus_bytes)); then
                echo "   $saved outgrew $max_corpus_files files or $max_corpus_bytes bytes"
                return 1
            fi
        fi
    } >"$summary"
}

status=0
running=0
for target in "${targets[@]}"; do
    if ((running >= jobs)); then
        wait -n || status=1
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || status=1
    running=$((running - 1))
done
for target in "${targets[@]}"; do
    cat "build-fuzz/logs/$target.summary"
done
exit $status
