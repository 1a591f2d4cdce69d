#!/usr/bin/env bash
# brixolan --record from the command line: N frames write N files into one
# dated folder two levels above the data folder; a folder that cannot be made
# exits 1 before the first frame; a bad value exits 2.
# Usage: record_command_line.sh PATH_TO_BRIXOLAN
set -euo pipefail
brixolan="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$brixolan" --headless --scene Game --autoplay --record --record-size 54x96 --record-samples 2 \
  --supersample --frames 3 --data-dir "$work/a/b" 2>/dev/null
folders=("$work"/2*)
[[ ${#folders[@]} -eq 1 && -d "${folders[0]}" ]] || { echo "expected one dated folder in $work"; exit 1; }
[[ "$(basename "${folders[0]}")" =~ ^[0-9]{4}(-[0-9]{2}){5}-[0-9]{4}$ ]] || { echo "bad folder name ${folders[0]}"; exit 1; }
files="$(cd "${folders[0]}" && ls | tr '\n' ' ')"
[[ "$files" == "Frame-000000.png Frame-000001.png Frame-000002.png " ]] || { echo "files: $files"; exit 1; }

echo "not a folder" >"$work/file"
status=0
"$brixolan" --headless --record --frames 3 --data-dir "$work/file/a/b" 2>/dev/null || status=$?
[[ $status -eq 1 ]] || { echo "unmakeable folder: status $status"; exit 1; }

status=0
"$brixolan" --headless --record --record-samples 17 2>/dev/null || status=$?
[[ $status -eq 2 ]] || { echo "bad value: status $status"; exit 1; }
echo "record command line: ok"
