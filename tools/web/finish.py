#!/usr/bin/env python3
"""finish.py SOURCE_DIR WEB_DIR ICON_DIR: the last step of the static folder,
once the module, the artwork, the sounds and the help are in it:

  - the app icons (ICON_DIR/icon-*.png) into icons/;
  - index.html, with the bytes its loading window counts on (the module, its
    script and the first frame's artwork);
  - files.json, every file of the folder, by which the page knows what
    exists without asking the server;
  - sw.js, the service worker, with every file to keep for offline play and
    a hash of each one's content, so that a new build makes a new worker;
  - beside every text and WebAssembly file, its gzip (.gz) and Brotli (.br)
    forms, for a server to send to a browser that takes them.

Files are written only when they change, so a server running from the folder
sees the same files as long as nothing changed."""

import glob
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

COMPRESSED = (".gz", ".br")
# What is worth compressing: text, and the module. Pictures in PNG and the
# sounds gain little.
PACKED_TYPES = (".html", ".js", ".css", ".svg", ".json", ".wasm", ".qhp", ".webmanifest")


def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def folder_files(web):
    """Every file of the folder but the compressed siblings, relative, sorted."""
    found = []
    for d, _, files in os.walk(web):
        for name in files:
            if not name.endswith(COMPRESSED):
                found.append(os.path.relpath(os.path.join(d, name), web).replace(os.sep, "/"))
    return sorted(found)


def content_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def mirror_icons(web, icon_dir):
    icons = sorted(glob.glob(os.path.join(icon_dir, "icon-*.png")))
    if not icons:
        sys.exit("finish.py: no icons in %s" % icon_dir)
    os.makedirs(os.path.join(web, "icons"), exist_ok=True)
    wanted = {os.path.basename(p) for p in icons}
    for name in os.listdir(os.path.join(web, "icons")):
        if name not in wanted:
            os.remove(os.path.join(web, "icons", name))
    for path in icons:
        with open(path, "rb") as f:
            write_if_changed(os.path.join(web, "icons", os.path.basename(path)), f.read())


def write_page(source, web):
    """index.html with the loading window's weight filled in."""
    with open(os.path.join(source, "web", "index.html"), encoding="utf-8") as f:
        page = f.read()
    counted = ["bamso.wasm", "bamso.js"] + re.findall(r'<link rel="preload" href="([^"]+)" as="image"', page)
    weight = sum(os.path.getsize(os.path.join(web, name)) for name in counted)
    write_if_changed(os.path.join(web, "index.html"), page.replace("@LOADING_BYTES@", str(weight)).encode())


def write_worker(source, web, files):
    kept = [f for f in files if f != "sw.js"]
    entries = [[f, content_hash(os.path.join(web, f))] for f in kept]
    build = hashlib.sha256("".join("%s %s\n" % (f, h) for f, h in entries).encode()).hexdigest()[:16]
    with open(os.path.join(source, "web", "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    # Each file fetched under its hash, past any copy a cache holds of an
    # older build.
    listed = "[\n" + ",\n".join("  %s" % json.dumps(f + "?v=" + h) for f, h in entries) + "\n]"
    worker = worker.replace("@BUILD@", build).replace("@FILES@", listed)
    write_if_changed(os.path.join(web, "sw.js"), worker.encode())


def compress(web, files):
    brotli = shutil.which("brotli")
    if not brotli:
        sys.exit("finish.py: no brotli (Debian package brotli)")
    packed = set()
    for rel in files:
        if not rel.endswith(PACKED_TYPES):
            continue
        path = os.path.join(web, rel)
        for suffix in COMPRESSED:
            packed.add(rel + suffix)
            out = path + suffix
            if os.path.isfile(out) and os.path.getmtime(out) >= os.path.getmtime(path):
                continue
            if suffix == ".gz":
                with open(path, "rb") as f:
                    write_if_changed(out, gzip.compress(f.read(), compresslevel=9, mtime=0))
            else:
                subprocess.run([brotli, "-f", "-q", "11", "-o", out, path], check=True)
            os.utime(out)
    # Compressed forms of files that are no longer there, or changed type.
    for d, _, names in os.walk(web):
        for name in names:
            rel = os.path.relpath(os.path.join(d, name), web).replace(os.sep, "/")
            if rel.endswith(COMPRESSED) and rel not in packed:
                os.remove(os.path.join(d, name))


def main():
    source, web, icon_dir = sys.argv[1:4]
    mirror_icons(web, icon_dir)
    write_page(source, web)
    # sw.js is a file of the folder too, written last: it lists the others;
    # files.json is written here, so a fresh folder does not hold it yet.
    files = sorted(set(folder_files(web)) | {"sw.js", "files.json"})
    listing = [f for f in files if f != "files.json"]
    write_if_changed(os.path.join(web, "files.json"),
                     ("[\n" + ",\n".join("  " + json.dumps(f) for f in listing) + "\n]\n").encode())
    write_worker(source, web, files)
    compress(web, files)


if __name__ == "__main__":
    main()
