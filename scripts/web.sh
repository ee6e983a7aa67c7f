#!/usr/bin/env bash
# Builds the web build into build-web/ (the page in build-web/site/) and serves it on 127.0.0.1.
#
#   bash scripts/web.sh [--no-serve] [PORT]      (port 8765 by default)
#
# The native build comes first: its cooker makes the asset folder the page packs. The libraries come
# from scripts/web-deps.sh (built once, then reused from ~/.cache/tandle-web).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
serve=1
[[ "${1:-}" == --no-serve ]] && { serve=0; shift; }
port=${1:-8765}
"$root/scripts/install-deps.sh" packages-build.txt packages-web.txt
"$root/scripts/build.sh"
prefix=$("$root/scripts/web-deps.sh" | tail -1)
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
build="$root/build-web"
# Configured once, and again when the libraries' prefix or this configuration changed (a new
# scripts/web-deps.sh). Optimised for size: the page's download is mostly the wasm.
configuration="$prefix MinSizeRel"
if [[ ! -f "$build/build.ninja" || "$(cat "$build/deps-prefix" 2>/dev/null)" != "$configuration" ]]; then
  rm -f "$build/CMakeCache.txt"
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "${launcher[@]}" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DTANDLE_WEB_ASSETS="$root/build/assets"
  echo "$configuration" >"$build/deps-prefix"
fi
cmake --build "$build" --parallel "$(nproc)"
((serve)) && exec python3 "$root/web/serve.py" "$build/site" "$port"
exit 0
