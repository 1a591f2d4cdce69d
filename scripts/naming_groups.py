#!/usr/bin/env python3
"""Groups the engine's and the app's source files for the naming check.

Reads the build's compile_commands.json and prints one line per checked
folder (platform/, app/) and set of compile flags: the flags as a shell-quoted
string, a tab, and the files separated by spaces. A build that compiles a
target's files in batches lists the batches (CMake's Unity/unity_N_cxx.cxx);
the files each one includes are taken in its place.
Usage: naming_groups.py BUILD_DIR
"""
import collections
import json
import os
import re
import shlex
import sys

BATCHED = re.compile(r'^#include "(.+)"$', re.MULTILINE)


def flags_of(entry):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept, skip = [], False
    for word in words[1:]:
        if skip:
            skip = False
        elif word in ("-o", "-c"):
            skip = True
        else:
            kept.append(word)
    return tuple(kept)


def sources_of(entry):
    """The source files an entry compiles: the file itself, or a batch's files."""
    path = entry["file"]
    if os.path.basename(os.path.dirname(path)) != "Unity":
        return [path]
    with open(path) as batch:
        return BATCHED.findall(batch.read())


def main():
    root = os.getcwd()
    with open(os.path.join(sys.argv[1], "compile_commands.json")) as db:
        entries = json.load(db)
    groups = collections.defaultdict(list)
    seen = set()  # a file built into two targets is checked once
    for entry in entries:
        for source in sources_of(entry):
            path = os.path.relpath(source, root)
            if path.startswith(("platform/", "app/")) and path.endswith(".cpp") and path not in seen:
                seen.add(path)
                groups[(path.split("/")[0], flags_of(entry))].append(path)
    for (_, flags), files in sorted(groups.items()):
        print(shlex.join(flags), " ".join(sorted(files)), sep="\t")


main()
