#!/usr/bin/env python3
"""Fails when a source file of the lower layers reaches a GUI header.

Reads the build's compile_commands.json, takes the files compiled into the
checked targets (pellix_platform and pellix_core unless --target is given) and
follows their includes through the project's own headers. A quoted include is
looked up next to the including file, then under the source root; an angled
one under the source root only; an include found in neither is not ours and is
not followed. A file reaching a JUCE GUI module or a header in one of the GUI
folders below is reported with the chain of headers that led there. A relative
"directory" in compile_commands.json is taken from the file's own folder.

    check-layers.py --root SOURCE_ROOT [--target NAME ...] compile_commands.json

Exit status: 0 clean, 1 violations found, 2 usage error.
"""
import argparse
import json
import os
import re
import shlex
import sys
from collections import deque

CHECKED_TARGETS = ["pellix_platform", "pellix_core"]

# Folders of the source root that hold windows and components.
GUI_FOLDERS = [
    "components/",
    "product/ui/",
    "product/menu/",
    "product/window/",
]

# JUCE modules that bring in the GUI, matched on the include's first component.
GUI_MODULE = re.compile(r"(juce_gui_\w+|juce_graphics|juce_opengl|juce_audio_utils)(/|$)")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)


def usage_error(message):
    print(f"check-layers: {message}", file=sys.stderr)
    sys.exit(2)


def object_path(entry):
    if "output" in entry:
        return entry["output"]
    args = entry.get("arguments") or shlex.split(entry.get("command", ""))
    return next((args[i + 1] for i in range(len(args) - 1) if args[i] == "-o"), "")


def sources_of(compile_commands, targets):
    try:
        with open(compile_commands, encoding="utf-8") as f:
            entries = json.load(f)
    except (OSError, ValueError) as error:
        usage_error(f"cannot read {compile_commands}: {error}")
    base = os.path.dirname(os.path.abspath(compile_commands))
    markers = [f"CMakeFiles/{target}.dir/" for target in targets]
    sources = set()
    for entry in entries:
        if any(marker in object_path(entry) for marker in markers):
            directory = os.path.join(base, entry.get("directory", "."))
            sources.add(os.path.normpath(os.path.join(directory, entry["file"])))
    return sorted(sources)


class IncludeGraph:
    def __init__(self, root):
        self.root = root
        self.cache = {}

    def name(self, path):
        return os.path.relpath(path, self.root).replace(os.sep, "/")

    def includes(self, path):
        """The includes of a file: ('gui', text), ('file', path) or ('forbidden', path)."""
        if path not in self.cache:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = BLOCK_COMMENT.sub("", f.read())
            except OSError as error:
                usage_error(f"cannot read {path}: {error}")
            found = []
            for delimiter, included in INCLUDE.findall(text):
                if GUI_MODULE.match(included):
                    found.append(("gui", f"<{included}>"))
                    continue
                folders = [os.path.dirname(path)] if delimiter == '"' else []
                for folder in folders + [self.root]:
                    candidate = os.path.normpath(os.path.join(folder, included))
                    if os.path.isfile(candidate):
                        gui = any(self.name(candidate).startswith(g) for g in GUI_FOLDERS)
                        found.append(("forbidden" if gui else "file", candidate))
                        break
            self.cache[path] = found
        return self.cache[path]

    def violations(self, source):
        """Each GUI header the source reaches, with the shortest chain of headers to it."""
        reached = {}
        seen = {source}
        queue = deque([(source, [])])
        while queue:
            path, chain = queue.popleft()
            for kind, included in self.includes(path):
                if kind == "file":
                    if included not in seen:
                        seen.add(included)
                        queue.append((included, chain + [self.name(included)]))
                    continue
                header = included if kind == "gui" else self.name(included)
                reached.setdefault(header, chain)
        return reached


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("compile_commands", help="the build's compile_commands.json")
    parser.add_argument("--root", required=True, help="the source root, where quoted includes start")
    parser.add_argument("--target", action="append", help="a target to check (repeatable)")
    args = parser.parse_args()

    root = os.path.abspath(args.root)
    if not os.path.isdir(root):
        usage_error(f"no source root at {args.root}")
    targets = args.target or CHECKED_TARGETS
    sources = sources_of(args.compile_commands, targets)
    if not sources:
        usage_error(f"no files of {', '.join(targets)} in {args.compile_commands}")

    graph = IncludeGraph(root)
    failed = 0
    for source in sources:
        reached = graph.violations(source)
        for header, chain in sorted(reached.items()):
            via = f" (via {' -> '.join(chain)})" if chain else ""
            print(f"{graph.name(source)}: includes {header}{via}")
        failed += bool(reached)
    checked = f"{len(sources)} file{'s' if len(sources) != 1 else ''} of {', '.join(targets)}"
    if failed:
        print(f"check-layers: {failed} of {checked} reach a GUI header")
        return 1
    print(f"check-layers: OK, {checked} checked, no GUI header reached")
    return 0


if __name__ == "__main__":
    sys.exit(main())
