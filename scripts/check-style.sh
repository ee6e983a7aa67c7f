#!/usr/bin/env bash
# Checks the style of the tracked C++ files: their layout against .clang-format (clang-format
# --dry-run -Werror names every line that differs) and their names against the naming rules of
# .clang-tidy (readability-identifier-naming only, on the sources of build/compile_commands.json;
# headers are checked through the sources that include them). Exits non-zero when either finds
# something. Usage: scripts/check-style.sh [build folder] (default: build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
jobs=${STYLE_JOBS:-6}   # a shared machine: few parallel checks unless asked
cd "$root"

folders=(engine game app tools tests bench fuzz)
mapfile -t files < <(git ls-files -- "${folders[@]}" | grep -E '\.(h|cpp)$')

status=0
echo "clang-format: ${#files[@]} files"
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$jobs" clang-format --dry-run -Werror; then
  echo "clang-format: the files above differ from .clang-format" >&2
  status=1
fi

if [[ ! -f "$build/compile_commands.json" ]]; then
  echo "clang-tidy: $build/compile_commands.json is missing: configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
  exit 1
fi
# The tracked sources the build compiles (the web-only and fuzz-only ones are in it only when built).
mapfile -t sources < <(python3 - "$build/compile_commands.json" "$root" "${files[@]}" <<'EOF'
import json, os, sys
compiled = {os.path.realpath(entry["file"]) for entry in json.load(open(sys.argv[1]))}
root = sys.argv[2]
for name in sys.argv[3:]:
    if name.endswith(".cpp") and os.path.realpath(os.path.join(root, name)) in compiled:
        print(name)
EOF
)
echo "clang-tidy (naming): ${#sources[@]} sources"
if ! printf '%s\0' "${sources[@]}" | xargs -0 -n 8 -P "$jobs" clang-tidy -p "$build" --quiet \
    --checks='-*,readability-identifier-naming' --warnings-as-errors='readability-identifier-naming' 2> /dev/null; then
  echo "clang-tidy: names above break the rules in .clang-tidy" >&2
  status=1
fi
exit $status
