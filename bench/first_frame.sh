#!/usr/bin/env bash
# Time from exec to the first presented frame, and the peak memory by then,
# of the game against a bare SDL window (bench/peers/bare_sdl.c), in one X
# server, runs alternating; prints the medians and the ratios.
#
#   bench/first_frame.sh [-n RUNS] [-b BASELINE_GAME] [-p PAUSE] [GAME]
#
# GAME defaults to build/ventricle. With -b another build of the game is timed
# in the same runs (a baseline). Each game run gets a fresh data folder (a cold
# start) and a second series reuses one (a warm start). Needs xvfb-run unless
# DISPLAY is set; pin it to one core with taskset -c N for steady figures.
# Each run starts PAUSE seconds (default 0.1) after the one before, once the X
# server and the system have cleaned up after it: a run started at once pays
# for that clean-up, which adds the same to every program and pulls every
# ratio towards 1.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs=11
baseline=""
pause=0.1
while getopts "n:b:p:" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    b) baseline=$OPTARG ;;
    p) pause=$OPTARG ;;
    *) echo "usage: $0 [-n RUNS] [-b BASELINE_GAME] [-p PAUSE] [GAME]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
game="$(realpath "${1:-$here/../build/ventricle}")"
[[ -n $baseline ]] && baseline="$(realpath "$baseline")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/bare_sdl" "$here/peers/bare_sdl.c" $(pkg-config --cflags --libs sdl2)
cc -O2 -shared -fPIC -o "$work/first_present.so" "$here/peers/first_present.c" -ldl

if [[ -z ${DISPLAY:-} && -z ${FIRST_FRAME_IN_X:-} ]]; then
  exec env FIRST_FRAME_IN_X=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" -n "$runs" -p "$pause" ${baseline:+-b "$baseline"} "$game"
fi

python3 - "$work" "$runs" "$game" "$baseline" "$pause" <<'PY'
import os, statistics, subprocess, sys, time
work, runs, game, baseline, pause = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], float(sys.argv[5])
env = dict(os.environ, LD_PRELOAD=os.path.join(work, "first_present.so"), SDL_AUDIODRIVER="dummy")
out = os.path.join(work, "present.txt")

def once(argv):
    if os.path.exists(out): os.remove(out)
    time.sleep(pause)
    start = time.monotonic_ns()
    subprocess.run(argv, env=dict(env, FIRST_PRESENT_OUT=out), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    with open(out) as f:
        at, kib = f.read().split()
    return (int(at) - start) / 1e6, int(kib) / 1024

programs = [("bare SDL", lambda run, warm: [os.path.join(work, "bare_sdl")])]
def game_run(path, name):
    def argv(run, warm):
        data = os.path.join(work, name + ("-warm" if warm else "-cold-%d" % run))
        return [path, "--data-dir", data]
    return argv
programs.append(("game", game_run(game, "game")))
if baseline: programs.append(("baseline", game_run(baseline, "base")))

results = {}
for warm in (False, True):
    if warm:  # one start of a few seconds fills each warm data folder first (the pictures kept on disk)
        for name, argv in programs[1:]:
            subprocess.run(["timeout", "-s", "TERM", "5", *argv(0, True)], env=dict(os.environ, SDL_AUDIODRIVER="dummy"),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for run in range(runs):
        # The game run right after the bare one is a little slower than the
        # next (the X server is still settling): the builds take turns there.
        games = programs[1:] if run % 2 == 0 else programs[:0:-1]
        for name, argv in [programs[0]] + games:
            ms, mib = once(argv(run, warm))
            results.setdefault((name, warm), []).append((ms, mib))

bare_ms = statistics.median(ms for ms, _ in results[("bare SDL", False)] + results[("bare SDL", True)])
bare_mib = statistics.median(mib for _, mib in results[("bare SDL", False)] + results[("bare SDL", True)])
# The machine's load drifts over a series: each run is also set against the
# bare SDL run of the same round (started just before it), and the median of
# those ratios is printed too.
def paired(name, warm, i):
    return statistics.median(r[i] / b[i] for r, b in zip(results[(name, warm)], results[("bare SDL", warm)]))

print("first presented frame, medians of %d runs, %.2f s apart" % (runs, pause))
print("  %-22s %8.1f ms %7.1f MiB" % ("bare SDL", bare_ms, bare_mib))
for name, _ in programs[1:]:
    for warm in (False, True):
        ms = statistics.median(m for m, _ in results[(name, warm)])
        mib = statistics.median(m for _, m in results[(name, warm)])
        print("  %-22s %8.1f ms %7.1f MiB   %.2fx / %.2fx bare SDL   (paired by round: %.2fx / %.2fx)" %
              ("%s (%s)" % (name, "warm" if warm else "cold"), ms, mib, ms / bare_ms, mib / bare_mib,
               paired(name, warm, 0), paired(name, warm, 1)))
PY
