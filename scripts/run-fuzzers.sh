#!/usr/bin/env bash
# Builds every fuzz/fuzz_*.cpp with clang, libFuzzer and AddressSanitizer into build-fuzz/, then runs
# each for a bounded time on a scratch copy of its seed corpus (fuzz/corpus/<name without fuzz_>/).
# Exits non-zero when a target crashes, leaks or reads out of bounds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-20}
build="$root/build-fuzz"
if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: fuzz targets not built" >&2
  exit 1
fi
[[ -f "$build/build.ninja" ]] || CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANDLE_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzz_all --parallel "$(nproc)"
# AddressSanitizer's quarantine of freed memory counts towards the memory limit: keep it small, so the
# limit measures what the code under test holds.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}
status=0
for target in "$build"/fuzz/fuzz_*; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  work=$(mktemp -d)
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  [[ -d "$seeds" ]] && cp -r "$seeds"/. "$work"/
  echo "== $name for ${seconds}s"
  if ! (cd "$work" && "$target" -max_total_time="$seconds" -rss_limit_mb=512 -print_final_stats=1 \
        "$work" 2>&1 | tail -n 15); then
    status=1
  fi
  rm -rf "$work"
done
exit $status
