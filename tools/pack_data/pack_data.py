"""Lays out the browser build's packed data: the content's JSON files without the spaces and
line breaks between their tokens, every file in a fixed order that keeps alike files together
(so gzip, which only looks 32 KB back, finds what repeats), the pictures and fonts after them.
Notes for the designers (Markdown) stay out: the game never reads them.
Writes the minified copies under OUT_DIR and an emcc response file naming every file to pack.

usage: pack_data.py OUT_DIR RESPONSE_FILE SRC@DST [SRC@DST ...]
  SRC is a folder (all its files, packed under DST) or a file (packed at DST).
"""
import json
import os
import re
import shlex
import sys

WHITESPACE = b' \t\r\n'


def minify(text):
    """The JSON text without whitespace outside strings; every token kept byte for byte."""
    out = bytearray()
    i, n, in_string = 0, len(text), False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == 0x5C and i + 1 < n:  # a backslash: the next byte is escaped
                i += 1
                out.append(text[i])
            elif c == 0x22:
                in_string = False
        elif c == 0x22:
            in_string = True
            out.append(c)
        elif c not in WHITESPACE:
            out.append(c)
        i += 1
    return bytes(out)


def natural(path):
    """Sort key: "Level 2" before "Level 10"."""
    return [int(part) if part.isdigit() else part for part in re.split(r'(\d+)', path)]


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    out_dir, response = argv[1], argv[2]
    text_files, other_files = [], []
    for pair in argv[3:]:
        src, _, dst = pair.rpartition('@')
        if not src or not dst:
            sys.stderr.write(f'pack_data: "{pair}" is not SRC@DST\n')
            return 2
        if os.path.isdir(src):
            found = []
            for folder, _, names in os.walk(src):
                for name in names:
                    rel = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, '/')
                    found.append((os.path.join(folder, name), dst.rstrip('/') + '/' + rel))
            found.sort(key=lambda f: natural(f[1]))
        elif os.path.isfile(src):
            found = [(src, dst)]
        else:
            sys.stderr.write(f'pack_data: {src}: no such file or folder\n')
            return 1
        for path, target in found:
            if path.endswith('.md'):
                continue
            (text_files if path.endswith('.json') else other_files).append((path, target))

    lines = []
    for path, target in text_files:
        with open(path, 'rb') as f:
            original = f.read()
        small = minify(original)
        # The packed copy must say exactly what the file says.
        try:
            same = json.loads(original) == json.loads(small)
        except ValueError as e:
            sys.stderr.write(f'pack_data: {path}: not valid JSON: {e}\n')
            return 1
        if not same:
            sys.stderr.write(f'pack_data: {path}: its minified copy reads differently\n')
            return 1
        copy = os.path.join(out_dir, target.lstrip('/'))
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        with open(copy, 'wb') as f:
            f.write(small)
        lines.append(f'--preload-file {shlex.quote(os.path.abspath(copy) + "@" + target)}')
    for path, target in other_files:
        lines.append(f'--preload-file {shlex.quote(os.path.abspath(path) + "@" + target)}')
    with open(response, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
