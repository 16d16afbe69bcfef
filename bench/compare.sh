#!/usr/bin/env bash
# The game beside a bare SDL2 window (bench/bare/BareWindow.cpp: a 540 x 960 vsync window
# that only clears and presents), both on one private Xvfb display, one after the other.
# Prints each measure of both and their ratio:
#   peak RSS      /usr/bin/time over the bare window's run and over a 60 s HARD game
#   idle CPU      /proc/PID/stat over 5 s: the bare loop, and the game at rest on the menu,
#                 paused in a game, and on the result screen
#   frame work    the game's own per-frame work (update plus render) per screen, p99, from
#                 its ONEMATCH_FRAME_STATS report
#   start         from exec to the end of the first present, median of nine runs each
#                 (COMPARE_STARTS), the two taking turns
# Usage: bench/compare.sh [BUILD_DIR]   (a Release build made with -DONEMATCH_BENCH=ON;
#        default build/bench). Needs Xvfb, xdotool and sqlite3.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$root/build/bench}")"
game="$build/onematch"
bare="$build/bench/onematch_bare_window"
for f in "$game" "$bare"; do
    [ -x "$f" ] || {
        echo "compare: no $f; build with cmake -DCMAKE_BUILD_TYPE=Release -DONEMATCH_BENCH=ON" >&2
        exit 2
    }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/onematch-compare.XXXXXX")"
data="$(mktemp -d)"
game_pid=""
passed=0
name=compare
xvfb_pid=""

start_xvfb() {
    local n _
    for n in $(seq 150 250); do
        [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] && break
    done
    Xvfb ":$n" -screen 0 1080x1920x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "compare: Xvfb did not start on :$n" >&2
    exit 1
}
start_xvfb

# The window tests' channel helpers; the game runs under /usr/bin/time for its peak RSS.
binary="$work/timed-game"
cat >"$binary" <<SCRIPT
#!/bin/sh
exec /usr/bin/time -f %M -o "$work/game.rss" "$game" "\$@"
SCRIPT
chmod +x "$binary"
# lib.sh takes the binary from its arguments and makes folders of its own: keep this run's.
compare_work="$work"
compare_data="$data"
# shellcheck source=../tests/window/lib.sh
source "$root/tests/window/lib.sh" "$binary"
rm -rf "$work" "$data"
work="$compare_work"
data="$compare_data"
name=compare
trap 'finish; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT

ticks="$(getconf CLK_TCK)"
# cpu PID SECONDS: percent of one core that PID used over the next SECONDS.
cpu() {
    local a b
    a="$(awk '{ print $14 + $15 }' "/proc/$1/stat")"
    sleep "$2"
    b="$(awk '{ print $14 + $15 }' "/proc/$1/stat")"
    awk -v a="$a" -v b="$b" -v t="$ticks" -v s="$2" 'BEGIN { printf "%.1f", (b - a) / t / s * 100 }'
}
now_ns() { date +%s%N; }
# start_ms STATS_FILE LAUNCH_NS: milliseconds from launch to the first present.
start_ms() {
    awk -v l="$2" '$1 == "first-frame-ns" { printf "%.1f", ($2 - l) / 1e6 }' "$1"
}
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "compare: display $DISPLAY, game $game"

# The starts, in turns of one bare window and one game, so that whatever else the machine
# does at the time weighs on both alike; the median of each.
starts="${COMPARE_STARTS:-9}"
bare_starts=()
game_starts=()
for _ in $(seq 1 "$starts"); do
    launch="$(now_ns)"
    ONEMATCH_FRAME_STATS="$work/bare.stats" "$bare" --seconds 0.5
    bare_starts+=("$(start_ms "$work/bare.stats" "$launch")")
    launch="$(now_ns)"
    # A quit right behind the wait would cut it short before the first frame.
    (
        echo 'frames 1'
        sleep 1.5
        echo quit
    ) | ONEMATCH_FRAME_STATS="$work/start.stats" "$game" --automation --data-dir "$data" \
        >/dev/null 2>&1
    game_starts+=("$(start_ms "$work/start.stats" "$launch")")
done

# The bare window's RSS and CPU over one longer run.
/usr/bin/time -f %M -o "$work/bare.rss" "$bare" --seconds 12 &
bare_time=$!
sleep 3
bare_cpu="$(cpu "$(pgrep -P "$bare_time")" 5)"
wait "$bare_time"
bare_rss=$(($(cat "$work/bare.rss" | tail -n 1) / 1024))

# One game run: the title, the menu at rest, a 60 s HARD game with a pause, the result.
sqlite3 "$data/onematch.db" \
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
     INSERT OR REPLACE INTO prefs VALUES ('Tutorial', 2, 'TRUE');"
export ONEMATCH_FRAME_STATS="$work/game.stats"
start_game --seed 5
unset ONEMATCH_FRAME_STATS
pid="$(pgrep -P "$game_pid" || true)"
[ -n "$pid" ] || pid="$game_pid"
send seconds 4.5
reply
send tap Canvas/Touch
reply
send seconds 1.5
reply
menu_cpu="$(cpu "$pid" 5)"
send tap Canvas/ModePanel/ClassicModeBtn
reply
send seconds 0.8
reply
send tap Canvas/LevelPanel/HardLevelBtn
reply
send seconds 1
reply
# take_card: touches the icon the player's card shares with the centre card, then lets the
# take play out; fails when no such icon shows.
take_card() {
    local match x y status=0
    send list
    reply
    if match="$(shared_icon 8 2>/dev/null)"; then
        read -r _ x y <<<"$match"
        send tapxy "$x" "$y"
        reply
    else
        status=1
    fi
    send seconds 0.4
    reply
    return "$status"
}
started=$SECONDS
paused_cpu=""
while [ $((SECONDS - started)) -lt 60 ]; do
    send scene
    reply
    [ "${lines[*]:-}" = "ClassicMode" ] || break
    if [ -z "$paused_cpu" ] && [ $((SECONDS - started)) -ge 20 ]; then
        send list
        reply
        pause_path="$(printf '%s\n' "${lines[@]}" | grep -o -m1 '^[^	]*/PauseBtn' || true)"
        [ -n "$pause_path" ] || fail "no pause button in the game's listing"
        send tap "$pause_path"
        reply
        send frames 30
        reply
        paused_cpu="$(cpu "$pid" 5)"
        send list
        reply
        resume_path="$(printf '%s\n' "${lines[@]}" | grep -o -m1 '^[^	]*/ResumeBtn' || true)"
        send tap "$resume_path"
        reply
        send frames 30
        reply
        continue
    fi
    take_card || true
done
# To the result screen: the game ends when its deck runs out.
while true; do
    send scene
    reply
    [ "${lines[*]:-}" = "ClassicMode" ] || break
    take_card || break
done
for _ in $(seq 1 20); do
    send scene
    reply
    result_scene="${lines[*]:-}"
    [ "$result_scene" = "ClassicMode" ] || break
    send seconds 1
    reply
done
send seconds 3
reply
result_cpu="$(cpu "$pid" 5)"
quit_game
game_rss=$(($(tail -n 1 "$work/game.rss") / 1024))

bare_start="$(median "${bare_starts[@]}")"
game_start="$(median "${game_starts[@]}")"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
echo
printf '%-34s %12s %12s %8s  %s\n' measure bare game ratio goal
printf '%-34s %12s %12s %8s  %s\n' "peak RSS (MB)" "$bare_rss" "$game_rss" \
    "+$((game_rss - bare_rss))" "within +30 MB"
for row in "menu at rest:$menu_cpu" "paused game:${paused_cpu:-n/a}" \
    "result screen ($result_scene):$result_cpu"; do
    printf '%-34s %12s %12s %8s  %s\n' "idle CPU %, ${row%%:*}" "$bare_cpu" "${row##*:}" \
        "$(ratio "${row##*:}" "$bare_cpu")" "at most 0.25"
done
while read -r _ screen frames p50 p99 max; do
    printf '%-34s %12s %12s %8s  %s\n' "frame work p99 (ms), $screen" - "${p99#p99=}" - \
        "below 4 ms (${frames}, ${p50}, ${max})"
done < <(grep '^work ' "$work/game.stats")
grep '^frames ' "$work/game.stats" | sed 's/^/game /'
printf '%-34s %12s %12s %8s  %s\n' "start to first frame (ms)" "$bare_start" "$game_start" \
    "$(ratio "$game_start" "$bare_start")" "at most 1.3"
echo "starts (ms), in turns: bare ${bare_starts[*]}; game ${game_starts[*]}"
passed=1
