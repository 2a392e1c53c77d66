#!/usr/bin/env python3
"""serve.py FOLDER [PORT]: serves the web edition's static folder on
127.0.0.1 only, and prints the address to open. Takes PORT (8080 when not
given), or any free port when that one is taken. Stops on Ctrl+C."""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # The module must come as WebAssembly for the browser to compile it while
    # it downloads, whatever the machine's own list of types says.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".svg": "image/svg+xml", ".wav": "audio/wav", ".json": "application/json",
                      ".qhp": "application/xml"}

    def log_message(self, format, *args):
        pass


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
