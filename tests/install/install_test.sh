#!/bin/sh
# The installed game: cmake --install into a fresh prefix, then play from
# another working folder with the installed binary and its installed content.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
work=$(mktemp -d "$build/install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

game="$prefix/bin/ventricle"
test -x "$game"
test -f "$prefix/share/ventricle/scenes/Aorta.json"
test -f "$prefix/share/ventricle/fonts/DejaVuSans.ttf"
ls "$prefix"/share/ventricle/sound/sc/*.wav >/dev/null
test ! -e "$prefix/share/ventricle/sound/recipes.json"
# Nothing of the build tree is compiled in.
if grep -q "$source/content" "$game"; then echo "the installed game names the source tree"; exit 1; fi

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/games.ventricle.Ventricle.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/games.ventricle.Ventricle.metainfo.xml"
fi

mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$game" --validate >/dev/null
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$work/data" --seed 1 \
  --scene SelectionScreen --script "$source/tests/play/aorta_win.play"
