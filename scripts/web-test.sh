#!/usr/bin/env bash
# The web part of the test command: builds the web build (scripts/web.sh) and runs the browser test
# (tests/web/browser-test.mjs) against it; prints how long it took. Screenshots land in build-web/shots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
start=$SECONDS
"$root/scripts/web.sh" --no-serve
"$root/scripts/npm-ci-if-missing.sh" "$root/tests/web"
rm -rf "$root/build-web/shots" && mkdir -p "$root/build-web/shots"   # this run's screenshots only
status=0
node "$root/tests/web/browser-test.mjs" "$root/build-web/site" "$root/build-web/shots" || status=$?
echo "Web build and browser test: $((SECONDS - start)) s"
exit "$status"
