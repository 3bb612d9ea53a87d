#!/usr/bin/env bash
# What one screenshot costs a headless play script, whole processes included:
# (the script with its screenshots - the same with the screenshot lines left
# out) / the number of screenshots, medians of paired runs.
#
#   bench/screenshot.sh [-n ROUNDS] [-b BASELINE_GAME] [-c] [-k DIR] [GAME] [SCRIPT.play]
#
# GAME defaults to build/ventricle, SCRIPT to tests/play/aorta_win.play. By
# default the picture cache is warm: every run gets a fresh data folder
# holding a copy of that build's own picture cache, filled by one run before
# the timed ones. -c times a cold cache (an empty data folder) instead. With
# -b another build is timed in the same rounds, alternating. -k keeps the
# last round's screenshots of each build in DIR/game and DIR/baseline.
# Pin it to one core with taskset -c N for steady figures.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
rounds=7
baseline=""
cold=0
keep=""
while getopts "n:b:ck:" opt; do
  case $opt in
    n) rounds=$OPTARG ;;
    b) baseline=$OPTARG ;;
    c) cold=1 ;;
    k) keep=$OPTARG ;;
    *) echo "usage: $0 [-n ROUNDS] [-b BASELINE_GAME] [-c] [-k DIR] [GAME] [SCRIPT.play]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
game="$(realpath "${1:-$here/../build/ventricle}")"
script="$(realpath "${2:-$here/../tests/play/aorta_win.play}")"
[[ -n "$baseline" ]] && baseline="$(realpath "$baseline")"
exec python3 - "$here/.." "$rounds" "$game" "$baseline" "$cold" "$keep" "$script" <<'PY'
import os, re, shlex, shutil, statistics, subprocess, sys, tempfile, time
root, rounds, game, baseline, cold, keep, script = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5] == "1", sys.argv[6], sys.argv[7]
env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
work = tempfile.mkdtemp(prefix="screenshot-")

args = []
with open(script) as f:
    lines = f.readlines()
for line in lines[:5]:
    if m := re.match(r"^# args: (.*)$", line):
        for w in shlex.split(m.group(1)):
            full = os.path.join(root, w)
            args.append(full if not w.startswith("-") and os.path.exists(full) else w)
shots = sum(1 for l in lines if l.strip().startswith("screenshot "))
if shots == 0: sys.exit("no screenshot in " + script)
free = os.path.join(work, "shot-free.play")
with open(free, "w") as o:
    for line in lines:
        o.write("# a screenshot left out\n" if line.strip().startswith("screenshot ") else line)

def run(program, play, seed_cache=None, out=None):
    folder = out or tempfile.mkdtemp(dir=work)
    os.makedirs(folder, exist_ok=True)
    data = os.path.join(folder, "data")
    if seed_cache:
        os.makedirs(data)
        shutil.copytree(seed_cache, os.path.join(data, "picture-cache"))
    start = time.monotonic()
    r = subprocess.run([program, "--headless", "--data-dir", data, "--seed", "1", *args, "--script", play],
                       cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = time.monotonic() - start
    if r.returncode != 0: sys.exit("%s failed on %s (exit %d) in %s" % (program, play, r.returncode, folder))
    return wall, folder

programs = [("game", game)] + ([("baseline", baseline)] if baseline else [])
caches = {}
for name, program in programs:
    _, folder = run(program, script)
    caches[name] = None if cold else os.path.join(folder, "data", "picture-cache")
costs = {name: [] for name, _ in programs}
totals = {name: [] for name, _ in programs}
for r in range(rounds):
    # Alternate which build goes first, so neither always runs on a warmer machine.
    for name, program in (programs if r % 2 == 0 else programs[::-1]):
        out = os.path.join(keep, name) if keep and r == rounds - 1 else None
        if out: shutil.rmtree(out, ignore_errors=True)
        with_shots, _ = run(program, script, caches[name], out)
        without, _ = run(program, free, caches[name])
        costs[name].append((with_shots - without) / shots)
        totals[name].append((with_shots, without))

print("%s: %d screenshots, %s picture cache, median of %d paired rounds" %
      (os.path.basename(script), shots, "cold" if cold else "warm", rounds))
for name, _ in programs:
    w = statistics.median(t[0] for t in totals[name])
    f = statistics.median(t[1] for t in totals[name])
    print("  %-9s %6.1f ms a screenshot   (with shots %6.1f ms, without %6.1f ms; per-round %s)" %
          (name, 1000 * statistics.median(costs[name]), 1000 * w, 1000 * f,
           " ".join("%.1f" % (1000 * c) for c in costs[name])))
if baseline:
    # The machine's speed drifts between rounds: the ratio within each round
    # (both builds timed side by side) is the steadier figure.
    paired = [g / b for g, b in zip(costs["game"], costs["baseline"])]
    print("  ratio     %.2fx the baseline's cost (medians); paired by round %.2fx (%s)" %
          (statistics.median(costs["game"]) / statistics.median(costs["baseline"]), statistics.median(paired),
           " ".join("%.2f" % r for r in paired)))
shutil.rmtree(work, ignore_errors=True)
PY
