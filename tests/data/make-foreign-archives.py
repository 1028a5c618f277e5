#!/usr/bin/env python3
"""Writes library files the way other zip tools do, to check that the
librarian reads them: stored entries, another entry order, extra fields and
data descriptors. Run it from this folder; the outputs are committed."""
import io
import zipfile

INIT = bytes.fromhex(
    "50524f4701000000" "0000000000000000" "696e697400000000" "0000000000000000"
    "00000000ff3fff3f" "ff3f000000000000" "0000000000200020" "0200000000000000"
    "0000000000000000" "4807020a03030300")
assert len(INIT) == 80


def program(slot):
    binary = bytearray(INIT)
    name = f"Foreign {slot:02d}".encode()
    binary[16:32] = name.ljust(16, b"\0")
    binary[57] = slot % 6
    return bytes(binary)


def info(slot):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        "<pellix_ProgramInformation>\n"
        f"  <Programmer>Tool {slot}</Programmer>\n"
        "  <Comment>line one&#13;&#10;line two</Comment>\n"
        "</pellix_ProgramInformation>\n").encode()


def index(count):
    parts = ['<?xml version="1.0" encoding="UTF-8"?>\n<VakraMSLibrarian_Data>\n',
             "<Product>pellix t9</Product>\n",
             f'<Contents NumProgramData="{count}" NumPresetInformation="0">\n']
    for n in range(count):
        parts.append(f"<ProgramData><Information>Prog_{n:03d}.prog_info</Information>"
                     f"<ProgramBinary>Prog_{n:03d}.prog_bin</ProgramBinary></ProgramData>\n")
    parts.append("</Contents>\n</VakraMSLibrarian_Data>\n")
    return "".join(parts).encode()


def entries():
    yield "FileInformation.xml", index(14)
    for slot in reversed(range(14)):
        yield f"Prog_{slot:03d}.prog_info", info(slot)
        yield f"Prog_{slot:03d}.prog_bin", program(slot)


def stored_with_extra_fields():
    with zipfile.ZipFile("foreign-stored.plxlib", "w", zipfile.ZIP_STORED) as archive:
        for name, data in entries():
            entry = zipfile.ZipInfo(name, date_time=(2020, 5, 17, 12, 30, 0))
            # An unknown extra field (id 0xCAFE, 4 bytes) in the local and central headers.
            entry.extra = b"\xfe\xca\x04\x00abcd"
            archive.writestr(entry, data)


class Unseekable(io.RawIOBase):
    def __init__(self, sink):
        self.sink = sink

    def writable(self):
        return True

    def write(self, data):
        self.sink.write(data)
        return len(data)


def deflated_with_data_descriptors():
    sink = io.BytesIO()
    # Writing to a stream that cannot seek makes zipfile use data descriptors.
    with zipfile.ZipFile(Unseekable(sink), "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries():
            with archive.open(name, "w") as entry:
                entry.write(data)
    with open("foreign-descriptors.plxlib", "wb") as out:
        out.write(sink.getvalue())


stored_with_extra_fields()
deflated_with_data_descriptors()
