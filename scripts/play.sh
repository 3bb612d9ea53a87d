#!/usr/bin/env bash
# A new machine to a running game: install what is missing, build, play.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/ventricle "$@"
