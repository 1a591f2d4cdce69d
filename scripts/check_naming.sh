#!/usr/bin/env bash
# Holds the engine (platform/) and the scene assembly (app/) to their naming
# rule (scripts/naming.clang-tidy): clang-tidy's readability-identifier-naming
# over every source file of the two folders that the build compiles, their
# headers with them, in parallel. The game's subsystems keep the names of
# their design and are not checked. Prints every violation.
# Usage: scripts/check_naming.sh [BUILD_DIR]   (default: build, which must be
#        configured: its compile_commands.json says how each file is compiled)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
root="$PWD"
database="$build_dir/compile_commands.json"
[[ -f "$database" ]] || {
  echo "naming check: no $database (configure the build first)" >&2
  exit 1
}

files=()
while IFS= read -r file; do
  grep -qF "\"$root/$file\"" "$database" && files+=("$file")
done < <(git ls-files 'platform/*.cpp' 'app/*.cpp')

# clang-tidy also reports what it finds in generated code without a place
# (the implicit parameters of a requires-expression); only our files count.
found=$(printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$build_dir" --quiet \
    --config-file=scripts/naming.clang-tidy --header-filter="^$root/(platform|app)/" 2>/dev/null |
  grep -E "^$root/(platform|app)/[^:]+:[0-9]+:[0-9]+: (warning|error):" | sort -u || true)
if [[ -n "$found" ]]; then
  echo "${found//$root\//}" >&2
  echo "naming check: $(wc -l <<<"$found") names break the rule" >&2
  exit 1
fi
echo "naming check: ${#files[@]} files of platform/ and app/ keep the rule"
