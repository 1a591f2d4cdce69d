#!/usr/bin/env python3
"""Cuts the web page's fonts.

The page's first download carries the two packaged faces cut to what the
game draws and a typed name in a Latin alphabet needs. Every other character
of those faces (Greek, Cyrillic, Hebrew, Arabic, symbols, ...) and the
characters of the fallback font that they lack (CJK, Hangul, kana, ...) go
into pieces of at most PIECE_GLYPHS characters each, whole Unicode blocks
where they fit, which the page fetches when a name first needs one of their
characters. pieces.json lists them: file, style and the characters each
holds as [first, last] ranges.

Usage: cut_fonts.py OUT_FOLDER REGULAR.ttf BOLD.ttf FALLBACK.ttf
Writes OUT_FOLDER/DejaVuSans.ttf, DejaVuSans-Bold.ttf (the cuts, named as
the packaged files), OUT_FOLDER/pieces/*.ttf and OUT_FOLDER/pieces.json.
"""

import json
import logging
import os
import sys

from fontTools import subset, unicodedata
from fontTools.ttLib import TTFont

# What the game draws and a typed name needs: ASCII, the Latin ranges of
# Europe's and Vietnam's alphabets, punctuation, the euro, the replacement
# character.
KEPT = [(0x20, 0x7E), (0xA0, 0x24F), (0x1E00, 0x1EFF), (0x2010, 0x2027), (0x2030, 0x205E),
        (0x20AC, 0x20AC), (0x2122, 0x2122), (0xFFFD, 0xFFFD)]
PIECE_GLYPHS = 1000


def kept(cp):
    return any(a <= cp <= b for a, b in KEPT)


def cut(source, characters, out, kerning):
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.legacy_kern = kerning
    options.notdef_outline = True
    if not kerning:
        options.layout_features = []
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(characters))
    subsetter.subset(font)
    font.save(out)


def ranges(characters):
    runs = []
    for cp in sorted(characters):
        if runs and runs[-1][1] == cp - 1:
            runs[-1][1] = cp
        else:
            runs.append([cp, cp])
    return runs


def pieces_of(characters):
    """Consecutive Unicode blocks together while they fit, a larger block cut."""
    blocks = []
    for cp in sorted(characters):
        block = unicodedata.block(chr(cp))
        if blocks and blocks[-1][0] == block:
            blocks[-1][1].append(cp)
        else:
            blocks.append((block, [cp]))
    pieces = []
    for _, members in blocks:
        while len(members) > PIECE_GLYPHS:
            pieces.append(members[:PIECE_GLYPHS])
            members = members[PIECE_GLYPHS:]
        if pieces and len(pieces[-1]) + len(members) <= PIECE_GLYPHS:
            pieces[-1].extend(members)
        else:
            pieces.append(list(members))
    return pieces


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    out, regular, bold, fallback = sys.argv[1:]
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops, such as FFTM
    os.makedirs(os.path.join(out, "pieces"), exist_ok=True)
    for name in os.listdir(os.path.join(out, "pieces")):
        os.remove(os.path.join(out, "pieces", name))

    listed = []
    covered = set()
    for source, style in ((regular, "regular"), (bold, "bold")):
        cmap = set(TTFont(source).getBestCmap())
        first = {cp for cp in cmap if kept(cp)}
        cut(source, first, os.path.join(out, os.path.basename(source)), True)
        rest = cmap - first
        covered |= rest | first
        for i, piece in enumerate(pieces_of(rest)):
            name = f"{os.path.splitext(os.path.basename(source))[0]}-{i + 1}.ttf"
            cut(source, piece, os.path.join(out, "pieces", name), True)
            listed.append({"file": name, "style": style, "ranges": ranges(piece)})
    extra = set(TTFont(fallback).getBestCmap()) - covered
    for i, piece in enumerate(pieces_of(extra)):
        name = f"{os.path.splitext(os.path.basename(fallback))[0]}-{i + 1}.ttf"
        cut(fallback, piece, os.path.join(out, "pieces", name), False)
        listed.append({"file": name, "style": "regular", "ranges": ranges(piece)})
    with open(os.path.join(out, "pieces.json"), "w", encoding="utf-8") as f:
        json.dump(listed, f, separators=(",", ":"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
