#!/usr/bin/env bash
# The kill test: plays the real program headless (the daily reward, letters, wins of the three
# fixture levels), kills it with SIGKILL at a random moment, starts it again on the same data, and
# after every kill checks the preference file as another program would:
#   - it passes PRAGMA integrity_check;
#   - no value that only grows (open levels, done levels, paid rewards, words, the last reward's
#     date) went back since the previous kill;
#   - each win is whole: done, paid, starred and the next level open, or none of it.
#   scripts/kill-test.sh [KILLS] [PROGRAM]   (default 30 kills, build/crostic)
# KILL_JOBS independent installs are played side by side (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-30}
program=${2:-build/crostic}
jobs=${KILL_JOBS:-$(nproc)}
((jobs > kills)) && jobs=$kills
command -v sqlite3 >/dev/null || { echo "kill-test: the sqlite3 program is missing (scripts/setup.sh)" >&2; exit 1; }
[ -x "$program" ] || { echo "kill-test: no program at $program" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One session of play; day N of 2025 so that each session may claim the reward.
session_script() {
  local day
  day=$(date -u -d "2025-01-01 + $1 days" +%Y-%m-%d)
  cat <<SCRIPT
set-clock ${day}T10:00:00
load Menu
frames 30
tap Dock/GiftButton
wait 0.6
tap DailyRewardPanel/Dialog/ClaimButton
wait 0.6
load Game
frames 90
SCRIPT
  for level in 1 2 3; do
    cat <<SCRIPT
tap LevelMap/LevelSelectPanel/LevelScroll/LevelGrid/$level
wait 1.5
key ا
frames 3
key ب
frames 3
key د
frames 3
key ر
frames 3
key ی
wait 2
tap WinPanel/Card/ContinueButton
wait 2.5
SCRIPT
  done
}

# The store's rows as KEY=VALUE lines.
read_store() {
  sqlite3 -batch "$1" "SELECT key || '=' || value FROM preferences ORDER BY key" 2>/dev/null || true
}

grows() {
  case "$1" in
    HighestUnlockedLevel | GameInitialized | Stats_WordsCompleted | DailyReward_LastClaim) return 0 ;;
    Completed_Puzzle_* | Puzzle_*_Completed) return 0 ;;
  esac
  return 1
}

# Plays `count` kills on one install; writes "kills damaged back half" to its result file.
chain() {
  local id=$1 count=$2 data=$work/install-$1 result=$work/result-$1
  local damaged=0 back=0 half=0 done_kills=0
  declare -A before=()
  mkdir -p "$data"
  for ((k = 1; k <= count; k++)); do
    session_script $((id * 1000 + k)) >"$data/session.txt"
    "$program" --headless --data-dir "$data" --content tests/fixtures/three --script "$data/session.txt" \
      >"$data/run.log" 2>&1 &
    local pid=$!
    local ms=$((RANDOM % longest + 20))
    sleep "$(awk "BEGIN { print $ms / 1000 }")"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    done_kills=$((done_kills + 1))
    local db=$data/preferences.db
    [ -f "$db" ] || continue
    if [ "$(sqlite3 -batch "$db" 'PRAGMA integrity_check' 2>&1)" != ok ]; then
      damaged=$((damaged + 1))
      echo "kill-test: install $id, kill $k: the store fails its integrity check" >&2
      cp "$db" "$work/../damaged-$id-$k.db" 2>/dev/null || true
      continue
    fi
    declare -A now=()
    while IFS='=' read -r key value; do
      [ -n "$key" ] && now[$key]=$value
    done < <(read_store "$db")
    for key in "${!before[@]}"; do
      grows "$key" || continue
      local old=${before[$key]} new=${now[$key]:-}
      if [ -z "$new" ] || { [[ $old =~ ^[0-9]+$ ]] && ((new < old)); } || { ! [[ $old =~ ^[0-9]+$ ]] && [[ $new < $old ]]; }; then
        back=$((back + 1))
        echo "kill-test: install $id, kill $k: $key went back from $old to ${new:-nothing}" >&2
      fi
    done
    local highest=${now[HighestUnlockedLevel]:-1}
    for level in 1 2 3; do
      local done_=${now[Completed_Puzzle_$level]:-0} paid=${now[Puzzle_${level}_Completed]:-0}
      local starred=0 open=1
      [ -n "${now[Stars_Puzzle_$level]:-}" ] && starred=1
      ((level < 3)) && open=$((highest > level ? 1 : 0)) || open=$done_
      if [ "$done_" != "$paid" ] || [ "$done_" != "$starred" ] || [ "$done_" != "$open" ]; then
        half=$((half + 1))
        echo "kill-test: install $id, kill $k: half a win of level $level (done $done_, paid $paid, stars $starred, next open $open)" >&2
      fi
    done
    before=()
    for key in "${!now[@]}"; do
      before[$key]=${now[$key]}
    done
    unset now
  done
  echo "$done_kills $damaged $back $half" >"$result"
}

# Kills fall anywhere in a whole session: its length is measured once, uninterrupted.
mkdir -p "$work/measure"
session_script 0 >"$work/measure/session.txt"
started=$(date +%s%N)
"$program" --headless --data-dir "$work/measure" --content tests/fixtures/three --script "$work/measure/session.txt" \
  >"$work/measure/run.log" 2>&1 || { echo "kill-test: a whole session fails, see below" >&2; tail -20 "$work/measure/run.log" >&2; exit 1; }
longest=$((($(date +%s%N) - started) / 1000000))
echo "kill-test: a whole session takes ${longest} ms; kills fall within it"

per=$((kills / jobs))
extra=$((kills % jobs))
for ((j = 0; j < jobs; j++)); do
  chain "$j" $((per + (j < extra ? 1 : 0))) &
done
wait
total=0 damaged=0 back=0 half=0
for f in "$work"/result-*; do
  read -r a b c d <"$f"
  total=$((total + a)) damaged=$((damaged + b)) back=$((back + c)) half=$((half + d))
done
echo "kill-test: $total kills, $damaged damaged stores, $back values gone back, $half half wins"
((total == kills && damaged == 0 && back == 0 && half == 0))
