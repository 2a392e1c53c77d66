#!/usr/bin/env python3
"""folder-check.py SOURCE_DIR WEB_DIR DESKTOP_SOUND_DIR: the static folder
holds what the page needs and nothing stale: every picture of assets/, the
desktop build's very sound files, the help pages with their style sheet and
project file, the page and its module when the tree has the web host, and a
files.json that lists exactly the folder's files."""

import filecmp
import glob
import json
import os
import sys


def main():
    source, web, desktop_sounds = sys.argv[1:4]
    problems = []

    def same_files(sub, wanted):
        """The folder's `sub` holds exactly the `wanted` files, byte for byte."""
        present = sorted(os.listdir(os.path.join(web, sub))) if os.path.isdir(os.path.join(web, sub)) else []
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
    same_files("help", glob.glob(os.path.join(source, "help", "*.html"))
               + [os.path.join(source, "help", name) for name in ("bamso.css", "bamso.qhp")])

    if os.path.isfile(os.path.join(source, "web", "CMakeLists.txt")):
        for name in ("index.html", "bamso.js", "bamso.wasm"):
            if not os.path.isfile(os.path.join(web, name)):
                problems.append("the page's %s is missing" % name)

    on_disk = sorted(os.path.relpath(os.path.join(d, f), web).replace(os.sep, "/")
                     for d, _, files in os.walk(web) for f in files)
    on_disk.remove("files.json")
    with open(os.path.join(web, "files.json")) as f:
        listed = json.load(f)
    if listed != on_disk:
        problems.append("files.json: lists absent files %s, leaves out %s"
                        % (sorted(set(listed) - set(on_disk)), sorted(set(on_disk) - set(listed))))

    if problems:
        sys.exit("\n".join(problems))
    print("build/web: %d files, all in files.json; art, sounds and help as their sources" % len(on_disk))


if __name__ == "__main__":
    main()
