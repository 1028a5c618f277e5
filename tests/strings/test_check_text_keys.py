"""The key checker on a small tree: a key in all four tables passes, one that
the Japanese extension table lacks fails and is named.

    test_check_text_keys.py CHECKER
"""
import os
import subprocess
import sys
import tempfile

TABLE = '<?xml version="1.0" encoding="UTF-8"?>\n<Strings>{}</Strings>\n'


def run(checker, root):
    return subprocess.run([sys.executable, checker, root], capture_output=True, text=True)


def main(checker):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "resources", "strings"))
        with open(os.path.join(root, "Window.cpp"), "w", encoding="utf-8") as source:
            source.write('auto title = getLocalizedString("WindowTitle");\n'
                         'auto label = getLocalizedString("NewLabel");\n')
        for name, keys in {"LocalizableStrings.en.xml": ["WindowTitle"], "ExtensionStrings.en.xml": ["NewLabel"],
                           "LocalizableStrings.ja.xml": ["WindowTitle"], "ExtensionStrings.ja.xml": []}.items():
            with open(os.path.join(root, "resources", "strings", name), "w", encoding="utf-8") as table:
                table.write(TABLE.format("".join(f'<{key} Text="x"/>' for key in keys)))
        missing = run(checker, root)
        if missing.returncode != 1 or "NewLabel is in no Japanese table" not in missing.stdout:
            print("a key missing from the Japanese table passed:", missing.returncode, missing.stdout)
            return 1
        with open(os.path.join(root, "resources", "strings", "ExtensionStrings.ja.xml"), "w", encoding="utf-8") as table:
            table.write(TABLE.format('<NewLabel Text="x"/>'))
        complete = run(checker, root)
        if complete.returncode != 0:
            print("complete tables failed:", complete.returncode, complete.stdout, complete.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
