#!/usr/bin/python3
"""Writes the characters the game can draw, for cutting the interface fonts down to them.

usage: font_text.py OUT.txt CONTENT_DIR... -- SOURCE_DIR...

Captions come from the content (every string value of every JSON file) and from the game's
code (formatted numbers and labels: printable ASCII, plus whatever else its sources hold).
"""
import json
import os
import sys


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def files(root, endings):
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith(endings):
                yield os.path.join(folder, name)


def main(argv):
    if len(argv) < 3 or "--" not in argv:
        sys.exit("usage: font_text.py OUT.txt CONTENT_DIR... -- SOURCE_DIR...")
    out = argv[1]
    split = argv.index("--")
    chars = {chr(c) for c in range(32, 127)}
    chars.add("\ufffd")  # what a character outside the font is drawn as
    chars.update("\u2022\u2026\u2191\u2605")  # the symbols the renderer always bakes
    for root in argv[2:split]:
        for path in files(root, (".json",)):
            with open(path, encoding="utf-8") as f:
                try:
                    data = json.load(f)
                except ValueError as e:
                    sys.exit(f"font_text.py: {path}: {e}")
            for s in strings(data):
                chars.update(s)
    for root in argv[split + 1:]:
        for path in files(root, (".cpp", ".h")):
            with open(path, encoding="utf-8") as f:
                chars.update(c for c in f.read() if ord(c) > 127)
    chars = sorted(c for c in chars if c.isprintable() or c == "\ufffd")
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(chars))


if __name__ == "__main__":
    main(sys.argv)
