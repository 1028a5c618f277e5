"""Fails when the librarian asks for a text whose key no string table holds.

A key missing from the tables gives an empty text at run time, which shows as
a window without a title or a menu item without a name: nothing fails, so
nothing else would catch it. This reads the sources for the keys they name
and the four string tables (main and extension, English and Japanese), and
reports every key that is missing from the English or the Japanese tables.

The keys are read where the code names them as literals: the argument of
getLocalizedString(), the name keys of the command table, the column header
keys of the program list, the result keys of the transfers, and the title and
status keys handed to the file choosers and the transfer processes. Keys
built at run time ("...Detail", "CompareDifference_...") are not seen.

    check_text_keys.py SOURCE_ROOT

Exit status: 0 every key found, 1 keys missing, 2 usage error.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

TABLES = {
    "English": ["LocalizableStrings.en.xml", "ExtensionStrings.en.xml"],
    "Japanese": ["LocalizableStrings.ja.xml", "ExtensionStrings.ja.xml"],
}

KEY = r'"([A-Z][A-Za-z0-9_]*)"'
# Calls and parameters that take a key.
KEY_ARGUMENTS = [
    re.compile(r"getLocalizedString\(\s*" + KEY),
    re.compile(r"chooseFileTo(?:Read|Write)\(\s*" + KEY),
    re.compile(r"openLibraryChosenIn\(\s*" + KEY),
    re.compile(r"TransferProcess\(\s*\w+\s*,\s*" + KEY + r"\s*,\s*" + KEY),
    re.compile(r"(?:title|status)\s*=\s*" + KEY),
    re.compile(r"const Kind \w+\{" + KEY),
    re.compile(r"textOr\(\s*" + KEY),
]
# Tables of keys: the first literal of each row of these arrays.
KEY_TABLES = re.compile(r"(?:commandTable|columns)\[\]\s*=\s*\{(.*?)\n\};", re.S)
ROW_KEY = re.compile(r"\{\s*(?:\w+\s*,\s*)?" + KEY)
RESULT_KEYS = re.compile(r"resultKeys\[\]\s*=\s*\{(.*?)\};", re.S)
# Names in the command table that are shown as they stand, not looked up.
FIXED_NAMES = set()


def keys_in_sources(root):
    found = {}
    for folder, _, names in os.walk(root):
        for name in names:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as source:
                text = source.read()
            where = os.path.relpath(path, root)
            for pattern in KEY_ARGUMENTS:
                for match in pattern.finditer(text):
                    for key in match.groups():
                        found.setdefault(key, where)
            for table in KEY_TABLES.finditer(text):
                for match in ROW_KEY.finditer(table.group(1)):
                    found.setdefault(match.group(1), where)
            for table in RESULT_KEYS.finditer(text):
                for key in re.findall(KEY, table.group(1)):
                    found.setdefault(key, where)
    for name in FIXED_NAMES:
        found.pop(name, None)
    # A key's first part, completed at run time.
    return {key: where for key, where in found.items() if not key.endswith("_")}


def keys_in_tables(folder, files):
    keys = set()
    for name in files:
        root = ElementTree.parse(os.path.join(folder, name)).getroot()
        keys.update(child.tag for child in root)
    return keys


def minimum_keys(root):
    # The librarian names over a hundred; a small tree (the checker's own test) fewer.
    return 50 if os.path.isdir(os.path.join(root, "product")) else 1


def main(arguments):
    if len(arguments) != 1 or not os.path.isdir(arguments[0]):
        print("usage: check_text_keys.py SOURCE_ROOT", file=sys.stderr)
        return 2
    root = arguments[0]
    strings = os.path.join(root, "resources", "strings")
    used = keys_in_sources(root)
    if len(used) < minimum_keys(root):
        print(f"check_text_keys: only {len(used)} keys found in {root}; the patterns no longer match the code",
              file=sys.stderr)
        return 1
    missing = []
    for language, files in TABLES.items():
        table = keys_in_tables(strings, files)
        missing += [f"{used[key]}: {key} is in no {language} table" for key in sorted(used) if key not in table]
    for line in missing:
        print(line)
    print(f"check_text_keys: {len(used)} keys, {len(missing)} missing")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
