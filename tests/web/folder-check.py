#!/usr/bin/env python3
"""folder-check.py SOURCE_DIR WEB_DIR DESKTOP_SOUND_DIR DESKTOP_HELP_STAGE: the
static folder holds what the page needs and nothing stale: every picture of
assets/, the desktop build's very sound files, the help pages as the desktop
build's help has them (the version filled in) with their style sheet and
project file, the page and its module when the tree has the web host, the
app's icons, a files.json that lists exactly the folder's files, a service
worker that keeps every one of them, and beside every text and WebAssembly
file its gzip and Brotli forms, which unpack to the file itself."""

import filecmp
import glob
import gzip
import json
import os
import re
import subprocess
import sys

COMPRESSED = (".gz", ".br")
PACKED_TYPES = (".html", ".js", ".css", ".svg", ".json", ".wasm", ".qhp", ".webmanifest")


def main():
    source, web, desktop_sounds, desktop_help = sys.argv[1:5]
    problems = []

    def same_files(sub, wanted):
        """The folder's `sub` holds exactly the `wanted` files, byte for byte."""
        present = sorted(name for name in os.listdir(os.path.join(web, sub)) if not name.endswith(COMPRESSED)) \
            if os.path.isdir(os.path.join(web, sub)) else []
        names = sorted(os.path.basename(p) for p in wanted)
        if present != names:
            problems.append("%s/: missing %s, not wanted %s"
                            % (sub, sorted(set(names) - set(present)), sorted(set(present) - set(names))))
        for path in wanted:
            copy = os.path.join(web, sub, os.path.basename(path))
            if os.path.isfile(copy) and not filecmp.cmp(path, copy, shallow=False):
                problems.append("%s/%s differs from %s" % (sub, os.path.basename(path), path))

    same_files("art", glob.glob(os.path.join(source, "assets", "*.svg")))
    sounds = glob.glob(os.path.join(desktop_sounds, "*.wav"))
    if not sounds:
        problems.append("the desktop build has no sounds in %s" % desktop_sounds)
    same_files("SOUND", sounds)
    same_files("help", glob.glob(os.path.join(desktop_help, "*.html"))
               + [os.path.join(source, "help", name) for name in ("bamso.css", "bamso.qhp")])

    if os.path.isfile(os.path.join(source, "web", "CMakeLists.txt")):
        for name in ("index.html", "bamso.js", "bamso.wasm", "loader.js", "sw.js", "bamso.webmanifest",
                     "icons/icon-192.png", "icons/icon-512.png"):
            if not os.path.isfile(os.path.join(web, name)):
                problems.append("the page's %s is missing" % name)

    on_disk = sorted(os.path.relpath(os.path.join(d, f), web).replace(os.sep, "/")
                     for d, _, files in os.walk(web) for f in files if not f.endswith(COMPRESSED))
    on_disk.remove("files.json")
    with open(os.path.join(web, "files.json")) as f:
        listed = json.load(f)
    if listed != on_disk:
        problems.append("files.json: lists absent files %s, leaves out %s"
                        % (sorted(set(listed) - set(on_disk)), sorted(set(on_disk) - set(listed))))

    # Every file but the worker itself is kept for offline play.
    worker_path = os.path.join(web, "sw.js")
    if os.path.isfile(worker_path):
        with open(worker_path) as f:
            kept = sorted(re.findall(r'"([^"?]+)\?v=[0-9a-f]{16}"', f.read()))
        wanted = sorted(set(on_disk + ["files.json"]) - {"sw.js"})
        if kept != wanted:
            problems.append("sw.js: keeps absent files %s, leaves out %s"
                            % (sorted(set(kept) - set(wanted)), sorted(set(wanted) - set(kept))))

    for rel in on_disk + ["files.json"]:
        if not rel.endswith(PACKED_TYPES):
            continue
        with open(os.path.join(web, rel), "rb") as f:
            original = f.read()
        for suffix, unpack in ((".gz", lambda p: gzip.open(p).read()),
                               (".br", lambda p: subprocess.run(["brotli", "-d", "-c", p], check=True,
                                                                stdout=subprocess.PIPE).stdout)):
            packed = os.path.join(web, rel + suffix)
            if not os.path.isfile(packed):
                problems.append("%s has no %s form" % (rel, suffix))
            elif unpack(packed) != original:
                problems.append("%s%s is not %s" % (rel, suffix, rel))

    if problems:
        sys.exit("\n".join(problems))
    print("build/web: %d files, all in files.json; art, sounds and help as their sources" % len(on_disk))


if __name__ == "__main__":
    main()
