#!/usr/bin/env bash
# The headless game's speed over every play script in tests/play (or the
# scripts named), played in a row without their screenshots: game seconds per
# wall second, whole processes included (start-up too); the aorta level
# (aorta_win.play) is also reported on its own.
#
#   bench/campaign.sh [-n ROUNDS] [-b BASELINE_GAME] [GAME] [SCRIPT.play ...]
#
# GAME defaults to build/ventricle. The game seconds of each script come from
# one recorded run (--record gives every frame); the timed rounds record
# nothing. With -b another build is timed in the same rounds, alternating.
# Pin it to one core with taskset -c N for steady figures.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
rounds=3
baseline=""
while getopts "n:b:" opt; do
  case $opt in
    n) rounds=$OPTARG ;;
    b) baseline=$OPTARG ;;
    *) echo "usage: $0 [-n ROUNDS] [-b BASELINE_GAME] [GAME] [SCRIPT.play ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
game="$(realpath "${1:-$here/../build/ventricle}")"
[[ $# -gt 0 ]] && shift
exec python3 - "$here/.." "$rounds" "$game" "$baseline" "$@" <<'PY'
import glob, os, re, shlex, shutil, statistics, subprocess, sys, tempfile, time
root, rounds, game, baseline = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
scripts = sys.argv[5:] or sorted(glob.glob(os.path.join(root, "tests/play/*.play")))
env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
work = tempfile.mkdtemp(prefix="campaign-")

def header(path):
    args, after = [], None
    with open(path) as f:
        for line in f.readlines()[:5]:
            if m := re.match(r"^# args: (.*)$", line):
                for w in shlex.split(m.group(1)):
                    full = os.path.join(root, w)
                    args.append(full if not w.startswith("-") and os.path.exists(full) else w)
            elif m := re.match(r"^# after: (.*)$", line):
                after = os.path.join(os.path.dirname(path), m.group(1).strip())
    return args, after

def shot_free(path):
    out = os.path.join(work, "scripts", os.path.basename(path))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(path) as f, open(out, "w") as o:
        for line in f:
            o.write("# a screenshot left out\n" if line.strip().startswith("screenshot ") else line)
    return out

def runs_of(path):  # the runs one script needs, a script to run first included
    args, after = header(path)
    steps = [(shot_free(after), args)] if after else []
    return steps + [(shot_free(path), args)]

plays = [(p, runs_of(p)) for p in scripts]

# Plays one script (its first script too) in a fresh data folder; whether all
# passed, and the seconds the processes took. The folder goes when the play is
# over, outside the timing: the next run finds the disk settled, as a player's
# launch does, not the last runs' writes still on their way to it.
def play(program, steps, record=None):
    folder = tempfile.mkdtemp(dir=work)
    ok, took = True, 0.0
    for i, (script, args) in enumerate(steps):
        extra = ["--record", record] if record and i == len(steps) - 1 else []
        began = time.monotonic()
        r = subprocess.run([program, "--headless", "--data-dir", os.path.join(folder, "data"), "--seed", "1", *args,
                            "--script", script, *extra], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        took += time.monotonic() - began
        ok = ok and r.returncode == 0
    shutil.rmtree(folder, ignore_errors=True)
    return ok, took

def game_seconds(steps):
    total = 0.0
    for i in range(len(steps)):
        rec = os.path.join(work, "rec.play")
        play(game, steps[: i + 1], rec)
        with open(rec) as f:
            for line in f:
                line = line.split("#")[0].strip()
                if not line: continue
                if m := re.match(r"^wait ([0-9.]+)$", line): total += float(m.group(1))
                elif re.match(r"^(press-at|move-to|release|key|focus)\b", line): total += 1 / 60
    return total

seconds = {p: game_seconds(steps) for p, steps in plays}
programs = [("game", game)] + ([("baseline", baseline)] if baseline else [])
walls = {name: [] for name, _ in programs}
script_walls = {name: {p: [] for p, _ in plays} for name, _ in programs}
failed = {name: set() for name, _ in programs}
for _ in range(rounds):
    for name, program in programs:
        round_seconds = 0.0
        for p, steps in plays:
            ok, took = play(program, steps)
            if not ok: failed[name].add(os.path.basename(p))
            script_walls[name][p].append(took)
            round_seconds += took
        walls[name].append(round_seconds)

game_s = sum(seconds.values())
print("%d scripts, %.1f game seconds, screenshots left out; median of %d rounds" % (len(plays), game_s, rounds))
for name, _ in programs:
    wall = statistics.median(walls[name])
    print("  %-9s %7.3f s wall  %8.0fx real time  %6.1f ms a script%s" %
          (name, wall, game_s / wall, 1000 * wall / len(plays),
           ("  (failed: " + ", ".join(sorted(failed[name])) + ")") if failed[name] else ""))
# The aorta level played through, on its own: the figure quoted for one level.
for p, _ in plays:
    if os.path.basename(p) != "aorta_win.play": continue
    print("aorta_win.play alone, %.1f game seconds, whole process from a fresh data folder" % seconds[p])
    for name, _ in programs:
        wall = statistics.median(script_walls[name][p])
        print("  %-9s %7.1f ms wall  %8.0fx real time" % (name, 1000 * wall, seconds[p] / wall))
PY
