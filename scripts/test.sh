#!/usr/bin/env bash
# Installs what is missing, builds, checks the code's style, and runs every test, then the web build's
# browser test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" packages-build.txt packages-test.txt packages-web.txt
"$root/scripts/build.sh"
"$root/scripts/check-style.sh" "$root/build"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)"
"$root/scripts/web-test.sh"
