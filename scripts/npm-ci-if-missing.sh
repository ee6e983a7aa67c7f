#!/usr/bin/env bash
# Installs the npm packages locked in the given folder's package-lock.json, unless node_modules already
# holds exactly that lock (a copy of the lock it was installed from is kept beside the packages).
set -euo pipefail
folder=$1
stamp="$folder/node_modules/.installed-package-lock.json"
if ! cmp -s "$folder/package-lock.json" "$stamp" 2>/dev/null; then
  echo "Installing npm packages in $folder"
  (cd "$folder" && npm ci --no-audit --no-fund)
  cp "$folder/package-lock.json" "$stamp"
fi
