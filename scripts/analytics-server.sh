#!/usr/bin/env bash
# The studio's analytics server for development and tests: ClickHouse behind an nginx gateway,
# both from Debian's packages, all state in one folder. The first start picks free loopback
# ports (unless given), makes the logins' passwords and the game's key, and writes them to
# FOLDER/server.env (readable by its owner only); later starts reuse them.
#
#   analytics-server.sh start FOLDER [--gateway-port P] [--http-port P] [--tcp-port P]
#                                    [--game-key KEY] [--allowed-origin URL] [--max-body SIZE]
#   analytics-server.sh stop FOLDER
#   analytics-server.sh start-clickhouse|stop-clickhouse|start-gateway|stop-gateway FOLDER
#
# The game posts to http://127.0.0.1:GATEWAY_PORT/v1/events with the header X-Game-Key.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
templates="$here/analytics/server"

die() { echo "analytics-server: $*" >&2; exit 1; }

[ $# -ge 2 ] || die "usage: $0 start|stop|start-clickhouse|stop-clickhouse|start-gateway|stop-gateway FOLDER [options]"
command="$1"
mkdir -p "$2"
dir="$(cd "$2" && pwd)"
shift 2

gateway_port="" http_port="" tcp_port="" game_key="" allowed_origin="http://127.0.0.1" max_body="2m"
while [ $# -gt 0 ]; do
  case "$1" in
    --gateway-port) gateway_port="$2"; shift 2 ;;
    --http-port) http_port="$2"; shift 2 ;;
    --tcp-port) tcp_port="$2"; shift 2 ;;
    --game-key) game_key="$2"; shift 2 ;;
    --allowed-origin) allowed_origin="$2"; shift 2 ;;
    --max-body) max_body="$2"; shift 2 ;;
    *) die "unknown option $1" ;;
  esac
done

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port() {
  local p
  for _ in $(seq 1 200); do
    p=$((20000 + RANDOM % 40000))
    if ! port_in_use "$p" && [[ " ${taken[*]:-} " != *" $p "* ]]; then
      taken+=("$p")
      echo "$p"
      return
    fi
  done
  die "no free loopback port found"
}
secret() { od -An -tx1 -N24 /dev/urandom | tr -d ' \n'; }
sha256() { printf '%s' "$1" | sha256sum | cut -d' ' -f1; }

env_file="$dir/server.env"
setup() {
  [ -f "$env_file" ] && return
  taken=()
  [ -n "$gateway_port" ] || gateway_port=$(free_port)
  [ -n "$http_port" ] || http_port=$(free_port)
  [ -n "$tcp_port" ] || tcp_port=$(free_port)
  [ -n "$game_key" ] || game_key=$(secret)
  # The key goes into the gateway's configuration as text: plain characters only.
  [[ "$game_key" =~ ^[A-Za-z0-9_-]{16,128}$ ]] || die "the game key must be 16 to 128 letters, digits, _ or -"
  [[ "$allowed_origin" =~ ^https?://[A-Za-z0-9.:-]+$ ]] || die "the allowed origin must be a plain http(s) origin"
  [[ "$max_body" =~ ^[0-9]+[km]?$ ]] || die "the body limit must be a size such as 2m"
  umask 077
  cat >"$env_file" <<ENV
DATABASE=crostic
GATEWAY_PORT=$gateway_port
CLICKHOUSE_HTTP_PORT=$http_port
CLICKHOUSE_TCP_PORT=$tcp_port
GAME_KEY=$game_key
ALLOWED_ORIGIN=$allowed_origin
MAX_BODY=$max_body
ADMIN_PASSWORD=$(secret)
INGEST_PASSWORD=$(secret)
ANALYST_USER=analyst
ANALYST_PASSWORD=$(secret)
ENV
}

load() {
  [ -f "$env_file" ] || die "no $env_file: run start first"
  # shellcheck disable=SC1090
  . "$env_file"
}

render() {
  sed -e "s|@DIR@|$dir|g" -e "s|@DATABASE@|$DATABASE|g" \
      -e "s|@GATEWAY_PORT@|$GATEWAY_PORT|g" -e "s|@HTTP_PORT@|$CLICKHOUSE_HTTP_PORT|g" \
      -e "s|@TCP_PORT@|$CLICKHOUSE_TCP_PORT|g" -e "s|@GAME_KEY@|$GAME_KEY|g" \
      -e "s|@ALLOWED_ORIGIN@|$ALLOWED_ORIGIN|g" -e "s|@MAX_BODY@|$MAX_BODY|g" \
      -e "s|@RATE@|200|g" -e "s|@BURST@|400|g" \
      -e "s|@ADMIN_SHA256@|$(sha256 "$ADMIN_PASSWORD")|g" \
      -e "s|@INGEST_SHA256@|$(sha256 "$INGEST_PASSWORD")|g" \
      -e "s|@ANALYST_SHA256@|$(sha256 "$ANALYST_PASSWORD")|g" \
      -e "s|@INGEST_BASIC@|$(printf 'ingest:%s' "$INGEST_PASSWORD" | base64 -w0)|g" \
      "$1" >"$2"
}

configure() {
  umask 077
  mkdir -p "$dir/conf" "$dir/clickhouse/log" "$dir/clickhouse/data" "$dir/clickhouse/tmp" \
    "$dir/clickhouse/user_files" "$dir/clickhouse/format_schemas" "$dir/nginx/tmp"
  render "$templates/clickhouse-config.xml.in" "$dir/conf/clickhouse-config.xml"
  render "$templates/clickhouse-users.xml.in" "$dir/conf/clickhouse-users.xml"
  render "$templates/nginx.conf.in" "$dir/conf/nginx.conf"
  render "$templates/schema.sql.in" "$dir/conf/schema.sql"
}

admin_query() {
  curl -sS --fail-with-body -u "default:$ADMIN_PASSWORD" --data-binary "$1" \
    "http://127.0.0.1:$CLICKHOUSE_HTTP_PORT/"
}

pid_alive() { [ -f "$1" ] && kill -0 "$(cat "$1")" 2>/dev/null; }

start_clickhouse() {
  local pidfile="$dir/clickhouse/clickhouse.pid"
  pid_alive "$pidfile" && return
  clickhouse-server --config-file="$dir/conf/clickhouse-config.xml" --pid-file="$pidfile" --daemon \
    >>"$dir/clickhouse/log/stdout.log" 2>&1
  for _ in $(seq 1 300); do
    if [ "$(curl -s "http://127.0.0.1:$CLICKHOUSE_HTTP_PORT/ping" 2>/dev/null)" = "Ok." ]; then
      local statement
      # Comments out, then one statement a request: the HTTP interface takes no more.
      while IFS= read -r -d ';' statement; do
        if [ -n "${statement//[[:space:]]/}" ]; then
          admin_query "$statement" >/dev/null
        fi
      done < <(grep -v '^[[:space:]]*--' "$dir/conf/schema.sql")
      return
    fi
    sleep 0.1
  done
  tail -n 20 "$dir/clickhouse/log/error.log" >&2 || true
  die "ClickHouse did not come up on port $CLICKHOUSE_HTTP_PORT"
}

stop_pid() {
  local pidfile="$1" pid
  pid_alive "$pidfile" || { rm -f "$pidfile"; return 0; }
  pid="$(cat "$pidfile")"
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || { rm -f "$pidfile"; return 0; }
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  rm -f "$pidfile"
}

start_gateway() {
  pid_alive "$dir/nginx/nginx.pid" && return
  nginx -q -p "$dir/nginx" -c "$dir/conf/nginx.conf" -e "$dir/nginx/error.log"
  for _ in $(seq 1 100); do
    port_in_use "$GATEWAY_PORT" && return
    sleep 0.05
  done
  die "nginx did not come up on port $GATEWAY_PORT"
}

case "$command" in
  start)
    setup; load; configure; start_clickhouse; start_gateway
    echo "analytics-server: gateway http://127.0.0.1:$GATEWAY_PORT/v1/events, ClickHouse :$CLICKHOUSE_HTTP_PORT ($dir)"
    ;;
  stop) load; stop_pid "$dir/nginx/nginx.pid"; stop_pid "$dir/clickhouse/clickhouse.pid" ;;
  start-clickhouse) load; configure; start_clickhouse ;;
  stop-clickhouse) load; stop_pid "$dir/clickhouse/clickhouse.pid" ;;
  start-gateway) load; configure; start_gateway ;;
  stop-gateway) load; stop_pid "$dir/nginx/nginx.pid" ;;
  *) die "unknown command $command" ;;
esac
