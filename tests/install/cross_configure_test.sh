#!/bin/sh
# A cross build runs nothing it builds: configured as one (CMAKE_SYSTEM_NAME
# set), it builds no tests or benchmarks and makes the sounds with the host's
# synthesiser.   cross_configure_test.sh BUILD_DIR SOURCE_DIR HOST_SYNTH
set -eu
build=$1
source=$2
synth=$3
work=$(mktemp -d "$build/cross-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake -S "$source" -B "$work" -G Ninja -DCMAKE_SYSTEM_NAME=Linux -DVENTRICLE_HOST_SOUND_SYNTH="$synth" >/dev/null
targets=$(ninja -C "$work" -t targets all)
if echo "$targets" | grep -q 'test_\|ventricle-bench'; then echo "a cross build would build tests"; exit 1; fi
ninja -C "$work" -t commands ventricle_content | grep -q "&& $synth --recipes" || { echo "the sounds are not made by $synth"; exit 1; }
# Without a host synthesiser the cross build says what it needs.
if cmake -S "$source" -B "$work/no-host" -G Ninja -DCMAKE_SYSTEM_NAME=Linux >"$work/log" 2>&1; then
  echo "a cross build without host tools configured"; exit 1
fi
grep -q "VENTRICLE_HOST_SOUND_SYNTH" "$work/log"
echo "cross build configured with host tools"
