"""The web edition's download, as bench/run reports it: what a browser fetches
from the static folder (build/web), each file gzip-compressed on its own as a
web server sends it. The page's module (.wasm and its .js) has a target; its
Brotli form (the .br files the build makes, which the project's server
prefers), the art and the sounds are told beside it."""

import glob
import gzip
import os

MIB = 1024 * 1024
MODULE_TARGET = 160 * 1024


def gzip_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), compresslevel=9))


def kib(size):
    return "%.1f KiB" % (size / 1024)


def group(web_dir, patterns):
    """(raw bytes, gzip bytes, file count) of the files matching the patterns."""
    # The compressed forms beside the files are the same files again.
    files = sorted({p for pattern in patterns for p in glob.glob(os.path.join(web_dir, pattern))
                    if not p.endswith((".gz", ".br"))})
    return (sum(os.path.getsize(p) for p in files), sum(gzip_size(p) for p in files), len(files))


def rows(table, web_dir):
    table.section("Web edition: the download from build/web, each file gzip -9 on its own")
    module = [os.path.join(web_dir, name) for name in ("bamso.wasm", "bamso.js")]
    if not all(os.path.isfile(p) for p in module):
        table.row("web download size: .wasm + .js gzip", "bamso.wasm / bamso.js not built",
                  "<= 160 KiB", False)
    else:
        wasm, js = (gzip_size(p) for p in module)
        table.row("web download size: .wasm + .js gzip",
                  "%s (.wasm %s + .js %s)" % (kib(wasm + js), kib(wasm), kib(js)),
                  "<= 160 KiB", wasm + js <= MODULE_TARGET)
        packed = [p + ".br" for p in module]
        if all(os.path.isfile(p) for p in packed):
            wasm_br, js_br = (os.path.getsize(p) for p in packed)
            table.row("web download size: .wasm + .js as sent, Brotli (.br)",
                      "%s (.wasm %s + .js %s)" % (kib(wasm_br + js_br), kib(wasm_br), kib(js_br)))
    for what, patterns in (("art: art/*.svg", ["art/*.svg"]),
                           ("sounds: SOUND/*.wav", ["SOUND/*.wav"]),
                           ("page and help: *.html, *.css, help/*", ["*.html", "*.css", "help/*"])):
        raw, packed, count = group(web_dir, patterns)
        table.row(what + " gzip", "%s (%d files, %s unpacked)" % (kib(packed), count, kib(raw)))
