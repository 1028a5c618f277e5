#!/usr/bin/env python3
"""A second, independent reader and writer of the librarian's data files in
plain Python (standard library only): library (.plxlib), program (.plxprog) and
preset (.plxpreset) files and the preset folder's index.

It serves as the yardstick the benchmarks compare our own reader and writer
with, and as a cross-check of the format: each side reads the other's files.

    pellix_reference.py list FILE
        prints what `pellix-t9-tool list FILE` prints
    pellix_reference.py write-preset OUT
    pellix_reference.py write-library OUT
    pellix_reference.py write-folder FOLDER [--count N]
        write the benchmark's sample preset, library, or a preset folder of N
        sample presets with its index
    pellix_reference.py write-collection FOLDER
        write the search benchmark's collection: 2,000 library files in
        nested folders and 20 presets of 500 programs (38,000 programs)
    pellix_reference.py time OPERATION ARGS [--repeat N] [--name NAME]
        runs OPERATION N times and prints one JSON line with the times in ms;
        OPERATION is read-preset FILE, read-library FILE, write-preset OUT,
        reload-folder FOLDER or scan FOLDER (every library, program and preset
        file under FOLDER, hidden folders and links left out, read into a list
        of each program's name, author and place)
"""

import io
import json
import os
import re
import sys
import time
import xml.etree.ElementTree as ET
import zipfile
from zlib import error as zlib_error  # zipfile lets it through for damaged deflate data

# ---------------------------------------------------------------------------
# Programs

BINARY_SIZE = 80
SLOT_COUNT = 14
PRESET_PROGRAM_COUNT = 500

INIT_BINARY = bytes.fromhex(
    "50524f4701000000"
    "0000000000000000"
    "696e697400000000"
    "0000000000000000"
    "00000000ff3fff3f"
    "ff3f000000000000"
    "0000000000200020"
    "0200000000000000"
    "0000000000000000"
    "4807020a03030300"
)

VCO1_TEXTS = ("TRI.", "SQU.", "SAW", "CHO1", "CHO2", "MUTE")
VCO2_TEXTS = ("DUET", "MOD1", "MOD2", "MOD3", "NOISE1", "NOISE2")
SCALES = (32, 16, 8, 4, 2)

# Beats per minute of the repeat function, by tempo index.
REPEAT_TEMPI = (
    30, 31, 33, 34, 35, 36, 38, 39, 40, 42, 43, 44, 45, 47, 48, 49,
    51, 52, 53, 54, 56, 57, 58, 60, 61, 62, 63, 65, 66, 67, 69, 70,
    71, 72, 74, 75, 76, 78, 79, 80, 81, 83, 84, 85, 87, 88, 89, 90,
    92, 93, 94, 96, 97, 98, 99, 101, 102, 103, 105, 106, 107, 108, 110, 111,
    112, 114, 115, 116, 117, 119, 120, 121, 123, 124, 125, 126, 128, 129, 130, 132,
    133, 134, 136, 137, 138, 139, 141, 142, 143, 145, 146, 147, 149, 150, 151, 152,
    154, 155, 156, 158, 159, 160, 162, 163, 164, 165, 167, 168, 169, 171, 172, 173,
    174, 176, 177, 178, 180, 181, 182, 184, 185, 186, 187, 189, 190, 191, 193, 194,
    195, 197, 198, 199, 200, 202, 203, 204, 206, 207, 208, 210, 211, 212, 213, 215,
    216, 217, 219, 220, 221, 222, 224, 225, 226, 228, 229, 230, 232, 233, 234, 235,
    237, 238, 239, 241, 242, 243, 245, 246, 247, 248, 250, 251, 252, 254, 255, 256,
    258, 259, 260, 261, 263, 264, 265, 267, 268, 269, 270, 272, 273, 274, 276, 277,
    278, 280, 281, 282, 283, 285, 286, 287, 289, 290, 291, 293, 294, 295, 296, 298,
    299, 300, 302, 303, 304, 306, 307, 308, 309, 311, 312, 313, 315, 316, 317, 318,
    320, 321, 322, 324, 325, 326, 328, 329, 330, 331, 333, 334, 335, 337, 338, 339,
    341, 342, 343, 344, 346, 347, 348, 350, 351, 352, 354, 355, 356, 357, 359, 360,
)
assert len(INIT_BINARY) == BINARY_SIZE and len(REPEAT_TEMPI) == 256


class Program:
    """One program: its 80 bytes and the librarian's programmer and comment."""

    __slots__ = ("binary", "programmer", "comment")

    def __init__(self, binary=INIT_BINARY, programmer="", comment=""):
        self.binary = binary
        self.programmer = programmer
        self.comment = comment

    @property
    def name(self):
        # Bytes 16 to 31; the name ends at a zero byte or at a byte of 0x80 or above.
        length = 0
        for byte in self.binary[16:32]:
            if byte == 0 or byte >= 0x80:
                break
            length += 1
        return self.binary[16:16 + length].decode("ascii")

    def with_name(self, name):
        field = name.encode("ascii")[:16].ljust(16, b"\0")
        return Program(self.binary[:16] + field + self.binary[32:], self.programmer, self.comment)

    @property
    def scale(self):
        code = self.binary[56]
        return SCALES[code] if code < len(SCALES) else 0

    @property
    def vco1_text(self):
        code = self.binary[57]
        return VCO1_TEXTS[code] if code < len(VCO1_TEXTS) else "N.A."

    @property
    def vco2_text(self):
        code = self.binary[58]
        return VCO2_TEXTS[code] if code < len(VCO2_TEXTS) else "N.A."

    @property
    def repeat_text(self):
        if self.binary[63] == 0:
            return "OFF"
        tempo_word = self.binary[42] | (self.binary[43] << 8)
        return f"{REPEAT_TEMPI[(tempo_word >> 6) & 0xFF]} BPM"


class PresetInformation:
    __slots__ = ("data_id", "name", "author", "copyright", "date", "prefix", "version", "num_of_prog")

    def __init__(self, data_id="", name="", author="", copyright="", date="", prefix="", version=0,
                 num_of_prog=PRESET_PROGRAM_COUNT):
        self.data_id = data_id
        self.name = name
        self.author = author
        self.copyright = copyright
        self.date = date
        self.prefix = prefix
        self.version = version
        self.num_of_prog = num_of_prog

    def programs_in_use(self):
        return self.num_of_prog if 1 <= self.num_of_prog <= PRESET_PROGRAM_COUNT else PRESET_PROGRAM_COUNT


class Preset:
    __slots__ = ("information", "programs")

    def __init__(self, information, programs):
        self.information = information
        self.programs = programs


# ---------------------------------------------------------------------------
# Results

READ_ERROR_TEXTS = {
    1: "Could not open file.",
    13: "File is not a Pellix T9 data file.",
    14: "File format is not supported.",
    15: "Could not parse XML data.",
    16: "File is missing required information, or is corrupted.",
    17: "File does not contain program data.",
    18: "File does not contain preset information.",
    19: "Could not read program data from file.",
    20: "Could not read program information from file.",
    21: "Could not read preset information from file.",
}


class ReadError(Exception):
    def __init__(self, code):
        super().__init__(READ_ERROR_TEXTS.get(code, f"read error {code}"))
        self.code = code


# ---------------------------------------------------------------------------
# XML documents

PROGRAM_INFORMATION_TAG = "pellix_ProgramInformation"
PRESET_INFORMATION_TAG = "pellix_Preset"
FILE_INFORMATION_TAG = "VakraMSLibrarian_Data"
PRESET_INDEX_TAG = "Pellix_PresetInformation"
PRODUCT_TEXT = "pellix t9"
FILE_INFORMATION_ENTRY = "FileInformation.xml"
PRESET_INFORMATION_ENTRY = "PresetInformation.xml"
PRESET_INDEX_FILE = "PresetFileInformation.xml"

XML_DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n'
NEW_LINE = "\r\n"
ATTRIBUTE_LINE_LENGTH = 60

# Everything but these characters is written as an entity or a character reference.
_NEEDS_ESCAPE = re.compile(r"[^A-Za-z0-9 .,;:\-()_+=?!$#@\[\]/|*%~{}'\\]")
_ENTITIES = {"&": "&amp;", '"': "&quot;", ">": "&gt;", "<": "&lt;"}


def _escape_match(match):
    character = match.group()
    return _ENTITIES.get(character) or f"&#{ord(character)};"


def escape(text):
    return _NEEDS_ESCAPE.sub(_escape_match, text)


def _write_element(out, tag, content, indent, attributes=()):
    """content: a text, or a list of (tag, content) or (tag, content, attributes)."""
    out.append(" " * indent)
    out.append("<" + tag)
    line_length = 0
    for name, value in attributes:
        if line_length > ATTRIBUTE_LINE_LENGTH:
            out.append(NEW_LINE + " " * (indent + len(tag) + 1))
            line_length = 0
        attribute = f' {name}="{escape(value)}"'
        out.append(attribute)
        line_length += len(attribute)
    if isinstance(content, str):
        out.append(f">{escape(content)}</{tag}>")
    elif not content:
        out.append("/>")
    else:
        out.append(">")
        for child in content:
            out.append(NEW_LINE)
            _write_element(out, child[0], child[1], indent + 2, child[2] if len(child) > 2 else ())
        out.append(NEW_LINE + " " * indent + f"</{tag}>")


def xml_document(tag, content, attributes=()):
    """The document's bytes: declaration, empty line, CR LF, two-space indentation, ASCII only."""
    out = [XML_DECLARATION]
    _write_element(out, tag, content, 0, attributes)
    out.append(NEW_LINE)
    return "".join(out).encode("ascii")


def parse_xml(data):
    try:
        return ET.fromstring(data)
    except ET.ParseError:
        return None


def text_of(element):
    """All text below the element; text that is only white space does not count."""
    return "".join(part for part in element.itertext() if not part.isspace())


_LEADING_INTEGER = re.compile(r"[ \t\n\v\f\r]*([+-]?[0-9]+)")


def integer_of(text):
    """The number at the start of a text, as C's atoi reads it (0 when there is none)."""
    match = _LEADING_INTEGER.match(text)
    return int(match.group(1)) if match else 0


def program_information_document(program):
    return xml_document(PROGRAM_INFORMATION_TAG, [("Programmer", program.programmer),
                                                  ("Comment", program.comment)])


def read_program_information(root, program):
    if root is None or root.tag != PROGRAM_INFORMATION_TAG:
        return False
    programmer = root.find("Programmer")
    if programmer is not None:
        program.programmer = text_of(programmer)
    comment = root.find("Comment")
    if comment is not None:
        program.comment = text_of(comment)
    return True


def preset_information_document(information):
    return xml_document(PRESET_INFORMATION_TAG, [
        ("DataID", information.data_id),
        ("Name", information.name),
        ("Author", information.author),
        ("Version", str(information.version)),
        ("NumOfProg", str(information.num_of_prog)),
        ("Date", information.date),
        ("Prefix", information.prefix),
        ("Copyright", information.copyright),
    ])


def read_preset_information(root, information):
    if root is None or root.tag != PRESET_INFORMATION_TAG:
        return False
    for tag, field in (("DataID", "data_id"), ("Name", "name"), ("Author", "author"), ("Date", "date"),
                       ("Prefix", "prefix"), ("Copyright", "copyright")):
        child = root.find(tag)
        if child is not None:
            setattr(information, field, text_of(child))
    version = root.find("Version")
    if version is not None:
        information.version = integer_of(text_of(version))
    number = root.find("NumOfProg")
    information.num_of_prog = integer_of(text_of(number)) if number is not None else PRESET_PROGRAM_COUNT
    return True


# ---------------------------------------------------------------------------
# Archives

ENTRY_DATE = (2013, 1, 1, 0, 0, 0)
COMPRESS_LEVEL = 5


def read_archive(path):
    """Reads the programs and preset informations an archive lists, in the
    order of its index. Raises ReadError."""
    try:
        with zipfile.ZipFile(path) as archive:
            entries = {}
            for entry in archive.infolist():
                if entry.is_dir() or entry.filename in entries:
                    continue
                entries[entry.filename] = archive.read(entry)
    except (OSError, zipfile.BadZipFile, zlib_error, EOFError, NotImplementedError, RuntimeError):
        raise ReadError(14)
    if not entries:
        raise ReadError(14)

    index = parse_xml(entries.get(FILE_INFORMATION_ENTRY, b""))
    if index is None:
        raise ReadError(15)
    product = index.find("Product")
    contents = index.find("Contents")
    if index.tag != FILE_INFORMATION_TAG or product is None or contents is None:
        raise ReadError(16)
    if PRODUCT_TEXT not in text_of(product):
        raise ReadError(13)

    program_entries = []
    information_entries = []
    for child in contents:
        if child.tag == "ProgramData":
            information = child.find("Information")
            binary = child.find("ProgramBinary")
            if information is not None and binary is not None:
                program_entries.append((text_of(information), text_of(binary)))
        elif child.tag == "PresetInformation":
            name = child.find("File")
            if name is not None:
                information_entries.append(text_of(name))

    preset_informations = []
    for name in information_entries:
        information = PresetInformation()
        if name not in entries or not read_preset_information(parse_xml(entries[name]), information):
            raise ReadError(21)
        preset_informations.append(information)

    programs = []
    for information_name, binary_name in program_entries:
        if binary_name not in entries or information_name not in entries:
            raise ReadError(17)
        binary = entries[binary_name]
        if len(binary) < BINARY_SIZE:
            raise ReadError(19)
        program = Program(binary[:BINARY_SIZE])
        if not read_program_information(parse_xml(entries[information_name]), program):
            raise ReadError(20)
        programs.append(program)
    return programs, preset_informations


def read_library(path):
    """The 14 slots; slots the file does not fill hold the init program."""
    programs, _ = read_archive(path)
    programs = programs[:SLOT_COUNT]
    return programs + [Program() for _ in range(SLOT_COUNT - len(programs))]


def read_program_file(path):
    programs, _ = read_archive(path)
    if not programs:
        raise ReadError(17)
    return programs[0]


def read_preset(path):
    programs, informations = read_archive(path)
    if not informations:
        raise ReadError(18)
    programs = programs[:PRESET_PROGRAM_COUNT]
    programs += [Program() for _ in range(PRESET_PROGRAM_COUNT - len(programs))]
    return Preset(informations[0], programs)


def archive_bytes(programs, preset_information=None):
    """The whole archive: the preset information (if any), then binary and
    information of each program, then the index."""
    contents = []
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:

        def add(name, data):
            archive.writestr(zipfile.ZipInfo(name, date_time=ENTRY_DATE), data,
                             compress_type=zipfile.ZIP_DEFLATED, compresslevel=COMPRESS_LEVEL)

        if preset_information is not None:
            add(PRESET_INFORMATION_ENTRY, preset_information_document(preset_information))
            contents.append(("PresetInformation", [("File", PRESET_INFORMATION_ENTRY)]))
        for number, program in enumerate(programs):
            base = f"Prog_{number:03d}"
            add(base + ".prog_bin", program.binary)
            add(base + ".prog_info", program_information_document(program))
            contents.append(("ProgramData", [("Information", base + ".prog_info"),
                                             ("ProgramBinary", base + ".prog_bin")]))
        counts = (("NumProgramData", str(len(programs))),
                  ("NumPresetInformation", "0" if preset_information is None else "1"))
        add(FILE_INFORMATION_ENTRY,
            xml_document(FILE_INFORMATION_TAG, [("Product", PRODUCT_TEXT), ("Contents", contents, counts)]))
    return buffer.getvalue()


def write_file(path, data):
    """Replaces the file with the bytes; no partial file remains after a failure."""
    if os.path.isfile(path):
        os.remove(path)
    try:
        with open(path, "wb") as out:
            out.write(data)
    except OSError:
        if os.path.isfile(path):
            os.remove(path)
        raise


def write_library(path, programs):
    write_file(path, archive_bytes(programs[:SLOT_COUNT]))


def write_program_file(path, program):
    write_file(path, archive_bytes([program]))


def write_preset(path, preset):
    write_file(path, archive_bytes(preset.programs, preset.information))


# ---------------------------------------------------------------------------
# The preset folder

def reload_folder(folder):
    """Reads every preset the folder's index lists, in order; stops at the
    first that fails (ReadError). A missing or broken index lists nothing."""
    try:
        index = ET.parse(os.path.join(folder, PRESET_INDEX_FILE)).getroot()
    except (OSError, ET.ParseError):
        return []
    presets = []
    for entry in index:
        name = entry.find("File")
        file_name = text_of(name) if name is not None else ""
        if not file_name:
            raise ReadError(14)
        presets.append(read_preset(os.path.join(folder, file_name)))
    return presets


_ILLEGAL_FILE_NAME_CHARACTERS = re.compile(r'["#@,;:<>*^|?\\/]')


def installed_file_name(data_id):
    return _ILLEGAL_FILE_NAME_CHARACTERS.sub("", data_id) + ".iplxpreset"


def write_folder(folder, presets):
    """Installs the presets into the folder and writes its index."""
    os.makedirs(folder, exist_ok=True)
    index = []
    for preset in presets:
        file_name = installed_file_name(preset.information.data_id)
        write_preset(os.path.join(folder, file_name), preset)
        index.append(("Preset", [("DataID", preset.information.data_id), ("File", file_name)]))
    write_file(os.path.join(folder, PRESET_INDEX_FILE), xml_document(PRESET_INDEX_TAG, index))


# ---------------------------------------------------------------------------
# Samples, as the benchmarks make them

def sample_preset(data_id="BENCH"):
    information = PresetInformation(data_id=data_id, name="Benchmark " + data_id)
    programs = [Program(programmer="Someone").with_name(f"Program {number}")
                for number in range(PRESET_PROGRAM_COUNT)]
    return Preset(information, programs)


def sample_library():
    return [Program(programmer="Someone", comment="A comment of moderate length for every program.")
            .with_name(f"Bench {slot}") for slot in range(SLOT_COUNT)]


# ---------------------------------------------------------------------------
# A user's collection, for the search benchmark

COLLECTION_FOLDERS = 20      # top folders, each with 10 subfolders of 10 libraries
COLLECTION_PRESETS = 20


def collection_program(number):
    """A program of its own sound; every 50th repeats an earlier one under another name."""
    sound = number - 7 if number % 50 == 49 else number
    binary = bytearray(INIT_BINARY)
    binary[60] = sound % 251
    binary[61] = (sound // 251) % 251
    binary[57] = sound % 6
    binary[58] = (sound // 6) % 6
    program = Program(bytes(binary), programmer=f"Author {number % 97}")
    return program.with_name(f"Sound {number}")


def write_collection(folder):
    number = 0
    for top in range(COLLECTION_FOLDERS):
        for sub in range(10):
            place = os.path.join(folder, f"set {top:02d}", f"part {sub}")
            os.makedirs(place, exist_ok=True)
            for index in range(10):
                programs = [collection_program(number + slot) for slot in range(SLOT_COUNT)]
                number += SLOT_COUNT
                write_library(os.path.join(place, f"library {index}.plxlib"), programs)
    presets = os.path.join(folder, "presets")
    os.makedirs(presets, exist_ok=True)
    for index in range(COLLECTION_PRESETS):
        information = PresetInformation(data_id=f"COLLECTION-{index}", name=f"Collection {index}")
        programs = [collection_program(number + program) for program in range(PRESET_PROGRAM_COUNT)]
        number += PRESET_PROGRAM_COUNT
        write_preset(os.path.join(presets, f"preset {index}.plxpreset"), Preset(information, programs))
    return number


def scan_collection(folder):
    """Every program under the folder with its name, author and place."""
    found = []
    for root, folders, files in os.walk(folder, followlinks=False):
        folders[:] = sorted(name for name in folders
                            if not name.startswith(".") and not os.path.islink(os.path.join(root, name)))
        for name in sorted(files):
            path = os.path.join(root, name)
            if name.startswith(".") or os.path.islink(path):
                continue
            extension = name.lower().rsplit(".", 1)[-1] if "." in name else ""
            try:
                if extension == "plxlib":
                    programs = [(slot_label(slot), program) for slot, program in enumerate(read_library(path))]
                elif extension == "plxprog":
                    programs = [("", read_program_file(path))]
                elif extension == "plxpreset":
                    preset = read_preset(path)
                    programs = [(f"[{number + 1:03d}]", program) for number, program in
                                enumerate(preset.programs[:preset.information.programs_in_use()])]
                else:
                    continue
            except (ReadError, OSError):
                continue
            found.extend((program.name, program.programmer, f"{name} {label}") for label, program in programs)
    return found


# ---------------------------------------------------------------------------
# Command line

def file_extension(path):
    name = os.path.basename(path)
    dot = name.rfind(".")
    return name[dot:] if dot >= 0 else ""


def slot_label(slot):
    return f"A{slot + 1}" if slot < 7 else f"B{slot - 6}"


def list_text(path):
    """The listing of `pellix-t9-tool list`; raises ReadError or ValueError."""
    extension = file_extension(path)
    if extension not in (".plxlib", ".plxprog", ".plxpreset"):
        raise ValueError(f'unknown file type "{extension}" (expected .plxlib, .plxprog, .plxpreset or .syx)')
    if not os.path.isfile(path):
        raise ReadError(1)

    lines = []
    if extension == ".plxlib":
        labelled = [(slot_label(slot), program) for slot, program in enumerate(read_library(path))]
    elif extension == ".plxprog":
        labelled = [(slot_label(0), read_program_file(path))]
    else:
        preset = read_preset(path)
        information = preset.information
        lines += [f"DataID\t{information.data_id}", f"Name\t{information.name}",
                  f"Author\t{information.author}", f"Copyright\t{information.copyright}",
                  f"Date\t{information.date}", f"Prefix\t{information.prefix}",
                  f"Version\t{information.version}", f"NumOfProg\t{information.num_of_prog}", ""]
        in_use = preset.programs[:information.programs_in_use()]
        labelled = [(str(number + 1), program) for number, program in enumerate(in_use)]

    lines.append("SLOT\tNAME\tVCO1\tVCO2\tSCALE\tREPEAT\tAUTHOR")
    for label, program in labelled:
        lines.append(f"{label}\t{program.name}\t{program.vco1_text}\t{program.vco2_text}\t{program.scale}\t"
                     f"{program.repeat_text}\t{program.programmer}")
    return "\n".join(lines) + "\n"


def command_list(arguments):
    if len(arguments) != 1:
        return usage()
    try:
        text = list_text(arguments[0])
    except (ReadError, ValueError) as error:
        print(f"pellix_reference: {error}", file=sys.stderr)
        return 1
    sys.stdout.buffer.write(text.encode("utf-8"))
    return 0


def command_write_preset(arguments):
    if len(arguments) != 1:
        return usage()
    write_preset(arguments[0], sample_preset())
    return 0


def command_write_library(arguments):
    if len(arguments) != 1:
        return usage()
    write_library(arguments[0], sample_library())
    return 0


def command_write_folder(arguments):
    count = int(take_option(arguments, "--count", "20"))
    if len(arguments) != 1:
        return usage()
    write_folder(arguments[0], [sample_preset(f"BENCH-{number}") for number in range(count)])
    return 0


def command_write_collection(arguments):
    if len(arguments) != 1:
        return usage()
    print(write_collection(arguments[0]))
    return 0


def take_option(arguments, option, default):
    if option in arguments:
        position = arguments.index(option)
        value = arguments[position + 1]
        del arguments[position:position + 2]
        return value
    return default


def command_time(arguments):
    repeat = int(take_option(arguments, "--repeat", "10"))
    name = take_option(arguments, "--name", None)
    if len(arguments) != 2 or repeat < 1:
        return usage()
    operation, path = arguments

    if operation == "read-preset":
        default_name = "read preset 500 / python"
        work = lambda: read_preset(path)  # noqa: E731
    elif operation == "read-library":
        default_name = "read library / python"
        work = lambda: read_library(path)  # noqa: E731
    elif operation == "write-preset":
        default_name = "write preset 500 / python"
        preset = sample_preset()
        work = lambda: write_preset(path, preset)  # noqa: E731
    elif operation == "reload-folder":
        default_name = None  # named after the number of presets
        work = lambda: reload_folder(path)  # noqa: E731
    elif operation == "scan":
        default_name = "scan collection / python"
        work = lambda: scan_collection(path)  # noqa: E731
    else:
        return usage()

    try:
        result = work()  # once untimed, so a broken input fails before any timing
        if operation == "reload-folder":
            if not result:
                print(f"pellix_reference: no preset index or no preset in {path}", file=sys.stderr)
                return 1
            default_name = f"reload folder {len(result)} / python"
        samples = []
        for _ in range(repeat):
            start = time.perf_counter()
            work()
            samples.append(round((time.perf_counter() - start) * 1000.0, 4))
    except (ReadError, OSError) as error:
        print(f"pellix_reference: {error}", file=sys.stderr)
        return 1
    print(json.dumps({"name": name or default_name, "unit": "ms", "samples": samples}), flush=True)
    return 0


def usage():
    sys.stderr.write(__doc__)
    return 2


def main(argv):
    commands = {"list": command_list, "write-preset": command_write_preset, "write-library": command_write_library,
                "write-folder": command_write_folder, "write-collection": command_write_collection,
                "time": command_time}
    if len(argv) < 2 or argv[1] not in commands:
        return usage()
    return commands[argv[1]](argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
