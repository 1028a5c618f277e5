#!/usr/bin/env python3
"""Runs the benchmarks of bench/ and prints each comparison as a ratio.

Every goal is a ratio between two things measured in the same run, in
alternating rounds, so that a busy machine slows both alike: each round takes
the median of a few repetitions on each side, and the ratio of the two
medians; the report gives the median, min and max over the rounds.

    run_benchmarks.py --build build-release [--rounds 5] [--only files,tool,transfers,find,app]

Called by scripts/run-benchmarks.sh, which builds the programs first. The
start-up and idle measurements (bench/measure_app.py) run their own Xvfb.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE = os.path.join(HERE, "reference", "pellix_reference.py")


def measure(command, env=None):
    """The JSON lines a measuring program prints: name -> (unit, samples)."""
    result = subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True, env=env)
    lines = {}
    for line in result.stdout.splitlines():
        if line.startswith("{"):
            record = json.loads(line)
            lines[record["name"]] = (record["unit"], record["samples"])
    return lines


class Comparison:
    """One goal: `ours` against `reference`, as reference / ours (a speed-up,
    higher is better) or ours / reference (a cost, lower is better)."""

    def __init__(self, label, ours, reference, goal, higher_is_better, reference_label):
        self.label, self.ours, self.reference = label, ours, reference
        self.goal, self.higher_is_better, self.reference_label = goal, higher_is_better, reference_label
        self.unit = ""
        self.our_medians, self.reference_medians, self.ratios = [], [], []

    def add_round(self, results):
        if self.ours not in results or self.reference not in results:
            return
        self.unit, ours = results[self.ours]
        _, reference = results[self.reference]
        ours, reference = statistics.median(ours), statistics.median(reference)
        self.our_medians.append(ours)
        self.reference_medians.append(reference)
        if ours > 0 and reference > 0:
            self.ratios.append(reference / ours if self.higher_is_better else ours / reference)

    def met(self):
        if not self.ratios or self.goal is None:
            return None
        ratio = statistics.median(self.ratios)
        return ratio >= self.goal if self.higher_is_better else ratio <= self.goal

    def report(self):
        if not self.ratios:
            return f"  {self.label:<40} not measured"

        def spread(values, digits):
            return (f"{statistics.median(values):.{digits}f} "
                    f"[{min(values):.{digits}f}-{max(values):.{digits}f}]")

        digits = 3 if max(self.our_medians + self.reference_medians) < 1 else 1
        sign = ">=" if self.higher_is_better else "<="
        goal = "no goal" if self.goal is None else f"goal {sign} {self.goal}: " + ("met" if self.met() else "MISSED")
        return (f"  {self.label:<40} ours {spread(self.our_medians, digits)} {self.unit}, "
                f"{self.reference_label} {spread(self.reference_medians, digits)} {self.unit}; "
                f"ratio {spread(self.ratios, 2)} ({goal})")


def print_section(title, comparisons):
    print(f"\n{title}")
    for comparison in comparisons:
        print(comparison.report())


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def files(build, rounds, scratch):
    """Files against the independent Python reader and writer, writing
    against zlib's floor, reload scaling and the preset tree."""
    benchmarks = os.path.join(build, "bench", "file_benchmarks")
    tree = os.path.join(build, "bench", "preset_tree_benchmark")
    sample = os.path.join(scratch, "files")
    subprocess.run([benchmarks, "make-files", sample], check=True)
    preset = os.path.join(sample, "preset500.plxpreset")
    library = os.path.join(sample, "library.plxlib")
    folders = {}
    for count in (1, 20, 200):
        config = os.path.join(scratch, f"config-{count}")
        folders[count] = (config, subprocess.run([benchmarks, "make-preset-folder", config, str(count)], check=True,
                                                 stdout=subprocess.PIPE, text=True).stdout.strip())

    python = [sys.executable, REFERENCE, "time"]
    reads = [
        Comparison("read preset file (500 programs)", "read preset 500 / ours", "read preset 500 / python", 10,
                   True, "python"),
        Comparison("read library file", "read library / ours", "read library / python", 10, True, "python"),
        Comparison("reload preset folder (20 presets)", "reload 20 presets / ours", "reload folder 20 / python", 10,
                   True, "python"),
    ]
    writes = [
        Comparison("write preset file (500 programs)", "write preset 500 / ours", "write preset 500 / python", None,
                   True, "python"),
        Comparison("write preset file against zlib's floor", "write preset 500 / ours",
                   "write preset 500 / zlib floor", 1.5, False, "zlib"),
    ]
    scaling = [
        Comparison("reload: time per preset, 200 against 20", "reload 200 per preset / ours",
                   "reload 20 per preset / ours", 1.2, False, "20 presets"),
        Comparison("preset tree, 200 presets against 1", "preset tree 200 presets / ours",
                   "preset tree 1 presets / ours", 2.0, False, "1 preset"),
    ]
    extra = {}
    for number in range(rounds):
        print(f"  files: round {number + 1} of {rounds}", file=sys.stderr, flush=True)
        results = {}
        results.update(measure([benchmarks, "read-preset", preset, "--repeat", "5"]))
        results.update(measure(python + ["read-preset", preset, "--repeat", "5"]))
        results.update(measure([benchmarks, "read-library", library, "--repeat", "20"]))
        results.update(measure(python + ["read-library", library, "--repeat", "20"]))
        results.update(measure([benchmarks, "write-preset", os.path.join(scratch, "written"), "--repeat", "5"]))
        results.update(measure(python + ["write-preset", os.path.join(scratch, "written.py.plxpreset"),
                                         "--repeat", "5"]))
        results.update(measure([benchmarks, "reload", folders[20][0], "--repeat", "3"]))
        results.update(measure(python + ["reload-folder", folders[20][1], "--repeat", "3"]))
        results.update(measure([benchmarks, "reload", folders[200][0], "--repeat", "1"]))
        results.update(measure([tree, folders[1][0], "--repeat", "5"]))
        results.update(measure([tree, folders[200][0], "--repeat", "5"]))
        for count in (20, 200):
            unit, samples = results[f"reload {count} presets / ours"]
            results[f"reload {count} per preset / ours"] = (unit, [s / count for s in samples])
        for comparison in reads + writes + scaling:
            comparison.add_round(results)
        for name in ("write preset 500 with fsync / ours", "build preset 500 in memory / ours",
                     "reload 200 presets / ours", "preset tree 200 presets, every one opened / ours"):
            extra.setdefault(name, []).append(statistics.median(results[name][1]))

    print_section("Files (against an independent reader and writer in Python's standard library)", reads + writes)
    print_section("Scaling", scaling)
    for name, medians in extra.items():
        print(f"  {name:<40} {statistics.median(medians):.1f} ms [{min(medians):.1f}-{max(medians):.1f}]")
    return reads + writes + scaling, preset


def tool(build, rounds, preset):
    """`pellix-t9-tool list` as a whole process against python3 with the
    independent reader, on the same file and with the same output."""
    ours = [os.path.join(build, "src", "pellix-t9-tool"), "list", preset]
    python = [sys.executable, REFERENCE, "list", preset]
    if subprocess.run(ours, stdout=subprocess.PIPE, check=True).stdout != \
            subprocess.run(python, stdout=subprocess.PIPE, check=True).stdout:
        raise SystemExit("the tool and the Python reader list the preset differently")

    def wall(command):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        return (time.perf_counter() - start) * 1000

    comparison = Comparison("tool: list a 500-program preset", "list / ours", "list / python", 1, True, "python3")
    for _ in range(rounds):
        samples = {"list / ours": [], "list / python": []}
        for _ in range(5):
            samples["list / ours"].append(wall(ours))
            samples["list / python"].append(wall(python))
        comparison.add_round({name: ("ms", values) for name, values in samples.items()})
    print_section("Command-line tool (whole processes)", [comparison])
    return [comparison]


class Bound:
    """A single measured quantity against a fixed bound (lower is better)."""

    def __init__(self, label, name, goal, values=None):
        self.label, self.name, self.goal = label, name, goal
        self.values, self.unit = values or [], ""

    def met(self):
        if not self.values or self.goal is None:
            return None
        return statistics.median(self.values) <= self.goal

    def report(self):
        if not self.values:
            return f"  {self.label:<40} not measured"
        values = self.values
        goal = "no goal" if self.goal is None else f"goal <= {self.goal}: " + ("met" if self.met() else "MISSED")
        return (f"  {self.label:<40} {statistics.median(values):.4g} [{min(values):.4g}-{max(values):.4g}] "
                f"{self.unit} ({goal})")


def paired(label, results, ours, reference, goal):
    """A bound on ours / reference taken sample by sample (both measured in the same repetition)."""
    bound = Bound(label, ours, goal)
    if ours in results and reference in results:
        bound.values = [a / b for a, b in zip(results[ours][1], results[reference][1]) if b > 0]
        bound.unit = "x"
    return bound


def transfers(build):
    """Transfers with the virtual instrument at cable speed, and what waiting costs."""
    results = measure([os.path.join(build, "bench", "midi_benchmarks"), "--repetitions", "7"])
    bounds = [
        paired("receive library / cable time", results, "receive library paced / ours",
               "receive library paced / cable", 1.05),
        paired("send library / cable time", results, "send library paced / ours", "send library paced / cable",
               1.05),
    ]
    for label, name in (("waiting out a time-out: CPU / wall", "wait time-out / cpu per wall"),
                        ("paced receive: librarian CPU / wall", "receive paced / librarian cpu per wall"),
                        ("paced send: librarian CPU / wall", "send paced / librarian cpu per wall")):
        bounds.append(Bound(label, name, 0.01, results.get(name, ("", []))[1]))
    print_section("Transfers with the virtual instrument pacing both directions at 31250 baud", bounds)
    for name in ("receive library paced / ours", "receive library paced / cable", "send library paced / ours",
                 "send library paced / cable", "exchange instant / ours", "exchange instant / three hand-overs",
                 "exchange instant / librarian cpu"):
        if name in results:
            unit, values = results[name]
            print(f"  {name:<40} {statistics.median(values):.4g} [{min(values):.4g}-{max(values):.4g}] {unit}")
    return bounds


def find(build, rounds, scratch):
    """Finding programs in a collection of 38,000 (2,000 libraries in nested
    folders and 20 presets of 500): the scan against the floor of reading the
    same files in a plain loop and against an independent Python scan, the
    memory the results take, and the filter after a key press."""
    benchmark = os.path.join(build, "bench", "find_benchmark")
    collection = os.path.join(scratch, "collection")
    print("  find: writing the collection", file=sys.stderr, flush=True)
    subprocess.run([sys.executable, REFERENCE, "write-collection", collection], check=True, stdout=subprocess.DEVNULL)
    measure([benchmark, collection, "--repeat", "1"])  # the file cache warm for every side
    scans = [
        Comparison("scan against reading alone", "scan collection / ours", "scan collection / floor", 3, False,
                   "floor"),
        Comparison("scan against a Python scan", "scan collection / ours", "scan collection / python", 10, True,
                   "python"),
        Comparison("memory growth against programs kept", "scan memory growth / ours",
                   "scan memory growth / programs kept", 2, False, "kept"),
    ]
    presses = Bound("filter after a key press (median)", "filter after a key press / ours", 5)
    presses.unit = "ms"
    for number in range(rounds):
        print(f"  find: round {number + 1} of {rounds}", file=sys.stderr, flush=True)
        results = measure([benchmark, collection, "--repeat", "3"])
        results.update(measure([sys.executable, REFERENCE, "time", "scan", collection, "--repeat", "1"]))
        for comparison in scans:
            comparison.add_round(results)
        presses.values.append(statistics.median(results["filter after a key press / ours"][1]))
        found = results["programs found / ours"][1][0]
    print_section(f"Finding programs ({found:.0f} programs in 2,020 files)", scans + [presses])
    return scans + [presses]


def application(build, rounds):
    """Start-up, peak memory and idle CPU of the librarian against a minimal
    JUCE application built in the same tree the same way."""
    results = measure([sys.executable, os.path.join(HERE, "measure_app.py"),
                       "--librarian", os.path.join(build, "src", "pellix-t9-librarian"),
                       "--minimal-app", os.path.join(build, "bench", "app", "minimal_window_app"),
                       "--repeat", str(rounds), "--idle-seconds", "30"])
    bounds = []
    for label, name, goal in (("start-up, first start (presets installed then)", "start-up first", 1.5),
                              ("start-up, presets already installed", "start-up second", 1.5),
                              ("peak memory, first start", "peak RSS first", 1.5),
                              ("peak memory, presets already installed", "peak RSS second", 1.5),
                              ("idle CPU over 30 s, both windows open", "idle CPU 30 s", 1.2)):
        bounds.append(paired(label, results, f"{name} / ours", f"{name} / minimal app", goal))
    # While a dialog waits for the user, against the minimal application at rest.
    for label, ours, reference, goal in (
            ("message-thread wake-ups at rest", "wake-ups at rest / ours", "wake-ups at rest / minimal app", None),
            ("idle CPU over 30 s, an alert waiting", "idle CPU 30 s, alert / ours", "idle CPU 30 s / minimal app",
             1.2),
            ("message-thread wake-ups, an alert waiting", "wake-ups, alert / ours", "wake-ups at rest / minimal app",
             1.5),
            ("idle CPU, an alert waiting vs 3 windows", "idle CPU 30 s, alert / ours",
             "idle CPU 30 s, three windows / minimal app", None)):
        bounds.append(paired(label, results, ours, reference, goal))
    print_section("The application against a minimal JUCE application (ratio ours / minimal)", bounds)
    for name, (unit, values) in results.items():
        print(f"  {name:<40} {statistics.median(values):.4g} [{min(values):.4g}-{max(values):.4g}] {unit}")
    return bounds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-release")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--only", default="files,tool,transfers,find,app")
    arguments = parser.parse_args()
    parts = arguments.only.split(",")

    print(f"load average before: {load_average()} on {os.cpu_count()} cores")
    comparisons = []
    scratch = tempfile.mkdtemp(prefix="pellix-bench-")
    try:
        preset = None
        if "files" in parts or "tool" in parts:
            file_comparisons, preset = files(arguments.build, arguments.rounds if "files" in parts else 1, scratch)
            if "files" in parts:
                comparisons += file_comparisons
        if "tool" in parts:
            comparisons += tool(arguments.build, arguments.rounds, preset)
        if "transfers" in parts:
            comparisons += transfers(arguments.build)
        if "find" in parts:
            comparisons += find(arguments.build, arguments.rounds, scratch)
        if "app" in parts:
            comparisons += application(arguments.build, arguments.rounds)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    print(f"\nload average after: {load_average()}")
    missed = [c.label for c in comparisons if c.met() is False]
    print("every goal met" if not missed else "missed: " + "; ".join(missed))


if __name__ == "__main__":
    main()
