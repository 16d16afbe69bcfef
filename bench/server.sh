#!/usr/bin/env bash
# onematch-server under load: simulated players (bench/server/, four to a room at HARD) on
# loopback against one node, then against two nodes sharing one Redis (every join
# redirected), at 200, 2,000 and 10,000 connected clients. Each run prints the touches judged
# per second and the judgement latency (a touch sent, its outcome back) at p50 and p99,
# measured over SERVER_BENCH_SECONDS once every room plays.
# Usage: bench/server.sh [BUILD_DIR]   (a Release build made with -DONEMATCH_BENCH=ON;
#        default build/bench). Needs redis-server. SERVER_BENCH_CLIENTS="200 2000 10000",
#        SERVER_BENCH_SECONDS=15, SERVER_BENCH_THREADS=4 (the load's threads).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$root/build/bench}")"
server="$build/onematch-server"
load="$build/bench/onematch_server_load"
for f in "$server" "$load"; do
    [ -x "$f" ] || {
        echo "server bench: no $f; build with cmake -DCMAKE_BUILD_TYPE=Release -DONEMATCH_BENCH=ON" >&2
        exit 2
    }
done
command -v redis-server >/dev/null || { echo "server bench: needs redis-server" >&2; exit 2; }
clients_list="${SERVER_BENCH_CLIENTS:-200 2000 10000}"
seconds="${SERVER_BENCH_SECONDS:-15}"
threads="${SERVER_BENCH_THREADS:-4}"

# Every client is a socket in the load process and one in a server: raise the soft limit of
# open files to the hard one, and leave out runs it cannot hold.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
files="$(ulimit -n)"

work="$(mktemp -d "${TMPDIR:-/tmp}/onematch-server-bench.XXXXXX")"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# start_node LOG [ARGS...]: prints the port the node listens on.
start_node() {
    local log="$1"
    shift
    "$server" --port 0 --max-connections 30000 "$@" >"$log" 2>&1 &
    pids+=($!)
    local _
    for _ in $(seq 1 100); do
        if grep -q 'listening on' "$log"; then
            sed -n 's/.* port \([0-9]*\) .*/\1/p' "$log" | head -1
            return 0
        fi
        sleep 0.05
    done
    echo "server bench: a node did not start: $(cat "$log")" >&2
    return 1
}

stop_all() {
    local pid
    for pid in "${pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    pids=()
}

for clients in $clients_list; do
    if [ "$files" -lt $((clients + 1000)) ]; then
        echo "server bench: $clients clients need more open files than $files; skipped" >&2
        continue
    fi
    port="$(start_node "$work/one.log")"
    printf 'one node:   '
    "$load" --ports "$port" --clients "$clients" --threads "$threads" --seconds "$seconds" || true
    stop_all

    redis_port="$(free_port)"
    redis-server --port "$redis_port" --bind 127.0.0.1 --save '' --appendonly no \
        --daemonize no >"$work/redis.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 100); do
        grep -q 'Ready to accept' "$work/redis.log" && break
        sleep 0.05
    done
    first="$(start_node "$work/first.log" --redis "redis://127.0.0.1:$redis_port")"
    second="$(start_node "$work/second.log" --redis "redis://127.0.0.1:$redis_port")"
    printf 'two nodes:  '
    "$load" --ports "$first,$second" --clients "$clients" --threads "$threads" \
        --seconds "$seconds" || true
    stop_all
done
