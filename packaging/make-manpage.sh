#!/usr/bin/env bash
# Writes the compressed manual page of one program from its --help and --version output.
#   make-manpage.sh <help2man> <program> <section> <one-line summary> <out file.gz>
set -euo pipefail
help2man=$1 program=$2 section=$3 summary=$4 out=$5
mkdir -p "$(dirname "$out")"
"$help2man" --no-info --section="$section" --name="$summary" "$program" | gzip -9n > "$out.tmp"
mv "$out.tmp" "$out"
