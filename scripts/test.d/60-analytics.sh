#!/usr/bin/env bash
# Delivery into the real analytics server (nginx in front of ClickHouse, on free loopback
# ports): the gateway's refusals, then the road of the analytics scenario delivered whole, with
# ClickHouse and then nginx stopped and restarted during the run, and a game killed with SIGKILL
# in the middle of its deliveries. After each recovery every event is in the table exactly once.
# Last, the browser build's visits in headless Chromium, whose events come through the gateway's
# preflight for the page's origin.
set -euo pipefail
cd "$(dirname "$0")/../.."
began=$(date +%s)
game=build/crostic
tool=build/tools/crostic-analytics/crostic-analytics
[ -x "$game" ] && [ -x "$tool" ] || { echo "analytics: build first" >&2; exit 1; }

work=$(mktemp -d)
server="$work/server"
cleanup() {
  bash scripts/analytics-server.sh stop "$server" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "analytics: FAILED: $*" >&2
  exit 1
}

# The page's origin is the one the gateway lets through: its port is chosen before the start.
site_port=""
for _ in $(seq 1 200); do
  p=$((20000 + RANDOM % 40000))
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
    site_port=$p
    break
  fi
done
[ -n "$site_port" ] || fail "no free port for the page"
bash scripts/analytics-server.sh start "$server" --allowed-origin "http://127.0.0.1:$site_port" >/dev/null
# shellcheck disable=SC1091
. "$server/server.env"
gateway="http://127.0.0.1:$GATEWAY_PORT/v1/events"
ask() { curl -sS --fail -u "analyst:$ANALYST_PASSWORD" --data-binary "$1" "http://127.0.0.1:$CLICKHOUSE_HTTP_PORT/?database=$DATABASE"; }
status_of() { curl -s -o /dev/null -w '%{http_code}' "$@"; }

# --- the gateway refuses what is not the game's --------------------------------------------
key=(-H "X-Game-Key: $GAME_KEY")
expect_status() {
  local want="$1" what="$2"
  shift 2
  local got
  got=$(status_of "$@")
  [ "$got" = "$want" ] || fail "$what: HTTP $got, expected $want"
}
expect_status 401 "a request without the key" -X POST --data-binary '{}' "$gateway"
expect_status 401 "a request with another key" -X POST -H "X-Game-Key: not-the-key-0123456789" --data-binary '{}' "$gateway"
expect_status 404 "another path" -X POST "${key[@]}" --data-binary '{}' "http://127.0.0.1:$GATEWAY_PORT/v1/other"
expect_status 404 "ClickHouse's own path" -X POST "${key[@]}" --data-binary 'SELECT 1' "http://127.0.0.1:$GATEWAY_PORT/"
expect_status 405 "a GET" "${key[@]}" "$gateway"
expect_status 400 "a query in the address" -X POST "${key[@]}" --data-binary '{}' "$gateway?query=DROP%20TABLE%20events"
expect_status 415 "another body encoding" -X POST "${key[@]}" -H "Content-Encoding: br" --data-binary '{}' "$gateway"
head -c 3000000 /dev/zero | tr '\0' 'x' >"$work/big.txt"
expect_status 413 "an oversized body" -X POST "${key[@]}" --data-binary @"$work/big.txt" "$gateway"
preflight=$(curl -s -D - -o /dev/null -X OPTIONS -H "Origin: $ALLOWED_ORIGIN" \
  -H "Access-Control-Request-Method: POST" -H "Access-Control-Request-Headers: x-game-key" "$gateway")
grep -q "^HTTP/1.1 204" <<<"$preflight" || fail "the preflight was not answered"
grep -qi "^Access-Control-Allow-Origin: $ALLOWED_ORIGIN" <<<"$preflight" || fail "the preflight lacks the origin"
grep -qi "^Access-Control-Allow-Headers:.*X-Game-Key" <<<"$preflight" || fail "the preflight lacks the key header"
[ "$(ask "SELECT count() FROM events")" = 0 ] || fail "a refused request reached the table"
# A burst beyond the rate limit is turned away with 429 (empty bodies insert nothing).
burst=()
for _ in $(seq 1 700); do burst+=("$gateway"); done
limited=$(curl -s -X POST "${key[@]}" -H "Content-Length: 0" --parallel --parallel-max 64 \
  -w '\n%{http_code}\n' "${burst[@]}" 2>/dev/null | grep -cx 429 || true)
[ "$limited" -gt 0 ] || fail "700 requests at once were all let through: no rate limit"
[ "$(ask "SELECT count() FROM events")" = 0 ] || fail "the burst left rows in the table"
echo "analytics: the gateway refuses keyless, foreign-path, oversized, too many and other requests"

# --- the game's settings for this server ----------------------------------------------------
settings() {  # settings FILE [BATCH]
  sed -e "s|\"analyticsEndpoint\": \"\"|\"analyticsEndpoint\": \"$gateway\"|" \
      -e "s|\"analyticsGameKey\": \"\"|\"analyticsGameKey\": \"$GAME_KEY\"|" \
      -e "s|\"analyticsBatchSize\": 1000|\"analyticsBatchSize\": ${2:-1000}|" config/settings.json >"$1"
  grep -q "$GAME_KEY" "$1" || fail "could not write the game's settings"
}
settings "$work/online.json"
settings "$work/small-batches.json" 1
road() {  # road DATA_DIR SETTINGS: the analytics scenario, headless
  "$game" --headless --data-dir "$1" --content tests/fixtures/three --settings "$2" \
    --script tests/analytics/scenario/analytics_road.txt >>"$1.log" 2>&1
}
again() {  # again DATA_DIR SETTINGS: a short run that delivers what its outbox holds
  "$game" --headless --data-dir "$1" --content tests/fixtures/three --settings "$2" --frames 60 >>"$1.log" 2>&1
}
waiting() { "$tool" status "$1" | sed -n 's/^waiting: //p'; }
# The run of the road in a data folder: its install's run that made the first launch.
road_run() {
  local install
  install=$(sed -n 's/.*"install_id":"\([0-9a-f-]*\)".*/\1/p' "$1.ids" | head -n 1)
  ask "SELECT run_id FROM events WHERE install_id = '$install' AND name = 'onboarding_first_launch' LIMIT 1"
}
# Every event of the road's run is in the table, each exactly once.
expect_whole_road() {  # expect_whole_road DATA_DIR WHAT
  local run counts
  run=$(road_run "$1")
  [ -n "$run" ] || fail "$2: the road's run is not in the table"
  counts=$(ask "SELECT count(), uniqExact(event_id) FROM events FINAL WHERE run_id = '$run'")
  [ "$counts" = "$(printf '%s\t%s' "$expected" "$expected")" ] ||
    fail "$2: the road's run has $counts events (count, distinct ids), expected $expected"
  [ "$(waiting "$1")" = 0 ] || fail "$2: events are still waiting on the device"
}

# The road offline gives the number of its events (the comparison test checks their names).
"$game" --headless --data-dir "$work/reference" --content tests/fixtures/three \
  --script tests/analytics/scenario/analytics_road.txt >"$work/reference.log" 2>&1
expected=$("$tool" export "$work/reference" | wc -l)
[ "$expected" -gt 50 ] || fail "the road left only $expected events"

# --- everything up: the whole road arrives, at once --------------------------------------------
road "$work/clean" "$work/online.json"
[ "$(waiting "$work/clean")" = 0 ] || fail "the clean road left events waiting"
printf '%s\n' "$(ask "SELECT DISTINCT install_id FROM events")" | sed 's/^/"install_id":"/; s/$/"/' >"$work/clean.ids"
expect_whole_road "$work/clean" "everything up"
# The game's key travels in a header only: neither the outbox nor the logs hold it.
if grep -rqaF "$GAME_KEY" "$work/clean" "$work/clean.log"; then
  fail "the game's key is stored on the device or in its log"
fi
echo "analytics: all $expected events of the road arrived once"

# --- ClickHouse stopped during the run, then restarted -----------------------------------------
down_during() {  # down_during NAME PART
  local dir="$work/$1" pid
  road "$dir" "$work/online.json" &
  pid=$!
  bash scripts/analytics-server.sh "stop-$2" "$server"
  if ! wait "$pid"; then
    grep -v "^\[info\]" "$dir.log" | tail -n 30 >&2
    fail "$1: the road failed while the $2 was down"
  fi
  "$tool" export "$dir" >"$dir.ids"
  "$tool" status "$dir" >"$dir.status"
  bash scripts/analytics-server.sh "start-$2" "$server"
  [ -s "$dir.ids" ] || fail "$1: nothing was left waiting while the $2 was down"
  again "$dir" "$work/online.json"
  # A second run after the recovery finds its own last events waiting at worst; deliver those too.
  [ "$(waiting "$dir")" = 0 ] || again "$dir" "$work/online.json"
}
down_during clickhouse-down clickhouse
grep -q "last delivery error: HTTP 502" "$work/clickhouse-down.status" ||
  fail "with ClickHouse down the gateway did not answer 502: $(cat "$work/clickhouse-down.status")"
expect_whole_road "$work/clickhouse-down" "ClickHouse stopped and restarted"
echo "analytics: ClickHouse stopped during the run (502), restarted: every event once"

down_during gateway-down gateway
grep -q "last delivery error: Couldn't connect" "$work/gateway-down.status" ||
  fail "with nginx down the game did not see a refused connection: $(cat "$work/gateway-down.status")"
expect_whole_road "$work/gateway-down" "nginx stopped and restarted"
echo "analytics: nginx stopped during the run, restarted: every event once"

# --- SIGKILL in the middle of a delivery ---------------------------------------------------------
killed="$work/killed"
"$game" --headless --data-dir "$killed" --content tests/fixtures/three \
  --script tests/analytics/scenario/analytics_road.txt >>"$killed.log" 2>&1
"$tool" export "$killed" >"$killed.ids"
backlog=$(wc -l <"$killed.ids")
requests_before=$(wc -l <"$server/nginx/access.log")
"$game" --headless --data-dir "$killed" --content tests/fixtures/three --settings "$work/small-batches.json" \
  --frames 100000000 >>"$killed.log" 2>&1 &
pid=$!
for _ in $(seq 1 400); do
  [ "$(($(wc -l <"$server/nginx/access.log") - requests_before))" -ge 3 ] && break
  sleep 0.01
done
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
left=$(waiting "$killed")
[ "$left" -gt 0 ] && [ "$left" -lt "$backlog" ] || fail "the kill did not land in the middle of the delivery ($left of $backlog left)"
again "$killed" "$work/online.json"
[ "$(waiting "$killed")" = 0 ] || again "$killed" "$work/online.json"
ids=$(sed -n 's/^{"event_id":"\([0-9a-f-]*\)".*/'"'"'\1'"'"'/p' "$killed.ids" | paste -sd, -)
counts=$(ask "SELECT count(), uniqExact(event_id) FROM events FINAL WHERE event_id IN ($ids)")
[ "$counts" = "$(printf '%s\t%s' "$backlog" "$backlog")" ] ||
  fail "after the kill: $counts (count, distinct) of the $backlog events waiting before it"
echo "analytics: killed with $left of $backlog events waiting; after recovery every one is there once"

# --- the browser's events ------------------------------------------------------------------------
[ -f build-web/site/index.html ] || bash scripts/web.sh >/dev/null
chromium=$(command -v chromium || command -v chromium-browser) || fail "no chromium for the browser's visits"
if ! node tests/web/browser_scenarios.js --site build-web/site --tests tests --settings config/settings.json \
  --chromium "$chromium" --plan gateway --site-port "$site_port" --collector "$gateway" --game-key "$GAME_KEY" \
  >"$work/browser.log" 2>&1; then
  grep -v '^  |' "$work/browser.log" | tail -n 20 >&2
  fail "the browser's visits failed"
fi
# Two visits on a fresh profile: the first kept its events on the device, the second sent them
# and its own; the events of the second visit's end wait for a later one.
read -r web_runs web_events web_ids web_first <<<"$(ask "SELECT uniqExact(run_id), count(), uniqExact(event_id), countIf(name = 'onboarding_first_launch') FROM events FINAL WHERE platform = 'Web'")"
[ "$web_runs" = 2 ] && [ "$web_events" = "$web_ids" ] && [ "$web_first" = 1 ] && [ "$web_events" -gt 10 ] ||
  fail "the browser's events in the table: $web_runs visits, $web_events events, $web_ids ids, $web_first first launches"
grep -q 'OPTIONS /v1/events HTTP/1.1" 204' "$server/nginx/access.log" || fail "the browser sent no preflight"
echo "analytics: the browser's two visits arrived through the preflight: $web_events events, each once"

# --- the studio's saved questions answer ---------------------------------------------------------
for query in $("$tool" queries); do
  echo "analytics: query $query"
  "$tool" query "$query" "$server" || fail "the saved query $query failed"
done
echo "analytics: passed in $(($(date +%s) - began)) s"
