#!/usr/bin/env bash
# Holds the engine (platform/) and the scene assembly (app/) to their naming
# rule (scripts/naming.clang-tidy): clang-tidy's readability-identifier-naming
# over every source file of the two folders that the build compiles, their
# headers with them. The game's subsystems keep the names of their design and
# are not checked. Prints every violation.
# The files of each of the two folders that share their compile flags are
# checked as one unit that includes them in turn (grouped by
# scripts/naming_groups.py), which parses and walks their shared headers once:
# a fifth of the work of a run per file. A unit that does not compile as one
# (two files defining the same internal name) is checked again without the
# files its errors are reported in, and those as a unit of their own; one
# whose errors name none of its files is halved.
# Usage: scripts/check_naming.sh [BUILD_DIR]   (default: build, which must be
#        configured: its compile_commands.json says how each file is compiled)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
[[ -f "$build_dir/compile_commands.json" ]] || {
  echo "naming check: no $build_dir/compile_commands.json (configure the build first)" >&2
  exit 1
}
groups=$(scripts/naming_groups.py "$build_dir")
units_dir=$(mktemp -d)
trap 'rm -rf "$units_dir"' EXIT
export root="$PWD" units_dir

# Checks FILES (compiled with FLAGS) as one unit; prints clang-tidy's
# findings. A unit that fails to compile is split in two, the files its
# errors are reported in and the rest (or else in halves), and each part
# checked the same way; a single file's errors are printed as findings.
check_files() {
  local flags=$1
  shift
  local -a files=("$@") args
  eval "args=($flags)"
  local unit
  unit=$(mktemp "$units_dir/unit-XXXXXX.cpp")
  printf '#include "%s"\n' "${files[@]/#/$root/}" >"$unit"
  local output
  # The build's compiler is GCC: a warning option only it knows is no error here.
  output=$(clang-tidy --quiet --config-file=scripts/naming.clang-tidy \
    --header-filter="^$root/(platform|app)/" "$unit" -- "${args[@]}" \
    -Wno-unknown-warning-option 2>/dev/null) || true
  if ((${#files[@]} > 1)) && grep -q "error:" <<<"$output"; then
    local -a named=() rest=()
    local file errors
    errors=$(grep -E ':[0-9]+:[0-9]+: error:' <<<"$output" || true)
    for file in "${files[@]}"; do
      if grep -qF "$root/$file:" <<<"$errors"; then
        named+=("$file")
      else
        rest+=("$file")
      fi
    done
    if ((${#named[@]} == 0 || ${#rest[@]} == 0)); then
      local half=$((${#files[@]} / 2))
      named=("${files[@]:0:half}")
      rest=("${files[@]:half}")
    fi
    check_files "$flags" "${rest[@]}"
    check_files "$flags" "${named[@]}"
  else
    echo "$output"
  fi
}
export -f check_files

# clang-tidy also reports what it finds in generated code without a place
# (the implicit parameters of a requires-expression); only our files count.
results=$(while IFS=$'\t' read -r flags files; do
  printf '%s %s\0' "$(printf '%q' "$flags")" "$files"
done <<<"$groups" | xargs -0 -n 1 -P "$(nproc)" bash -c 'eval "check_files $1"' _)
found=$(grep -E "^$root/(platform|app)/[^:]+:[0-9]+:[0-9]+: (warning|error):" <<<"$results" | sort -u || true)
# An error without a place (a compile flag clang does not take) leaves files
# unchecked: that fails the check too.
unchecked=$(grep -E "^error:" <<<"$results" | sort -u || true)
if [[ -n "$unchecked" ]]; then
  echo "$unchecked" >&2
  echo "naming check: clang-tidy could not check every file" >&2
  exit 1
fi
if [[ -n "$found" ]]; then
  echo "${found//$root\//}" >&2
  echo "naming check: $(wc -l <<<"$found") names break the rule" >&2
  exit 1
fi
echo "naming check: $(cut -f2 <<<"$groups" | wc -w) files of platform/ and app/ keep the rule"
