#!/usr/bin/env python3
"""Serves the web page's files from a build folder, and nothing else.

Only the page's own files at the folder's top level are served (no listing,
no object files); a request that accepts brotli or gzip gets the file's
precompressed copy (FILE.br, FILE.gz) when there is one. Names that carry a
content hash are kept by browsers for a year; the page, its service worker
and the manifest are checked again on every load.

Usage: serve.py FOLDER [--host ADDR] [--port N]   (port 0: any free port)
"""

import argparse
import errno
import http.server
import os
import re
import sys

PAGE_FILE = re.compile(r"^[A-Za-z0-9_.-]+\.(html|js|wasm|data|webmanifest|png|ico|ttf)$")
HASHED = re.compile(r"\.[0-9a-f]{10,}\.")
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".ttf": "font/ttf",
}


def make_handler(folder):
    class PageHandler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_HEAD(self):
            self.serve(send_body=False)

        def do_GET(self):
            self.serve(send_body=True)

        def refuse(self, code):
            self.send_response(code)
            self.send_header("Content-Length", "0")
            self.end_headers()

        def serve(self, send_body):
            name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "brixolan.html"
            path = os.path.join(folder, name)
            if not PAGE_FILE.match(name) or not os.path.isfile(path):
                return self.refuse(404)
            accepted = self.headers.get("Accept-Encoding", "")
            encoding = None
            for enc, suffix in (("br", ".br"), ("gzip", ".gz")):
                if re.search(r"\b%s\b" % enc, accepted) and os.path.isfile(path + suffix):
                    encoding, path = enc, path + suffix
                    break
            try:
                with open(path, "rb") as f:
                    body = f.read()
            except OSError:
                return self.refuse(404)
            self.send_response(200)
            self.send_header("Content-Type", TYPES[os.path.splitext(name)[1]])
            self.send_header("Content-Length", str(len(body)))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
            if HASHED.search(name):
                self.send_header("Cache-Control", "public, max-age=31536000, immutable")
            else:
                self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            if send_body:
                self.wfile.write(body)

    return PageHandler


def main():
    parser = argparse.ArgumentParser(description="Serves the web page's files.")
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "brixolan.html")):
        print(f"serve: no web page in {args.folder}; run scripts/web/setup.sh", file=sys.stderr)
        return 1
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port),
                                                 make_handler(os.path.abspath(args.folder)))
    except OSError as e:
        reason = "is already in use" if e.errno == errno.EADDRINUSE else f"cannot be used ({e.strerror})"
        print(f"serve: port {args.port} on {args.host} {reason}", file=sys.stderr)
        return 1
    host, port = server.server_address[:2]
    print(f"serve: http://{host}:{port}/brixolan.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
