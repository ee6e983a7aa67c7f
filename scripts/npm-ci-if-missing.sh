#!/usr/bin/env bash
# Installs the npm packages locked in the given folder's package-lock.json, unless each of them is in
# node_modules already (a package added to the lock since the last install is installed).
set -euo pipefail
folder=$1
installed() {
  (cd "$folder" && node -e '
    const fs = require("fs");
    const lock = JSON.parse(fs.readFileSync("package-lock.json", "utf8"));
    process.exit(Object.keys(lock.packages).every((path) => path === "" || fs.existsSync(path)) ? 0 : 1);')
}
if ! installed; then
  echo "Installing npm packages in $folder"
  (cd "$folder" && npm ci --no-audit --no-fund)
fi
