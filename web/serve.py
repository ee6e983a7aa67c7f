#!/usr/bin/env python3
"""Serves the web build's site folder on 127.0.0.1 with the headers its threads and caches need.

Threads share memory, which browsers allow only on a cross-origin isolated page: every answer carries
Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy. A file with a .br or .gz beside it is sent
compressed to a browser that takes that (brotli first). Every file has an ETag and a Last-Modified, so
a browser that has it gets a 304 instead of the file; a file with a content hash in its name
(tandle.0123456789ab.wasm) never changes and is kept for a year without asking again.

    serve.py SITE_FOLDER [PORT]      (PORT 0 picks a free one; the address is printed)
"""
import email.utils
import functools
import http.server
import os
import re
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".png": "image/png", ".ogg": "audio/ogg",
         ".txt": "text/plain; charset=utf-8", ".otf": "font/otf", ".ttf": "font/ttf",
         ".json": "application/json", ".webmanifest": "application/manifest+json"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[^./]+$")
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, served = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        stat = os.stat(served)
        etag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-" + encoding if encoding else ""}"'
        cache = "public, max-age=31536000, immutable" if HASHED.search(path) else "no-cache"
        if etag in [tag.strip() for tag in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", cache)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        body = open(served, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1]) or self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Cache-Control", cache)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return body

    def log_message(self, format, *args):
        if os.environ.get("TANDLE_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8765
    handler = functools.partial(Handler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Serving {site} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
