#!/usr/bin/env bash
# Lays the game's content out as a phone package's assets: the content folder
# without the sound recipes, the sounds a build made from them, and files.txt,
# the list of every file (a package's assets cannot be listed at run time).
#   scripts/content-assets.sh BUILD_DIR ASSETS_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
assets=$2
mkdir -p "$assets"
tar -C content --exclude=./sound --exclude='*/MANIFEST.md' -cf - . | tar -C "$assets" -xf -
mkdir -p "$assets/sound"
cp -r "$build/generated/sound/." "$assets/sound/"
(cd "$assets" && find . -type f ! -name files.txt | sed 's#^\./##' | sort > files.txt)
echo "content-assets: $(wc -l < "$assets/files.txt") files in $assets"
