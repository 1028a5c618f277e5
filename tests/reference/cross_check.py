#!/usr/bin/env python3
"""The Python reference reader and writer against pellix-t9-tool: each reads
the other's library, program and preset files, both list them byte for byte
alike, and both refuse broken files with the same message.

usage: cross_check.py PELLIX_T9_TOOL PELLIX_REFERENCE_PY
"""
import importlib.util
import os
import subprocess
import sys
import tempfile
import zipfile

TOOL, REFERENCE = sys.argv[1], sys.argv[2]

spec = importlib.util.spec_from_file_location("pellix_reference", REFERENCE)
reference = importlib.util.module_from_spec(spec)
spec.loader.exec_module(reference)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, file=sys.stderr)


def run(command):
    return subprocess.run(command, capture_output=True, timeout=60)


def tool(*arguments):
    return run([TOOL, *arguments])


def python(*arguments):
    return run([sys.executable, REFERENCE, *arguments])


def varied_library():
    """14 programs that touch every column: names of 16 characters, cut by a
    high byte and empty; unknown codes; repeat on at both ends of the tempo
    table; programmers and comments with markup, control and non-ASCII
    characters."""
    names = [b"SIXTEEN CHARS OK", b"AB\x85CD", b"", b"a&b<c>d'e\"f", b"init", b"Bass 2",
             b"x" * 16, b"Lead!?#$%()*+,-.", b"/:;<=>@", b"Pad", b"Q", b"7", b"zz", b"END"]
    programmers = ["Someone", "\u5c71\u7530 \u592a\u90ce", "a&b<c>\"d'^`", "  ", " padded ", "keys \U0001f3b9",
                   "", "\u00dcmlaut", "two\nlines", "tab\tinside", "{|}~\\[]", "x", "Z", "last"]
    comments = ["line one\r\nline two", "", "<![CDATA[not]]>", "&amp; literal", "\u00e9", "   ", "c",
                "", "\x7f", "^`", "", "long " * 40, "k", ""]
    tempo_words = [0x3FC0, 0xC000, 0x0040, 0x1234, 0xFFFF, 0, 0x2000]
    programs = []
    for slot in range(reference.SLOT_COUNT):
        binary = bytearray(reference.INIT_BINARY)
        binary[16:32] = names[slot].ljust(16, b"\0")
        binary[42:44] = tempo_words[slot % len(tempo_words)].to_bytes(2, "little")
        binary[56] = slot % 7
        binary[57] = slot % 8
        binary[58] = (slot * 3) % 8
        binary[63] = (0, 1, 255)[slot % 3]
        binary[64 + slot] = 0xA5  # an opaque byte that must travel unchanged
        programs.append(reference.Program(bytes(binary), programmers[slot], comments[slot]))
    return programs


def rewrite(source, target, replace=None, drop=()):
    """Copies an archive with some entries replaced or left out."""
    replace = replace or {}
    with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as new:
        for entry in old.infolist():
            if entry.filename not in drop:
                new.writestr(entry.filename, replace.get(entry.filename, old.read(entry)))


def compare_listings(path, what):
    by_tool, by_python = tool("list", path), python("list", path)
    check(by_tool.returncode == 0, f"the tool lists {what}: {by_tool.stderr!r}")
    check(by_python.returncode == 0, f"the reference lists {what}: {by_python.stderr!r}")
    check(by_tool.stdout == by_python.stdout,
          f"both list {what} alike\n--- tool\n{by_tool.stdout!r}\n--- reference\n{by_python.stdout!r}")
    return by_tool.stdout.decode("utf-8")


with tempfile.TemporaryDirectory() as folder:
    def path(name):
        return os.path.join(folder, name)

    # Python writes a library; the tool reads it and writes all three kinds of file.
    original = varied_library()
    reference.write_library(path("python.plxlib"), original)
    compare_listings(path("python.plxlib"), "a library written by the reference")

    preset_options = ["--data-id", "ID \u00fc & <1>", "--name", "Name \u4e2d", "--author", "A \"quoted\" one",
                      "--copyright", "(c) 2013 ^`", "--date", "1 Jan 2013", "--prefix", "PX", "--version", "7",
                      "--programs", "20"]
    for name, options in (("tool.plxlib", []), ("tool.plxprog", ["--slot", "B3"]), ("tool.plxpreset", preset_options),
                          ("all.plxpreset", [])):
        made = tool("convert", path("python.plxlib"), path(name), *options)
        check(made.returncode == 0, f"the tool converts to {name}: {made.stderr!r}")

    # Every byte, programmer and comment survives the tool's reading and writing.
    for what, programs, expected in (
            ("library", reference.read_library(path("tool.plxlib")), original),
            ("program", [reference.read_program_file(path("tool.plxprog"))], [original[9]]),
            ("preset", reference.read_preset(path("tool.plxpreset")).programs[:14], original)):
        check([(p.binary, p.programmer, p.comment) for p in programs] ==
              [(p.binary, p.programmer.strip() and p.programmer, p.comment.strip() and p.comment) for p in expected],
              f"the reference reads the {what} written by the tool with every byte and text")

    compare_listings(path("tool.plxlib"), "a library written by the tool")
    compare_listings(path("tool.plxprog"), "a program file written by the tool")
    listing = compare_listings(path("tool.plxpreset"), "a preset written by the tool")
    check(listing.startswith("DataID\tID \u00fc & <1>\nName\tName \u4e2d\n") and "NumOfProg\t20\n" in listing
          and "\n20\t" in listing and "\n21\t" not in listing,
          "the preset listing shows its information and its 20 programs in use")
    compare_listings(path("all.plxpreset"), "a preset of the whole library written by the tool")

    # The tool reads the reference's 500-program preset.
    made = python("write-preset", path("python.plxpreset"))
    check(made.returncode == 0, f"the reference writes a preset: {made.stderr!r}")
    listing = compare_listings(path("python.plxpreset"), "a preset written by the reference")
    lines = listing.splitlines()
    check(lines[:2] == ["DataID\tBENCH", "Name\tBenchmark BENCH"], "the preset's information reads back")
    program_lines = lines[lines.index("SLOT\tNAME\tVCO1\tVCO2\tSCALE\tREPEAT\tAUTHOR") + 1:]
    check([line.split("\t")[1] for line in program_lines] == [f"Program {n}" for n in range(500)]
          and all(line.endswith("\tSomeone") for line in program_lines),
          "the tool lists the 500 programs the reference wrote, by name and author")

    # A preset the reference writes with every information field set; NumOfProg 0 means all 500 are in use.
    information = reference.PresetInformation("D\u00e4ta/ID", "N&me", "\u4f5c\u8005", "(c) <2013>", "2013-01-01", "P^",
                                              -3, 0)
    reference.write_preset(path("information.plxpreset"), reference.Preset(information, original))
    listing = compare_listings(path("information.plxpreset"), "a preset with its information written by the reference")
    check(listing.startswith("DataID\tD\u00e4ta/ID\nName\tN&me\nAuthor\t\u4f5c\u8005\nCopyright\t(c) <2013>\n"
                             "Date\t2013-01-01\nPrefix\tP^\nVersion\t-3\nNumOfProg\t0\n")
          and "\n500\tinit\t" in listing, "the tool reads the information the reference wrote")

    # Broken files: the same refusal from both.
    library = path("python.plxlib")
    with open(path("not-a-zip.plxlib"), "wb") as out:
        out.write(b"PK\x03\x04 but nothing more")
    index = zipfile.ZipFile(library).read("FileInformation.xml")
    rewrite(library, path("other-product.plxlib"),
            {"FileInformation.xml": index.replace(b"pellix t9", b"Pellix T9")})
    rewrite(library, path("longer-product.plxlib"),
            {"FileInformation.xml": index.replace(b"pellix t9", b"the pellix t9 mk2")})
    rewrite(library, path("other-root.plxlib"),
            {"FileInformation.xml": index.replace(b"VakraMSLibrarian_Data", b"Other_Data")})
    rewrite(library, path("broken-index.plxlib"), {"FileInformation.xml": index[:-40]})
    rewrite(library, path("no-index.plxlib"), drop={"FileInformation.xml"})
    rewrite(library, path("short-binary.plxlib"), {"Prog_005.prog_bin": original[5].binary[:79]})
    rewrite(library, path("long-binary.plxlib"), {"Prog_005.prog_bin": original[5].binary + b"\xff" * 944})
    rewrite(library, path("broken-information.plxlib"), {"Prog_013.prog_info": b"<pellix_ProgramInformation>"})
    rewrite(library, path("other-information.plxlib"),
            {"Prog_000.prog_info": b"<Other><Programmer>x</Programmer></Other>"})
    rewrite(library, path("missing-binary.plxlib"), drop={"Prog_007.prog_bin"})
    rewrite(path("tool.plxpreset"), path("broken-preset-information.plxpreset"),
            {"PresetInformation.xml": b"<Pellix_Preset/>"})
    os.symlink(library, path("library-as.plxpreset"))
    os.symlink(library, path("library-as.plxprog"))
    os.mkdir(path("folder.plxlib"))

    cases = ["not-a-zip.plxlib", "other-product.plxlib", "longer-product.plxlib", "other-root.plxlib",
             "broken-index.plxlib", "no-index.plxlib", "short-binary.plxlib", "long-binary.plxlib",
             "broken-information.plxlib", "other-information.plxlib", "missing-binary.plxlib",
             "broken-preset-information.plxpreset", "library-as.plxpreset", "library-as.plxprog",
             "folder.plxlib", "missing.plxlib", "library.txt"]
    refused = 0
    for name in cases:
        by_tool, by_python = tool("list", path(name)), python("list", path(name))
        tool_message = by_tool.stderr.decode().partition(": ")[2]
        python_message = by_python.stderr.decode().partition(": ")[2]
        check((by_tool.returncode == 0) == (by_python.returncode == 0) and by_tool.stdout == by_python.stdout
              and tool_message == python_message,
              f"{name}: tool {by_tool.returncode} {by_tool.stderr!r}, reference {by_python.returncode} "
              f"{by_python.stderr!r}")
        refused += by_tool.returncode != 0
    check(refused == len(cases) - 3, f"the tool refuses all broken files but three, refused {refused}")

if failures:
    print(f"{len(failures)} check(s) failed", file=sys.stderr)
    sys.exit(1)
print("the reference and the tool agree")
