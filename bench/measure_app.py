#!/usr/bin/env python3
"""Start-up time, peak memory and idle CPU of the librarian against a minimal
JUCE application (bench/app/MinimalWindowApp.cpp) with the same windows.

Runs its own Xvfb. For each repetition, in this order:

  1. the librarian as a fresh user (no settings, no installed presets: the
     factory preset is installed at start-up, then read back);
  2. the minimal application with two windows;
  3. the librarian again as the same user (the presets are installed);
  4. the minimal application with two windows, kept idle as long as 3.

The fresh user's preferences (written before the first start) name the
virtual instrument's ports and turn the start-up receive off, so there is no
device search and none of its fixed waits; the ports to the (virtual)
instrument are open as in daily use. Every run uses its own home, settings
and runtime folders.

"Start-up" is from just before the process is created until the X server
maps the process's main window (a MapNotify on the root window, read by a
small X client of this script that waits in a blocking read: its resolution
is the scheduler's wake-up latency, well under a millisecond, and it costs
both sides the same). "Peak RSS" is VmHWM from /proc/PID/status one second
after both windows are mapped. "Idle CPU" is utime+stime from /proc/PID/stat
(clock ticks, 10 ms) over IDLE seconds that begin SETTLE seconds after both
windows are mapped, in runs 3 and 4. Every process is ended with SIGINT, on
which JUCE quits the application as a desktop log-out would.

Two more runs of the librarian measure it while a dialog waits:

  5. with no instrument at all (no virtual one: the start-up search finds
     nothing), idle for IDLE seconds while the "not connected" alert that
     ends the start-up waits for the user, against run 4 at rest and
     against the minimal application with a third window of the alert's
     size (--three-windows), at rest;
  6. receiving the library at start-up from the virtual instrument at cable
     speed ("paced"), over the life of the progress dialog (from its window
     mapped to unmapped).

"Wake-ups" are the message thread's voluntary context switches per second
(the thread whose id is the process's), read from /proc/PID/task/PID/status.
"receive dialog / CPU" is the whole process's CPU per second of the dialog's
life (the virtual instrument runs in the process too).

Prints one JSON object per measured quantity on standard output:
  start-up first / ours         start-up first / minimal app      (ms)
  start-up second / ours        start-up second / minimal app     (ms)
  peak RSS first / ours         peak RSS first / minimal app      (MiB)
  peak RSS second / ours        peak RSS second / minimal app     (MiB)
  idle CPU 30 s / ours          idle CPU 30 s / minimal app       (s CPU)
  wake-ups at rest / ours       wake-ups at rest / minimal app    (1/s)
  idle CPU 30 s, alert / ours   wake-ups, alert / ours            (s CPU, 1/s)
  idle CPU 30 s, three windows / minimal app, wake-ups, three windows / minimal app
  receive dialog / wake-ups     receive dialog / CPU              (1/s, CPU s per s)
Diagnostics (each run, and which threads woke while idle) go to stderr.
"""

import argparse
import json
import os
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

LIBRARIAN_PREFERENCES = (
    "<PreferencesData>"
    '<AutoReceive Value="0"/>'
    '<MidiPortAutoScan Value="0"/>'
    '<MidiInPort Value="Pellix T9 (virtual)"/>'
    '<MidiOutPort Value="Pellix T9 (virtual)"/>'
    "</PreferencesData>\n"
)
# Receiving at start-up over the named virtual ports, without a search.
RECEIVING_PREFERENCES = LIBRARIAN_PREFERENCES.replace('<AutoReceive Value="0"/>', '<AutoReceive Value="1"/>')
SETTINGS_FOLDER = os.path.join(".config", "VAKRA", "VAKRA Pellix T9 Librarian")


def log(*parts):
    print(*parts, file=sys.stderr, flush=True)


# --- a minimal X11 client: top-level windows being mapped, and whose they are


class XWatcher:
    """Listens to the root window's SubstructureNotify events: which
    top-level windows are created, resized, mapped, unmapped and destroyed,
    with the time each map was read."""

    MAP_NOTIFY, UNMAP_NOTIFY, DESTROY_NOTIFY, CREATE_NOTIFY, CONFIGURE_NOTIFY = 19, 18, 17, 16, 22

    def __init__(self, display_number):
        self.events = []  # pending (time, raw event) pairs
        self.sizes = {}  # window -> (width, height)
        for attempt in range(10):
            self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self.buffer = b""
            self.sequence = 0
            try:
                # The abstract socket first, as Xlib does on Linux; then the file.
                try:
                    self.sock.connect("\0/tmp/.X11-unix/X%d" % display_number)
                except OSError:
                    self.sock.close()
                    self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                    self.sock.connect("/tmp/.X11-unix/X%d" % display_number)
                self._setup()
                break
            except (OSError, RuntimeError):
                # A server that has only just started may still turn a client away.
                self.sock.close()
                if attempt == 9:
                    raise
                time.sleep(0.2)
        self.pid_atom = self._intern_atom(b"_NET_WM_PID")
        # SubstructureNotify on the root: the top-level windows' lives.
        self._request(struct.pack("<BxHIII", 2, 4, self.root, 0x800, 0x80000))
        self._sync()

    def close(self):
        self.sock.close()

    def _read_exactly(self, count):
        while len(self.buffer) < count:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise RuntimeError("X server closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def _setup(self):
        self.sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._read_exactly(8)
        status, _, _, _, length = struct.unpack("<BBHHH", head)
        body = self._read_exactly(length * 4)
        if status != 1:
            raise RuntimeError("X server refused the connection: %r" % body)
        vendor_length = struct.unpack_from("<H", body, 16)[0]
        formats = body[21]
        offset = 32 + ((vendor_length + 3) & ~3) + 8 * formats
        self.root = struct.unpack_from("<I", body, offset)[0]

    def _request(self, data):
        self.sock.sendall(data)
        self.sequence = (self.sequence + 1) & 0xFFFF
        return self.sequence

    def _read_packet(self):
        """One reply, error or event; events are queued with their time."""
        packet = self._read_exactly(32)
        now = time.monotonic()
        kind = packet[0]
        if kind == 1:
            extra = struct.unpack_from("<I", packet, 4)[0]
            return ("reply", packet + self._read_exactly(extra * 4))
        if kind == 0:
            return ("error", packet)
        self._note(now, packet)
        return ("event", packet)

    def _await_reply(self, sequence):
        while True:
            kind, packet = self._read_packet()
            if kind in ("reply", "error") and struct.unpack_from("<H", packet, 2)[0] == sequence:
                return packet if kind == "reply" else None

    def _intern_atom(self, name):
        padded = name + b"\0" * ((4 - len(name) % 4) % 4)
        sequence = self._request(struct.pack("<BBHHxx", 16, 0, 2 + len(padded) // 4, len(name)) + padded)
        reply = self._await_reply(sequence)
        return struct.unpack_from("<I", reply, 8)[0]

    def _sync(self):
        # GetInputFocus as a round trip.
        self._await_reply(self._request(struct.pack("<BxH", 43, 1)))

    def _property(self, window, atom, length=64):
        sequence = self._request(struct.pack("<BBHIIIII", 20, 0, 6, window, atom, 0, 0, length))
        reply = self._await_reply(sequence)
        if reply is None:
            return None  # the window is gone
        fmt = reply[1]
        count = struct.unpack_from("<I", reply, 16)[0]
        return reply[32 : 32 + count * (fmt // 8)]

    def window_pid(self, window):
        value = self._property(window, self.pid_atom, 1)
        return struct.unpack("<I", value)[0] if value and len(value) == 4 else None

    def window_name(self, window):
        value = self._property(window, 39)  # WM_NAME
        return value.decode("utf-8", "replace") if value else ""

    def _note(self, now, packet):
        code = packet[0] & 0x7F
        if code == self.CREATE_NOTIFY:
            window, _, _, width, height = struct.unpack_from("<IhhHH", packet, 8)
            self.sizes[window] = (width, height)
        elif code == self.CONFIGURE_NOTIFY:
            window = struct.unpack_from("<I", packet, 8)[0]
            width, height = struct.unpack_from("<HH", packet, 20)
            self.sizes[window] = (width, height)
        self.events.append((now, packet))

    def next_event(self, deadline):
        """The next (time, code, window, override_redirect), or None at the deadline."""
        while not self.events:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            if not self.buffer:
                readable, _, _ = select.select([self.sock], [], [], remaining)
                if not readable:
                    return None
            self._read_packet()
        now, packet = self.events.pop(0)
        code = packet[0] & 0x7F
        window = struct.unpack_from("<I", packet, 8)[0] if code in (17, 18, 19) else 0
        override = bool(packet[12]) if code == self.MAP_NOTIFY else False
        return now, code, window, override


class WindowTracker:
    """The mapped top-level windows of one process, by its pid."""

    def __init__(self, watcher, pid, main_title):
        self.watcher = watcher
        self.pid = pid
        self.main_title = re.compile(main_title)
        self.mapped = {}  # window -> time mapped
        self.main_mapped_at = None
        self.both_mapped_at = None
        self.other_processes = 0

    def pump(self, deadline):
        """Handles the events until the deadline; False when none came."""
        event = self.watcher.next_event(deadline)
        if event is None:
            return False
        when, code, window, override = event
        if code == XWatcher.MAP_NOTIFY and not override:
            if self.watcher.window_pid(window) != self.pid:
                self.other_processes += 1
                return True
            self.mapped[window] = when
            if self.main_mapped_at is None and self.main_title.search(self.watcher.window_name(window)):
                self.main_mapped_at = when
        elif code in (XWatcher.UNMAP_NOTIFY, XWatcher.DESTROY_NOTIFY):
            self.mapped.pop(window, None)
        if self.both_mapped_at is None and self.main_mapped_at is not None and len(self.large_windows()) >= 2:
            self.both_mapped_at = when
        return True

    def large_windows(self):
        """The mapped windows at least 200 pixels wide (the start-up also maps small ones for a moment)."""
        return [w for w in self.mapped if self.watcher.sizes.get(w, (0, 0))[0] >= 200]

    def wait_until(self, condition, timeout):
        deadline = time.monotonic() + timeout
        while not condition():
            if not self.pump(deadline) and time.monotonic() >= deadline:
                return False
        return True

    def drain(self, seconds):
        """Keeps following the windows for SECONDS."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.pump(deadline)


# --- the processes


def read_cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # fields[0] is the state (the third field of the line): utime and stime are the 14th and 15th.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def read_peak_rss_mib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    raise RuntimeError("no VmHWM for %d" % pid)


def thread_wakeups(pid):
    """Per thread (by id): its name, context switches, CPU ns and voluntary
    context switches (the times it slept and was woken) so far."""
    result = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            base = "/proc/%d/task/%s/" % (pid, tid)
            with open(base + "comm") as f:
                name = f.read().strip()
            switches = voluntary = 0
            with open(base + "status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
                    if line.startswith("voluntary_ctxt_switches"):
                        voluntary = int(line.split()[1])
            with open(base + "schedstat") as f:
                cpu_ns = int(f.read().split()[0])
            result[tid] = (name, switches, cpu_ns, voluntary)
        except OSError:
            continue  # the thread ended meanwhile
    return result


def message_thread_wakeups(pid, before, after, seconds):
    """The message thread's (the process's first thread's) wake-ups per
    second: its voluntary context switches (a preemption by another process
    is no wake-up of its own)."""
    tid = str(pid)
    return (after[tid][3] - before.get(tid, after[tid])[3]) / seconds


def describe_wakeups(before, after, seconds):
    lines = []
    for tid, (name, switches, cpu_ns, _) in sorted(after.items(), key=lambda item: int(item[0])):
        old = before.get(tid, (name, 0, 0, 0))
        lines.append(
            "    %-24s %7.1f wake-ups/s %8.2f ms CPU"
            % ("%s[%s]" % (name, tid), (switches - old[1]) / seconds, (cpu_ns - old[2]) / 1e6)
        )
    return "\n".join(lines)


def make_user(root, name, preferences):
    home = os.path.join(root, name)
    os.makedirs(os.path.join(home, ".config"), exist_ok=True)
    runtime = os.path.join(root, "runtime-" + name)
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    if preferences is not None:
        settings = os.path.join(home, SETTINGS_FOLDER)
        os.makedirs(settings, exist_ok=True)
        with open(os.path.join(settings, "PreferencesData.xml"), "w") as f:
            f.write(preferences)
    return home, runtime


def run_once(
    watcher,
    display_number,
    command,
    home,
    runtime,
    main_title,
    idle_seconds,
    settle_seconds,
    label,
    windows=2,
    extra_env=None,
    dialog_life=None,
    waiting_title=None,
):
    """One launch: start-up ms, peak RSS MiB, idle CPU s and message-thread
    wake-ups per second while idle (both None when not asked). The idle
    window begins once WINDOWS large windows are mapped. With DIALOG_LIFE
    (a window title's pattern) the measurement is instead the life of that
    window (a dialog that closes by itself): CPU seconds per second and
    wake-ups."""
    env = dict(os.environ)
    env.update(
        DISPLAY=":%d" % display_number,
        HOME=home,
        XDG_CONFIG_HOME=os.path.join(home, ".config"),
        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
        XDG_RUNTIME_DIR=runtime,
    )
    for variable in ("PELLIX_VIRTUAL_INSTRUMENT_FAULTS", "PELLIX_VIRTUAL_INSTRUMENT_MEMORY", "PELLIX_LOG_PROMPTS"):
        env.pop(variable, None)
    env.update(extra_env or {})
    # Windows of an earlier run mapped late are nobody's now.
    watcher.events.clear()
    started = time.monotonic()
    process = subprocess.Popen(
        command, cwd=home, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE
    )
    tracker = WindowTracker(watcher, process.pid, main_title)
    try:
        if not tracker.wait_until(lambda: tracker.main_mapped_at is not None, 60):
            raise RuntimeError("%s: no main window within 60 s" % label)
        startup_ms = (tracker.main_mapped_at - started) * 1000.0
        if not tracker.wait_until(lambda: tracker.both_mapped_at is not None, 20):
            raise RuntimeError("%s: no second window within 20 s" % label)
        second_ms = (tracker.both_mapped_at - started) * 1000.0
        if dialog_life:
            return (startup_ms, None) + measure_dialog_life(tracker, process.pid, label, dialog_life)
        if not tracker.wait_until(lambda: len(tracker.large_windows()) >= windows, 20):
            raise RuntimeError("%s: not %d windows within 20 s" % (label, windows))
        if waiting_title is not None and not tracker.wait_until(
            lambda: any(re.search(waiting_title, tracker.watcher.window_name(w)) for w in tracker.mapped), 20
        ):
            raise RuntimeError("%s: no window titled %s within 20 s" % (label, waiting_title))
        # The idle window is measured from the moment every window it needs shows.
        ready_at = tracker.both_mapped_at if windows <= 2 else time.monotonic()
        tracker.drain(max(0.0, tracker.both_mapped_at + 1.0 - time.monotonic()))
        peak_mib = read_peak_rss_mib(process.pid)
        idle_cpu = wakeups = None
        if idle_seconds > 0:
            tracker.drain(max(0.0, ready_at + settle_seconds - time.monotonic()))
            threads_before = thread_wakeups(process.pid)
            cpu_before = read_cpu_seconds(process.pid)
            idle_started = time.monotonic()
            tracker.drain(idle_seconds)
            cpu_after = read_cpu_seconds(process.pid)
            idle_elapsed = time.monotonic() - idle_started
            threads_after = thread_wakeups(process.pid)
            idle_cpu = cpu_after - cpu_before
            wakeups = message_thread_wakeups(process.pid, threads_before, threads_after, idle_elapsed)
            if len(tracker.large_windows()) < windows:
                raise RuntimeError("%s: a window closed while idle" % label)
            later_peak = read_peak_rss_mib(process.pid)
            log(
                "  %s idle %.1f s: %.2f s CPU; peak RSS then %.1f MiB; threads:\n%s"
                % (label, idle_elapsed, idle_cpu, later_peak, describe_wakeups(threads_before, threads_after, idle_elapsed))
            )
        sizes = " ".join("%dx%d" % watcher.sizes[w] for w in tracker.large_windows())
        log(
            "  %s: main window %.1f ms, both windows %.1f ms (%s), peak RSS %.1f MiB%s"
            % (
                label,
                startup_ms,
                second_ms,
                sizes,
                peak_mib,
                "" if idle_cpu is None else ", idle %.2f s CPU" % idle_cpu,
            )
        )
        return startup_ms, peak_mib, idle_cpu, wakeups
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGINT)
            try:
                process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                log("  %s did not quit on SIGINT; killed" % label)
                process.kill()
                process.wait()
        errors = process.stderr.read().decode("utf-8", "replace").strip()
        process.stderr.close()
        if errors:
            log("  %s said: %s" % (label, errors[-2000:]))
        if process.returncode not in (0, None):
            log("  %s exited with status %s" % (label, process.returncode))


def measure_dialog_life(tracker, pid, label, title):
    """From a window titled TITLE mapped (a dialog) until it is unmapped: the
    process's CPU seconds per second and the message thread's wake-ups."""
    pattern = re.compile(title)
    found = []

    def dialog_shows():
        found[:] = [w for w in tracker.mapped if pattern.search(tracker.watcher.window_name(w))]
        return bool(found)

    if not tracker.wait_until(dialog_shows, 30):
        raise RuntimeError("%s: no dialog within 30 s" % label)
    dialog = found[0]
    threads_before = thread_wakeups(pid)
    cpu_before = read_cpu_seconds(pid)
    opened = time.monotonic()
    if not tracker.wait_until(lambda: dialog not in tracker.mapped, 60):
        raise RuntimeError("%s: the dialog did not close within 60 s" % label)
    elapsed = time.monotonic() - opened
    threads_after = thread_wakeups(pid)
    cpu = (read_cpu_seconds(pid) - cpu_before) / elapsed
    wakeups = message_thread_wakeups(pid, threads_before, threads_after, elapsed)
    log(
        "  %s: dialog open %.3f s, %.3f s CPU per s, message thread %.1f wake-ups/s; threads:\n%s"
        % (label, elapsed, cpu, wakeups, describe_wakeups(threads_before, threads_after, elapsed))
    )
    return cpu, wakeups


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-noreset", "-nolisten", "tcp"],
        pass_fds=(write_end,),
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    os.close(write_end)
    ready, _, _ = select.select([read_end], [], [], 20)
    if not ready:
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    display = int(os.read(read_end, 64).decode().strip())
    os.close(read_end)
    return xvfb, display


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--librarian", required=True, help="the pellix-t9-librarian executable")
    parser.add_argument("--minimal-app", required=True, help="the minimal_window_app executable")
    parser.add_argument("--repeat", type=int, default=5, help="repetitions (default 5)")
    parser.add_argument("--idle-seconds", type=float, default=30.0, help="length of the idle window (default 30)")
    parser.add_argument(
        "--settle-seconds", type=float, default=3.0, help="from both windows mapped to the idle window (default 3)"
    )
    args = parser.parse_args()

    librarian = [os.path.abspath(args.librarian), "--virtual-instrument"]
    minimal = [os.path.abspath(args.minimal_app), "--two-windows"]
    librarian_title = r"^Pellix T9 Librarian"
    minimal_title = r"^Minimal Window App"
    idle_name = "idle CPU %g s" % args.idle_seconds

    samples = {}

    def add(name, value):
        samples.setdefault(name, []).append(round(value, 3))

    # A server that another program's server, starting at the same moment,
    # raced for its display number is given up and started again.
    for attempt in range(3):
        xvfb, display = start_xvfb()
        try:
            watcher = XWatcher(display)
            break
        except (OSError, RuntimeError) as error:
            log("Xvfb on :%d cannot be reached (%s); starting another" % (display, error))
            xvfb.kill()
            xvfb.wait()
            if attempt == 2:
                raise
    work = tempfile.mkdtemp(prefix="pellix-measure-app-")
    try:
        for repetition in range(args.repeat):
            log("repetition %d of %d" % (repetition + 1, args.repeat))
            user_home, user_runtime = make_user(work, "user%d" % repetition, LIBRARIAN_PREFERENCES)
            runs = [
                ("first", "ours", librarian, (user_home, user_runtime), librarian_title, 0),
                ("first", "minimal app", minimal, make_user(work, "minimal%da" % repetition, None), minimal_title, 0),
                ("second", "ours", librarian, (user_home, user_runtime), librarian_title, args.idle_seconds),
                (
                    "second",
                    "minimal app",
                    minimal,
                    make_user(work, "minimal%db" % repetition, None),
                    minimal_title,
                    args.idle_seconds,
                ),
            ]
            for start, side, command, (home, runtime), title, idle in runs:
                startup_ms, peak_mib, idle_cpu, wakeups = run_once(
                    watcher,
                    display,
                    command,
                    home,
                    runtime,
                    title,
                    idle,
                    args.settle_seconds,
                    "%s %s" % (side, start),
                )
                add("start-up %s / %s" % (start, side), startup_ms)
                add("peak RSS %s / %s" % (start, side), peak_mib)
                if idle_cpu is not None:
                    add("%s / %s" % (idle_name, side), idle_cpu)
                    add("wake-ups at rest / %s" % side, wakeups)

            # No instrument at all: the start-up ends in the "not connected" alert.
            home, runtime = make_user(work, "alone%d" % repetition, None)
            _, _, idle_cpu, wakeups = run_once(
                watcher,
                display,
                [os.path.abspath(args.librarian)],
                home,
                runtime,
                librarian_title,
                args.idle_seconds,
                args.settle_seconds,
                "ours, alert waiting",
                windows=3,
                # The receive's dialog, which says "Pellix T9 is not connected." and waits.
                waiting_title=r"^Receive Library Data$",
            )
            add("%s, alert / ours" % idle_name, idle_cpu)
            add("wake-ups, alert / ours", wakeups)
            # The minimal application with a third window of the alert's size, at rest:
            # what a third window costs by itself.
            _, _, idle_cpu, wakeups = run_once(
                watcher,
                display,
                [os.path.abspath(args.minimal_app), "--three-windows"],
                *make_user(work, "minimal%dc" % repetition, None),
                minimal_title,
                args.idle_seconds,
                args.settle_seconds,
                "minimal app, three windows",
                windows=3,
            )
            add("%s, three windows / minimal app" % idle_name, idle_cpu)
            add("wake-ups, three windows / minimal app", wakeups)

            # The start-up receive at cable speed, under its progress dialog.
            home, runtime = make_user(work, "receiving%d" % repetition, RECEIVING_PREFERENCES)
            _, _, cpu, wakeups = run_once(
                watcher,
                display,
                librarian,
                home,
                runtime,
                librarian_title,
                0,
                args.settle_seconds,
                "ours, receiving",
                extra_env={"PELLIX_VIRTUAL_INSTRUMENT_FAULTS": "paced"},
                dialog_life=r"^Receive Library Data$",
            )
            add("receive dialog / CPU", cpu)
            add("receive dialog / wake-ups", wakeups)
    finally:
        watcher.close()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    units = {
        "start-up": "ms",
        "peak RSS": "MiB",
        "idle CPU": "s CPU",
        "wake-ups": "1/s",
        "receive dialog / CPU": "CPU s/s",
        "receive dialog / wake-ups": "1/s",
    }
    for name, values in samples.items():
        unit = next(u for prefix, u in units.items() if name.startswith(prefix))
        print(json.dumps({"name": name, "unit": unit, "samples": values}), flush=True)


if __name__ == "__main__":
    main()
