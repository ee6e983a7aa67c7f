#!/usr/bin/env bash
# Installs the npm packages locked in the given folder's package-lock.json, unless node_modules is there.
set -euo pipefail
folder=$1
if [[ ! -d "$folder/node_modules" ]]; then
  echo "Installing npm packages in $folder"
  (cd "$folder" && npm ci --no-audit --no-fund)
fi
