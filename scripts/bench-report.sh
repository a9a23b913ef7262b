#!/usr/bin/env bash
# Every performance goal of the game in one run: the benchmark programs of tests/benchmarks and
# the start-up and idle script, each run N times (default 10) one after another, each beside the
# bare SDL floor measured in the same process (or, for start-up, launched in the same run). Prints
# per measure the min / median / max of the N runs (each run's figure is the median of its
# program's own repetitions), the floor's median, the ratio of the medians and whether the median
# meets the goal. The raw output of every run stays in BUILD_DIR/bench-report/; with
# BENCH_REPORT_ONLY=1 the script only prints the report of what is there.
# Usage: scripts/bench-report.sh [N] [BUILD_DIR]     (BUILD_DIR defaults to build/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build=${2:-build}
case $runs in '' | *[!0-9]* | 0) echo "N must be a positive number of runs" >&2; exit 2 ;; esac
programs=(PuzzleFrameBench MenuIdleBench SessionBench MapFrameBench)
need=("$build/crostic" "$build/tests/bench_BareSdlFloor")
for p in "${programs[@]}"; do need+=("$build/tests/bench_$p"); done
for f in "${need[@]}"; do
    if [ ! -x "$f" ]; then
        echo "$f is missing: build first (bash scripts/build.sh)" >&2
        exit 2
    fi
done
out=$build/bench-report
if [ "${BENCH_REPORT_ONLY:-0}" != 1 ]; then
rm -rf "$out"
mkdir -p "$out"
echo "bench-report: $runs runs, raw output in $out (load average $(cut -d' ' -f1-3 /proc/loadavg))" >&2
for i in $(seq "$runs"); do
    for p in "${programs[@]}"; do
        echo "run $i/$runs: $p" >&2
        "$build/tests/bench_$p" --benchmark_out="$out/$p-$i.json" --benchmark_out_format=json \
            >"$out/$p-$i.txt" 2>&1
    done
    echo "run $i/$runs: start-up and idle" >&2
    bash tests/benchmarks/StartupAndIdle.sh "$build/crostic" "$out/startup-$i" \
        "$build/tests/bench_BareSdlFloor" >"$out/startup-$i.txt" 2>&1
done
echo "bench-report: done (load average $(cut -d' ' -f1-3 /proc/loadavg))" >&2
fi

python3 - "$out" "$runs" <<'EOF'
import json
import os
import re
import statistics
import sys

out, runs = sys.argv[1], int(sys.argv[2])


def median(values):
    return statistics.median(values) if values else None


def bench(program, run):
    """Iteration entries of one run of a benchmark program, by run name."""
    path = os.path.join(out, f"{program}-{run}.json")
    entries = {}
    if os.path.exists(path):
        with open(path) as f:
            for b in json.load(f).get("benchmarks", []):
                if b.get("run_type") == "iteration" and "error_occurred" not in b:
                    entries.setdefault(b["run_name"], []).append(b)
    return entries


def figure(program, run, name, key, scale=1.0):
    """The median over a program's repetitions of one field of the benchmark whose name starts so."""
    for run_name, reps in bench(program, run).items():
        if run_name.startswith(name):
            values = [r[key] * scale for r in reps if key in r]
            return median(values)
    return None


def floor(program, run, key="cpu_time"):
    return figure(program, run, "BM_BareSdlFloor", key)


def startup(run):
    work = os.path.join(out, f"startup-{run}")
    figures = {}
    for name in ("first-ms", "again-ms", "floor-ms"):
        try:
            with open(os.path.join(work, name)) as f:
                figures[name] = median([float(v) for v in f.read().split()])
        except (OSError, statistics.StatisticsError):
            figures[name] = None
    try:
        with open(os.path.join(out, f"startup-{run}.txt")) as f:
            for line in f:
                m = re.search(r"over 10 s, (\w+), (\w+) renderer: ([0-9.]+) %", line)
                if m:
                    figures[f"idle-{m.group(1)}-{m.group(2)}"] = float(m.group(3))
    except OSError:
        pass
    return figures


# What each run measured: (game figure, floor figure) per measure.
def idle_floor(run):
    # The floor drawing every frame at 60 Hz: the share of a core it would take.
    ms = floor("MenuIdleBench", run)
    return None if ms is None else ms * 60 / 10


rows = []


def row(title, unit, goal, test, sample, floor_note=""):
    rows.append((title, unit, goal, test, sample, floor_note))


def ratio_goal(limit):
    return lambda value, fl, ratio: ratio is not None and ratio <= limit


def at_most(limit):
    return lambda value, fl, ratio: value is not None and value <= limit


row("frame CPU, longest level, a letter every 10 frames", "ms", "<= 1.3x floor", ratio_goal(1.3),
    lambda r: (figure("PuzzleFrameBench", r, "BM_PuzzleFramePlaying", "cpu_time"), floor("PuzzleFrameBench", r)))
row("typing frames redrawn whole", "%", "<= 10 %", at_most(10.0),
    lambda r: (figure("PuzzleFrameBench", r, "BM_PuzzleFramePlaying", "full_share_typing", 100.0), 100.0),
    "the floor redraws every frame whole")
row("median redrawn area while typing", "%", "<= 15 %", at_most(15.0),
    lambda r: (figure("PuzzleFrameBench", r, "BM_PuzzleFramePlaying", "median_area_typing", 100.0), 100.0),
    "the floor redraws the whole screen")
row("menu idle, headless, CPU at 60 frames/s", "% core", "<= 5 %", at_most(5.0),
    lambda r: (figure("MenuIdleBench", r, "BM_MenuIdleFrame", "cpu_share_pct"), idle_floor(r)),
    "floor: its frame 60 times a second")
for scene, goal in (("menu", 5.0), ("puzzle", 2.0)):
    for renderer in ("accelerated", "software"):
        row(f"{'menu idle' if scene == 'menu' else 'puzzle at rest'}, windowed, {renderer} renderer",
            "% core", f"<= {goal:g} %", at_most(goal),
            lambda r, s=scene, d=renderer: (startup(r).get(f"idle-{s}-{d}"), idle_floor(r)),
            "floor: its frame 60 times a second")
row("peak memory, ten-level session", "MiB", "<= 80 MB", at_most(80.0 * 1e6 / 2**20),
    lambda r: (figure("SessionBench", r, "BM_TenLevelSession", "peak_MiB"), floor("SessionBench", r, "peak_MiB")),
    "floor: the same process before the game")
row("cold start, first launch", "ms", "<= 50 ms", at_most(50.0),
    lambda r: (startup(r).get("first-ms"), startup(r).get("floor-ms")), "floor: its launch to its first frame")
row("cold start, a game played before", "ms", "<= 50 ms", at_most(50.0),
    lambda r: (startup(r).get("again-ms"), startup(r).get("floor-ms")), "floor: its launch to its first frame")
row("worst frame CPU, ten-level session, launch included", "ms", "<= 16 ms", at_most(16.0),
    lambda r: (figure("SessionBench", r, "BM_TenLevelSession", "worst_frame_ms"), floor("SessionBench", r)))
for scrolling, goal in ((0, 0.5), (1, 4.0)):
    for levels in (150, 1500, 15000):
        row(f"map frame CPU, {levels:,} levels, {'scrolling' if scrolling else 'at rest'}", "ms",
            f"<= {goal:g} ms", at_most(goal),
            lambda r, n=levels, s=scrolling: (
                figure("MapFrameBench", r, f"BM_MapFrame/levels:{n}/scrolling:{s}/", "cpu_time"),
                floor("MapFrameBench", r)))


def fmt(v):
    if v is None:
        return "-"
    return f"{v:.3g}" if abs(v) < 10 else f"{v:.1f}"


print(f"{'measure':<56} {'goal':<14} {'min / median / max of ' + str(runs) + ' runs':<30} {'floor':>9} {'ratio':>9}  result")
met_all = True
for title, unit, goal, test, sample, note in rows:
    pairs = [sample(r) for r in range(1, runs + 1)]
    values = sorted(v for v, _ in pairs if v is not None)
    floors = [f for _, f in pairs if f is not None]
    value, fl = median(values), median(floors)
    ratio = value / fl if value is not None and fl else None
    ok = test(value, fl, ratio)
    met_all = met_all and ok
    spread = f"{fmt(values[0])} / {fmt(value)} / {fmt(values[-1])} {unit}" if values else "not measured"
    print(f"{title:<56} {goal:<14} {spread:<30} {fmt(fl):>9} {fmt(ratio) + 'x' if ratio is not None else '-':>9}  "
          f"{'met' if ok else 'MISSED'}{'  (' + note + ')' if note else ''}")
print("every goal met" if met_all else "some goals missed (judged on the median of the runs)")
EOF
