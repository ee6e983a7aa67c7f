#!/usr/bin/env bash
# Installs the Debian packages named in the given lists that are not installed yet, then the npm
# packages of the content cooker when they are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
missing=()
for list in "$@"; do
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    # A program of the package's name on PATH also counts: nodejs builds that bundle npm conflict with
    # Debian's npm package.
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      command -v "$pkg" >/dev/null || missing+=("$pkg")
  done < "$here/$list"
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
"$here/npm-ci-if-missing.sh" "$here/../tools/tandle-cook"
