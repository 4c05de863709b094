"""Prints what the browser build downloads: each file of the site with its gzip size (that of
the build's .gz copy), then every file packed into harvest-keep.data with its size alone and
gzipped alone, by kind.

usage: pack_sizes.py [WEB_BUILD_DIR]   (default build/web; run after building the web preset)
"""
import gzip
import os
import shlex
import sys


def gz(data):
    return len(gzip.compress(data, 9, mtime=0))


def main(argv):
    build = argv[1] if len(argv) > 1 else 'build/web'
    site = os.path.join(build, 'site')
    listing = os.path.join(build, 'packed', 'data.rsp')
    if not os.path.isfile(listing):
        sys.stderr.write(f'pack_sizes: no {listing} (build the web preset first)\n')
        return 1
    print(f'{"site file":<40}{"bytes":>10}{"gzip -9":>10}')
    for name in sorted(os.listdir(site)):
        if name.endswith('.gz'):
            continue
        path = os.path.join(site, name)
        with open(path, 'rb') as f:
            data = f.read()
        # The build's own precompressed copy when there is one: what a server sends.
        small = os.path.getsize(path + '.gz') if os.path.isfile(path + '.gz') else gz(data)
        print(f'{name:<40}{len(data):>10}{small:>10}')
    kinds = {}
    rows = []
    with open(listing, encoding='utf-8') as f:
        for line in f:
            words = shlex.split(line)
            if len(words) != 2:
                continue
            src, _, dst = words[1].rpartition('@')
            with open(src, 'rb') as g:
                data = g.read()
            kind = os.path.splitext(dst)[1] or '(none)'
            total = kinds.setdefault(kind, [0, 0, 0])
            total[0] += 1
            total[1] += len(data)
            total[2] += gz(data)
            rows.append((gz(data), len(data), dst))
    print(f'\n{"largest packed files":<60}{"bytes":>10}{"alone, gzip":>12}')
    for small, size, dst in sorted(rows, reverse=True)[:15]:
        print(f'{dst:<60}{size:>10}{small:>12}')
    print(f'\n{"by kind":<20}{"files":>8}{"bytes":>10}{"alone, gzip":>12}')
    for kind, (count, size, small) in sorted(kinds.items()):
        print(f'{kind:<20}{count:>8}{size:>10}{small:>12}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
