#!/usr/bin/python3
"""Finishes the built site: the page with the sizes of the files its loading bar waits for, the
favicon (an .ico holding the sprite tool's 32 and 48 pixel icons as PNG), and the service
worker, whose cache is named after a digest of every file it keeps, so a new build is a new
worker and a new cache.

  web_site.py SRC_WEB_DIR SITE_DIR"""
import hashlib
import json
import os
import struct
import sys

# What the page fetches with progress before the game starts.
LOADED = ["harvest-keep.js", "harvest-keep.wasm", "harvest-keep.data"]
# What the service worker keeps for offline play (besides the page's address itself).
KEPT = ["index.html", "app.js", "manifest.webmanifest", "favicon.ico", "icon-192.png", "icon-512.png"] + LOADED


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def ico(pngs):
    """An .ico container of PNG images (Windows Vista and every browser read PNG entries)."""
    header = struct.pack("<HHH", 0, 1, len(pngs))
    offset = 6 + 16 * len(pngs)
    entries, blobs = b"", b""
    for size, data in pngs:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        blobs += data
        offset += len(data)
    return header + entries + blobs


def main():
    src, site = sys.argv[1], sys.argv[2]
    sizes = {name: os.path.getsize(os.path.join(site, name)) for name in LOADED}
    with open(os.path.join(src, "index.html"), encoding="utf-8") as f:
        page = f.read()
    marker = "/*@HK_FILE_SIZES@*/{}"
    if marker not in page:
        sys.exit("web_site.py: index.html has no " + marker)
    write_if_changed(os.path.join(site, "index.html"),
                     page.replace(marker, json.dumps(sizes, sort_keys=True)).encode("utf-8"))

    pngs = []
    for size in (32, 48):
        with open(os.path.join(site, "icon-%d.png" % size), "rb") as f:
            pngs.append((size, f.read()))
    write_if_changed(os.path.join(site, "favicon.ico"), ico(pngs))

    digest = hashlib.sha256()
    for name in KEPT:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    with open(os.path.join(src, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("'@HK_VERSION@'", json.dumps(digest.hexdigest()[:16]))
    worker = worker.replace("['@HK_FILES@']", json.dumps(KEPT))
    write_if_changed(os.path.join(site, "sw.js"), worker.encode("utf-8"))


if __name__ == "__main__":
    main()
