#!/usr/bin/env bash
# The bad-input table: the real program, headless, on an install with something wrong with it.
# Each case checks that the program neither crashes nor loses the player's progress, and says
# what is wrong.
#   BadInput.sh CASE PROGRAM WORK_DIR SOURCE_DIR
# Cases: damaged_store locked_store read_only_folder full_disk bad_settings missing_link
#        oversized_content. Cases that need a mount (run as root) fail when they cannot mount.
set -euo pipefail
case_name=$1
program=$2
work=$3
source=$4
content=$source/tests/fixtures/three
settings=$source/config/settings.json
rm -rf "$work"
mkdir -p "$work"
data=$work/data
mounted=""
cleanup() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "bad input $case_name: $*" >&2
  exit 1
}

# Runs the program on DATA with the script given on stdin; extra arguments go to the program.
play() {
  local dir=$1
  shift
  cat >"$work/script.txt"
  "$program" --headless --data-dir "$dir" --content "$content" --settings "$settings" --script "$work/script.txt" "$@"
}

# An install with progress: the cache built, 345 coins, levels up to 3 open.
seed() {
  play "$1" <<'SCRIPT' >"$work/seed.log" 2>&1 || fail "the seed run failed"
load Game
frames 90
expect-pref GameInitialized 1
set-pref Coins 345
set-pref HighestUnlockedLevel 3
SCRIPT
}

cache_sum() {
  (cd "$1/.cache" && sha256sum data_*.bin)
}

# The stored progress is what the player sees, and the map opens what it should.
SHOWS_PROGRESS='
wait 0.5
expect-pref Coins 345
expect-pref HighestUnlockedLevel 3
expect TopBar/Coins/Amount text=345
load Game
frames 90
expect LevelMap/LevelSelectPanel/LevelScroll/LevelGrid/3 interactable
'

case $case_name in
damaged_store)
  seed "$data"
  head -c 5000 /dev/urandom >"$data/preferences.db"
  rm -f "$data/preferences.db-wal" "$data/preferences.db-shm"
  play "$data" <<'SCRIPT' >"$work/run.log" 2>&1 || fail "the program failed on a damaged store"
wait 0.5
expect SaveWarning/SaveWarningBanner inactive
set-pref Coins 222
SCRIPT
  grep -q "PreferenceStore: the damaged store .* was moved to" "$work/run.log" || fail "the damage was not reported"
  ls "$data"/preferences.db.damaged-1 >/dev/null || fail "the damaged store was not kept aside"
  play "$data" <<'SCRIPT' || fail "the fresh store did not keep what was saved"
wait 0.5
expect-pref Coins 222
SCRIPT
  ;;

locked_store)
  seed "$data"
  # Another program holds the store until a while after the game has found it locked: the game
  # shows the stored progress meanwhile, and saves what it set once the lock is gone (retrying,
  # or at quit, where it waits for the lock).
  : >"$data/game.log"
  (
    # The holder waits for the probes below rather than failing on their brief shared locks.
    printf '.timeout 10000\nPRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;\n'
    for ((i = 0; i < 200; i++)); do
      grep -q "can only be read for now" "$data/game.log" && break
      sleep 0.05
    done
    sleep 1.5
    printf 'COMMIT;\n'
  ) | sqlite3 "$data/preferences.db" &
  holder=$!
  for ((i = 0; i < 400; i++)); do
    sqlite3 "$data/preferences.db" 'SELECT count(*) FROM preferences' >/dev/null 2>&1 || break
    sleep 0.05
  done
  play "$data" <<SCRIPT || fail "the program failed on a locked store"
frames 2
expect SaveWarning/SaveWarningBanner active
expect-pref Coins 345
set-pref Coins 400
expect-pref Coins 400
SCRIPT
  wait "$holder"
  ls "$data"/preferences.db.damaged-* >/dev/null 2>&1 && fail "a locked store was taken for a damaged one"
  play "$data" <<'SCRIPT' || fail "what was set while the store was locked was lost"
wait 0.5
expect-pref Coins 400
expect-pref HighestUnlockedLevel 3
expect SaveWarning/SaveWarningBanner inactive
SCRIPT
  ;;

read_only_folder)
  seed "$data"
  before=$(cache_sum "$data")
  folder=$work/read-only
  mkdir -p "$folder"
  if [ "$(id -u)" -eq 0 ]; then
    # Root writes through file modes: only a read-only mount stops it.
    mount --bind "$data" "$folder" || fail "cannot bind-mount $data"
    mounted=$folder
    mount -o remount,bind,ro "$folder" || fail "cannot make $folder read-only"
  else
    cp -a "$data/." "$folder/"
    chmod -R a-w "$folder"
  fi
  play "$folder" <<SCRIPT >"$work/run.log" 2>&1 || fail "the program failed on a read-only folder"
$SHOWS_PROGRESS
expect SaveWarning/SaveWarningBanner active
set-pref Coins 500
SCRIPT
  grep -q "can only be read for now" "$work/run.log" || fail "the read-only store was not reported"
  [ "$(cache_sum "$folder")" = "$before" ] || fail "the cache changed"
  ;;

full_disk)
  mkdir -p "$data"
  mount -t tmpfs -o size=3m tmpfs "$data" || fail "cannot mount a small tmpfs on $data"
  mounted=$data
  seed "$data"
  before=$(cache_sum "$data")
  dd if=/dev/zero of="$data/filler" bs=16k >/dev/null 2>&1 || true
  play "$data" <<SCRIPT || fail "the program failed on a full disk"
$SHOWS_PROGRESS
expect SaveWarning/SaveWarningBanner active
set-pref Coins 500
SCRIPT
  [ "$(cache_sum "$data")" = "$before" ] || fail "the cache was touched on a full disk"
  rm -f "$data/filler"
  play "$data" <<'SCRIPT' || fail "the progress did not survive the full disk"
wait 0.5
expect-pref Coins 345
set-pref Coins 510
wait 1.5
expect SaveWarning/SaveWarningBanner inactive
SCRIPT
  ;;

bad_settings)
  seed "$data"
  before=$(cache_sum "$data")
  store=$(sha256sum <"$data/preferences.db")
  good='"cachePassword": "OurQuietRiddleWord987$%^&*+=", "cacheSalt": "80bff1bdbad92358cc58353bbe"'
  # settings text | what the message names
  while IFS='|' read -r text named; do
    [ -n "$text" ] || continue
    file=$work/settings.json
    rm -f "$file"
    [ "$text" = "(no file)" ] || printf '%s' "${text//GOOD/$good}" >"$file"
    set +e
    "$program" --headless --frames 30 --data-dir "$data" --content "$content" --settings "$file" \
      >"$work/out.log" 2>"$work/err.log"
    code=$?
    set -e
    [ "$code" -ne 0 ] || fail "$text: the program started"
    [ "$code" -lt 128 ] || fail "$text: the program crashed ($code)"
    grep -q "cannot start: .*$named" "$work/err.log" || fail "$text: the message does not name $named"
    [ "$(cache_sum "$data")" = "$before" ] || fail "$text: the cache was touched"
    [ "$(sha256sum <"$data/preferences.db")" = "$store" ] || fail "$text: the preferences were touched"
  done <<'TABLE'
(no file)|settings.json
not json at all|is not a JSON object
{"cacheSalt": "80bff1bdbad92358cc58353bbe", "cacheIterations": 1000}|cachePassword is missing
{"cachePassword": "", "cacheSalt": "80bff1bdbad92358cc58353bbe", "cacheIterations": 1000}|cachePassword
{"cachePassword": "p", "cacheIterations": 1000}|cacheSalt is missing
{"cachePassword": "p", "cacheSalt": "not hex", "cacheIterations": 1000}|cacheSalt
{"cachePassword": "p", "cacheSalt": "", "cacheIterations": 1000}|cacheSalt
{GOOD}|cacheIterations is missing
{GOOD, "cacheIterations": -5}|cacheIterations
{GOOD, "cacheIterations": 2000000000}|cacheIterations
{GOOD, "cacheIterations": "many"}|cacheIterations
TABLE
  ;;

missing_link)
  # No site address and a malformed key of an outside service: the game goes on, the site's
  # button is gone, the channel's stays.
  sed -e '/"siteUrl"/d' -e 's/"adAppKey": ""/"adAppKey": 5/' "$source/config/settings.json" >"$work/settings.json"
  settings=$work/settings.json
  play "$data" <<'SCRIPT' || fail "the program failed without a link"
load Menu
frames 10
expect Dock/SiteButton inactive
expect Dock/TelegramButton active
SCRIPT
  ;;

oversized_content)
  # 800 levels: level 2 a quote of 10,000 letters, level 4 a word wider than a row.
  content=$work/content
  mkdir -p "$content"
  cp "$source/tests/fixtures/three/Trivia.json" "$content/"
  {
    printf '['
    for ((i = 1; i <= 800; i++)); do
      quote="آب دریا / باد"
      ((i == 2)) && quote=$(printf 'دریا%.0s' $(seq 2500))
      ((i == 4)) && quote="آب دریادریادریا"
      ((i > 1)) && printf ','
      printf '{"متنیابیت": "%s", "سراینده": "فردوسی", "موضوع": "طبیعت", "حاوی": "شعر"}' "$quote"
    done
    printf ']'
  } >"$content/Main.json"
  play "$data" <<'SCRIPT' || fail "the program failed on oversized content"
set-pref HighestUnlockedLevel 5
load Game
frames 1
expect CacheBuildProgress/Card active
wait 8
expect CacheBuildProgress/Card inactive
expect-pref GameInitialized 1
expect-log puzzle 2 is refused and unavailable: the quote has 10000 letters
expect-log puzzle 4 is refused and unavailable: word
expect LevelMap/LevelSelectPanel/LevelScroll/LevelGrid/2 locked
expect LevelMap/LevelSelectPanel/LevelScroll/LevelGrid/4 locked
expect LevelMap/LevelSelectPanel/LevelScroll/LevelGrid/5 interactable
tap LevelMap/LevelSelectPanel/LevelScroll/LevelGrid/5
wait 1.5
expect PuzzlePanel active
expect-pref SelectedPuzzleIndex 5
SCRIPT
  [ -f "$data/.cache/data_800.bin" ] || fail "the last level has no file"
  [ ! -e "$data/.cache/data_2.bin" ] || fail "a refused row got a file"
  ;;

*)
  fail "no such case"
  ;;
esac
echo "bad input $case_name: ok"
