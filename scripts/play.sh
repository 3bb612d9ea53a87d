#!/usr/bin/env bash
# A new machine to a running game: install what is missing, build the game
# (only the game and its sounds: the tests and benchmarks wait for test.sh), play.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ventricle
exec build/ventricle "$@"
