#!/usr/bin/env python3
"""Makes the web page's files from the linked program.

Every file the page loads after the page itself gets its content's hash in
its name (brixolan.3f2a9c1b7e4d.wasm), so that a browser keeps it for good
and an update can never mix an old script with a new program. The page
(brixolan.html) names this build's files and the font pieces it fetches when
a name needs them (fonts/pieces.json, by cut_fonts.py); the service worker
(sw.js) keeps them for offline play, as one set per build, the pieces once
fetched; the manifest lets a phone install the page. Each file also gets precompressed copies (.br, .gz) for the
server to send.

Usage: package_page.py BUILD_APP_FOLDER PAGE_SOURCE_FOLDER
"""

import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

HASHED_NAME = re.compile(r"^[A-Za-z0-9_-]+\.[0-9a-f]{12}\.(js|wasm|data|ttf)$")


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:12]


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def precompress(path):
    with open(path, "rb") as f:
        data = f.read()
    write(path + ".gz", gzip.compress(data, compresslevel=9, mtime=0))
    if shutil.which("brotli"):
        subprocess.run(["brotli", "-q", "11", "-f", "-o", path + ".br", path], check=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    out, source = sys.argv[1], sys.argv[2]

    # Files of earlier builds go: the service worker lists this build's alone.
    for name in os.listdir(out):
        stem = re.sub(r"\.(br|gz)$", "", name)
        if HASHED_NAME.match(stem):
            os.remove(os.path.join(out, name))

    files = {}
    sizes = {}
    for name, folder in (("brixolan.js", out), ("brixolan.wasm", out), ("brixolan.data", out),
                         ("brixolan_page.js", source)):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        stem, ext = os.path.splitext(name)
        hashed = f"{stem}.{content_hash(data)}{ext}"
        write(os.path.join(out, hashed), data)
        files[name] = hashed
        sizes[name] = len(data)

    # The font pieces: hashed names, and what the page needs to choose one.
    fonts = []
    with open(os.path.join(out, "fonts", "pieces.json"), encoding="utf-8") as f:
        pieces = json.load(f)
    for piece in pieces:
        with open(os.path.join(out, "fonts", "pieces", piece["file"]), "rb") as f:
            data = f.read()
        stem, ext = os.path.splitext(piece["file"])
        hashed = f"{stem}.{content_hash(data)}{ext}"
        write(os.path.join(out, hashed), data)
        fonts.append({"file": hashed, "bold": piece["style"] == "bold", "size": len(data),
                      "ranges": piece["ranges"]})

    icons = sorted(n for n in os.listdir(out) if re.match(r"^icon-\d+\.png$", n))
    build = content_hash("".join(sorted(files.values()) + icons +
                                 [font["file"] for font in fonts]).encode())

    with open(os.path.join(source, "brixolan.html"), encoding="utf-8") as f:
        page = f.read()
    page = page.replace("@PAGE_SCRIPT@", files["brixolan_page.js"])
    listing = {"files": files, "sizes": sizes, "build": build, "fonts": fonts}
    page = page.replace("@PAGE_FILES@", json.dumps(listing, separators=(",", ":")))
    write(os.path.join(out, "brixolan.html"), page.encode())

    manifest = {
        "name": "Brixolan",
        "short_name": "Brixolan",
        "start_url": "brixolan.html",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#05070f",
        "theme_color": "#05070f",
        "icons": [{"src": icon, "sizes": "{0}x{0}".format(re.search(r"\d+", icon).group(0)),
                   "type": "image/png", "purpose": "any maskable"} for icon in icons],
    }
    write(os.path.join(out, "brixolan.webmanifest"), json.dumps(manifest, indent=2).encode())

    with open(os.path.join(source, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    kept = ["brixolan.html", "brixolan.webmanifest", *icons, *files.values()]
    if os.path.isfile(os.path.join(out, "favicon.ico")):
        kept.append("favicon.ico")
    worker = worker.replace("@BUILD@", build).replace("@FILES@", json.dumps(kept))
    write(os.path.join(out, "sw.js"), worker.encode())

    for name in ["brixolan.html", "brixolan.webmanifest", "sw.js", "favicon.ico", *files.values(),
                 *(font["file"] for font in fonts)]:
        if not os.path.isfile(os.path.join(out, name)):
            continue
        precompress(os.path.join(out, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
