#!/usr/bin/env python3
"""serve.py FOLDER [PORT]: serves the web edition's static folder on
127.0.0.1 only, and prints the address to open. Takes PORT (8080 when not
given), or any free port when that one is taken. Stops on Ctrl+C.

It serves the folder as a careful host would: the page's strict
Content-Security-Policy (content-security-policy.txt beside this script) and
its companions on every answer (the help's pages may be framed by the
page); a file's Brotli or gzip form (file.br,
file.gz, made by the build) to a browser that accepts it; and an ETag, so
that a browser asks again cheaply (304) rather than fetching the file anew."""

import email.utils
import functools
import hashlib
import http.server
import os
import sys
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "content-security-policy.txt")) as f:
    POLICY = f.read().strip()
# The help's pages show in a frame of the game's page: they, and only they,
# may be framed, by the page's own origin.
HELP_POLICY = POLICY.replace("frame-ancestors 'none'", "frame-ancestors 'self'")

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".svg": "image/svg+xml",
         ".png": "image/png", ".wav": "audio/wav", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".qhp": "application/xml"}
# Best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
HASHES = {}


def content_hash(path):
    """The hash by which the service worker asks for a file (finish.py's)."""
    key = (path, os.stat(path).st_mtime_ns)
    if key not in HASHES:
        with open(path, "rb") as f:
            HASHES[key] = hashlib.sha256(f.read()).hexdigest()[:16]
    return HASHES[key]


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def copyfile(self, source, outputfile):
        try:
            super().copyfile(source, outputfile)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser no longer wanted it

    def end_headers(self):
        framed = urllib.parse.urlsplit(self.path).path.startswith("/help/")
        self.send_header("Content-Security-Policy", HELP_POLICY if framed else POLICY)
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Referrer-Policy", "no-referrer")
        super().end_headers()

    def send_head(self):
        address = urllib.parse.urlsplit(self.path)
        path = self.translate_path(address.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, sent = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, sent = name, path + suffix
                break
        stat = os.stat(sent)
        tag = '"%x-%x%s"' % (int(stat.st_mtime_ns // 1000), stat.st_size, "-" + encoding if encoding else "")
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return None
        f = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        # Asked for under its content's hash ("?v=", as the service worker
        # asks), the answer never changes; under its bare name, every use
        # asks again, answered with 304 while the file is the same.
        versioned = urllib.parse.parse_qs(address.query).get("v", [""])[0] == content_hash(path)
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if versioned else "no-cache")
        self.end_headers()
        return f


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print("Zovazo Bamso in the browser: http://127.0.0.1:%d/  (Ctrl+C stops it)" % server.server_address[1],
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
