#!/usr/bin/env bash
# Figures of the real program that a Google Benchmark cannot take from inside, each beside the
# bare SDL floor of the same run:
#  - cold start: a fresh process, headless, to its first presented frame of the main menu (the
#    program logs that time itself), against the floor program's launch to its first drawn
#    frame: the first launch (a fresh data folder, whose databases are made and synced) and a
#    launch of a game played before (the same folder again);
#  - idle cost: the CPU the windowed program (under Xvfb) uses over 10 s with nobody touching
#    it, with the accelerated renderer (Xvfb's GL draws on the processor) and SDL's software
#    one: the main menu (its decorations animating), and a puzzle at rest.
# Usage: StartupAndIdle.sh PROGRAM WORK_DIR [FLOOR_PROGRAM]
set -euo pipefail
program=$1
work=$2
floor=${3:-}
rm -rf "$work"
mkdir -p "$work"

stats() { sort -n | awk '{ v[NR] = $1 } END { printf "min %s / median %s / max %s", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# launch FOLDER: ms from launch to the menu's first presented frame.
launch() {
    local start presented
    start=$(date +%s%3N)
    "$program" --headless --scene Menu --frames 1 --data-dir "$1" >/dev/null 2>&1
    presented=$(grep -o 'unix time [0-9]* ms' "$1/game.log" | tail -n 1 | awk '{ print $3 }')
    echo $((presented - start))
}
runs=20
for i in $(seq "$runs"); do
    launch "$work/cold-$i" >>"$work/first-ms"
    launch "$work/cold-$i" >>"$work/again-ms"
    if [ -n "$floor" ]; then
        start=$(date +%s%3N)
        drawn=$("$floor" --first-frame | awk '{ print $6 }')
        echo $((drawn - start)) >>"$work/floor-ms"
    fi
done
ratio() { awk -v a="$(median <"$1")" -v b="$(median <"$work/floor-ms")" 'BEGIN { printf "%.1f", a / (b > 0 ? b : 1) }'; }
echo "cold start, launch to the first presented menu frame (headless, $runs runs):"
echo "  first launch: $(stats <"$work/first-ms") ms"
echo "  launch of a game played before: $(stats <"$work/again-ms") ms"
if [ -n "$floor" ]; then
    echo "  bare SDL floor, launch to its first frame: $(stats <"$work/floor-ms") ms;" \
        "ratios of medians $(ratio "$work/first-ms") (first launch), $(ratio "$work/again-ms") (played before)"
fi

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "idle CPU: skipped (xvfb-run is not installed)"
    exit 0
fi
# idle RENDERER NAME SCRIPT...: the windowed program's CPU over 10 s once the script has set it
# up, with SDL's render driver RENDERER (empty: SDL's choice).
idle() {
    local driver=$1
    local name=$2
    shift 2
    printf '%s\n' "$@" "wait 16" >"$work/$name.txt"
    SDL_RENDER_DRIVER=$driver xvfb-run -a -s "-screen 0 1280x2000x24" sh -c 'echo $$ >"$1/pid"; exec "$2" --size 540x960 --data-dir "$1/$3-data" --script "$1/$3.txt"' \
        sh "$work" "$program" "$name" >/dev/null 2>&1 &
    local wrapper=$!
    # The puzzle's script opens its level about 5 s after launch: measure only what follows.
    sleep 6
    local pid
    pid=$(cat "$work/pid")
    ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
    local before after
    before=$(ticks)
    sleep 10
    after=$(ticks)
    wait "$wrapper" || true
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v name="$name" \
        -v renderer="${driver:-accelerated}" \
        'BEGIN { printf "idle CPU of the windowed program over 10 s, %s, %s renderer: %.2f %% of one core\n", name, renderer, 100 * t / hz / 10 }'
}
for driver in "" software; do
    idle "$driver" menu "frames 1"
    idle "$driver" puzzle "load Game" "frames 120" "tap LevelMap/LevelSelectPanel/LevelScroll/LevelGrid/1" "wait 3"
done
