#!/usr/bin/env bash
# The game beside two bare SDL2 windows (bench/bare/BareWindow.cpp), all on one private Xvfb
# display, side by side in one run: the clear-only window (it clears and presents) and the
# game-like one (a full-screen textured background, three large textured circles and 24 small
# textured quads, every frame). Prints each measure of the three and the game's ratios to both:
#   start         from exec to the first frame on the screen whose pixels are the picture the
#                 program starts with (the title's, for the game), read back from the X server
#                 by bench/bare/FirstPixels.cpp; median of COMPARE_STARTS runs (9), in turns
#   frames        the whole frame (update, drawing and present, vsync off) of every frame that
#                 changed what is shown, per screen, p50 and p99, and each screen's first frame
#                 on its own line beside the p50 of that screen's later frames
#   CPU           /proc/PID/stat over 5 s: playing Combo and Multi; at rest on the menu and
#                 paused in a game, reached by real clicks without the automation channel
#   memory        the peak resident set on each screen (reset on entering it through
#                 /proc/PID/clear_refs), at each size of COMPARE_SIZES (540x960 1080x1920),
#                 and the resident set on the menu once the shop has closed
# Every program runs with SDL_RENDER_VSYNC=0 and holds itself to 60 frames a second after
# each frame, so a frame's figure is its cost, not a wait for the display.
# Usage: bench/compare.sh [BUILD_DIR]   (a Release build made with -DONEMATCH_BENCH=ON;
#        COMPARE_DISPLAYS: the X display numbers it may take, default 150 to 250;
#        default build/bench). Needs Xvfb, xdotool, ImageMagick and sqlite3.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath "${1:-$root/build/bench}")"
game="$build/onematch"
bare="$build/bench/onematch_bare_window"
pixels="$build/bench/onematch_first_pixels"
for f in "$game" "$bare" "$pixels"; do
    [ -x "$f" ] || {
        echo "compare: no $f; build with cmake -DCMAKE_BUILD_TYPE=Release -DONEMATCH_BENCH=ON" >&2
        exit 2
    }
done
sizes="${COMPARE_SIZES:-540x960 1080x1920}"
starts="${COMPARE_STARTS:-9}"
export SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy

work="$(mktemp -d "${TMPDIR:-/tmp}/onematch-compare.XXXXXX")"
data="$(mktemp -d)"
game_pid=""
passed=0
name=compare
xvfb_pid=""

start_xvfb() {
    local n _
    for n in ${COMPARE_DISPLAYS:-$(seq 150 250)}; do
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

# The window tests' channel helpers.
compare_work="$work"
compare_data="$data"
# shellcheck source=../tests/window/lib.sh
source "$root/tests/window/lib.sh" "$game"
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
# peak_reset PID, then peak PID: the peak resident set in MB since the reset.
peak_reset() { echo 5 >"/proc/$1/clear_refs"; }
peak() { awk '$1 == "VmHWM:" { printf "%d", $2 / 1024 }' "/proc/$1/status"; }
now_ns() { date +%s%N; }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
# stat FILE KIND SCREEN KEY: the value of KEY= on the line "KIND SCREEN ..." of a frame report.
stat() { awk -v k="$2" -v s="$3" -v key="$4" '$1 == k && $2 == s {
    for (i = 3; i <= NF; ++i) if (index($i, key "=") == 1) print substr($i, length(key) + 2) }' "$1"; }
tutorial_data() {
    rm -rf "$data" && mkdir -p "$data"
    sqlite3 "$data/onematch.db" \
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
         INSERT INTO prefs VALUES ('Tutorial', 2, 'TRUE');"
}

echo "compare: display $DISPLAY, game $game"

# --- The start: each program's first picture, then runs in turns timed to that picture. ---
record_bare() { # KIND FILE: what the bare window of that kind shows, as the picture to wait for
    local title="OneMatch bare window" args=()
    [ "$1" = game-like ] && title="OneMatch game-like window" && args=(--game-like)
    "$pixels" "$title" 540 960 --record "$2" --after 300 &
    local watcher=$!
    "$bare" "${args[@]}" --seconds 1
    wait "$watcher"
}
record_bare clear "$work/clear.rgb"
record_bare game-like "$work/game-like.rgb"
tutorial_data
(
    echo 'frames 1'
    echo "screenshot $work/title.png"
    echo quit
) | "$game" --automation --data-dir "$data" >/dev/null 2>&1
convert "$work/title.png" -depth 8 "rgb:$work/title.rgb"

# start_run KIND: milliseconds from exec to the first frame whose pixels are the program's own.
start_run() {
    local launch at program
    case "$1" in
        clear) "$pixels" "OneMatch bare window" 540 960 "$work/clear.rgb" >"$work/at" & ;;
        game-like) "$pixels" "OneMatch game-like window" 540 960 "$work/game-like.rgb" >"$work/at" & ;;
        game) "$pixels" OneMatch 540 960 "$work/title.rgb" >"$work/at" & ;;
    esac
    local watcher=$!
    tutorial_data
    launch="$(now_ns)"
    case "$1" in
        clear) "$bare" --seconds 30 & ;;
        game-like) "$bare" --game-like --seconds 30 & ;;
        game) "$game" --data-dir "$data" >/dev/null 2>&1 & ;;
    esac
    program=$!
    wait "$watcher" || { kill "$program"; fail "no first frame of the $1 window"; }
    at="$(cat "$work/at")"
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    awk -v a="$at" -v l="$launch" 'BEGIN { printf "%.1f", (a - l) / 1e6 }'
}
declare -A start_ms
for _ in $(seq 1 "$starts"); do
    for kind in clear game-like game; do
        start_ms[$kind]="${start_ms[$kind]:-} $(start_run "$kind")"
    done
done

# --- The bare windows at each size: frames, CPU and peak memory over one run. ---
declare -A bare_frame bare_cpu bare_rss
for size in $sizes; do
    for kind in clear game-like; do
        args=(--window "$size" --seconds 9)
        [ "$kind" = game-like ] && args+=(--game-like)
        ONEMATCH_FRAME_STATS="$work/bare.stats" "$bare" "${args[@]}" &
        pid=$!
        sleep 3
        bare_cpu[$kind/$size]="$(cpu "$pid" 5)"
        bare_rss[$kind/$size]="$(peak "$pid")"
        wait "$pid"
        bare_frame[$kind/$size]="$(stat "$work/bare.stats" frame bare p50) $(stat "$work/bare.stats" frame bare p99)"
    done
done

# --- The game at each size: every screen through the automation channel. ---
# take_card COUNT [PILE]: touches the icon the pile's top card (the player's by default)
# shares with the centre card; false when none shows.
take_card() {
    local match x y pile="${2:-PlayerContainer}"
    send list
    reply
    # pile_icon fails the whole script when the pile shows no card: asked apart.
    match="$( (pile_icon "$pile" "$1" && echo "$icon") 2>/dev/null)" || return 1
    read -r _ x y <<<"$match"
    send tapxy "$x" "$y"
    reply
}
# until_scene SCENE SECONDS: game seconds pass until the scene is SCENE.
until_scene() {
    local _
    for _ in $(seq 1 "$2"); do
        send scene
        reply
        [ "${lines[*]:-}" = "$1" ] && return 0
        send seconds 1
        reply
    done
    fail "no $1 within $2 s"
}
# play SCENE SECONDS [PILES...]: takes cards in turn for the piles for SECONDS of real time.
play() {
    local scene="$1" seconds="$2" started=$SECONDS
    shift 2
    local piles=("${@:-PlayerContainer}") turn=0
    while [ $((SECONDS - started)) -lt "$seconds" ]; do
        send scene
        reply
        [ "${lines[*]:-}" = "$scene" ] || return 0
        take_card 8 "${piles[turn % ${#piles[@]}]}" || true
        turn=$((turn + 1))
        send seconds 0.6
        reply
    done
}
# visit PATH SECONDS: a tap on the object at PATH, then SECONDS of the game.
visit() {
    send tap "$1"
    reply
    send seconds "$2"
    reply
}
# coordinate PATH: "X Y", the centre of the object at PATH in the last listing.
coordinate() {
    local line rect
    line="$(printf '%s\n' "${lines[@]}" | grep -m1 "^$1"$'\t')" || fail "no $1 in the listing"
    rect="$(sed -n 's/.*\trect=\([0-9-]*\),\([0-9-]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p' <<<"$line")"
    awk '{ printf "%d %d", $1 + $3 / 2, $2 + $4 / 2 }' <<<"$rect"
}
declare -A game_rss game_cpu click_at
for size in $sizes; do
    tutorial_data
    export ONEMATCH_FRAME_STATS="$work/game-$size.stats"
    start_game --seed 5 --window "$size"
    unset ONEMATCH_FRAME_STATS
    pid="$game_pid"
    send seconds 4.5
    reply
    send list
    reply
    click_at[touch/$size]="$(coordinate Canvas/Touch)"
    game_rss[Title/$size]="$(peak "$pid")"
    peak_reset "$pid"
    visit Canvas/Touch 2
    send list
    reply
    click_at[classic/$size]="$(coordinate Canvas/ModePanel/ClassicModeBtn)"
    game_rss[Menu/$size]="$(peak "$pid")"
    peak_reset "$pid"
    visit Canvas/ShopBtn 2
    game_rss[Shop/$size]="$(peak "$pid")"
    peak_reset "$pid"
    visit Canvas/MyList/FoodEntry 2
    game_rss[Popup/$size]="$(peak "$pid")"
    send back
    reply
    send seconds 1
    reply
    visit Canvas/BackBtn 3
    # What the shop let go: the resident set once the menu has settled again.
    game_rss[MenuAfterShop/$size]="$(awk '$1 == "VmRSS:" { printf "%d", $2 / 1024 }' "/proc/$pid/status")"
    visit Canvas/ModePanel/ClassicModeBtn 0.8
    send list
    reply
    click_at[hard/$size]="$(coordinate Canvas/LevelPanel/HardLevelBtn)"
    peak_reset "$pid"
    visit Canvas/LevelPanel/HardLevelBtn 1
    send list
    reply
    click_at[pause/$size]="$(coordinate "$(printf '%s\n' "${lines[@]}" | grep -o -m1 '^[^	]*/PauseBtn')")"
    play ClassicMode 240
    game_rss[ClassicMode/$size]="$(peak "$pid")"
    until_scene Result 30
    peak_reset "$pid"
    send seconds 3
    reply
    game_rss[Result/$size]="$(peak "$pid")"
    for mode in Combo Multi; do
        send tap Canvas/MenuBtn
        reply
        until_scene Menu 5
        visit "Canvas/ModePanel/${mode}ModeBtn" 0.8
        peak_reset "$pid"
        visit Canvas/LevelPanel/HardLevelBtn 1.5
        piles=(PlayerContainer)
        [ "$mode" = Multi ] && piles=(PlayerContainer EnemyContainer)
        play "${mode}Mode" 4 "${piles[@]}"
        # The CPU of play: cards taken all along, as a player does.
        play "${mode}Mode" 6 "${piles[@]}" &
        game_cpu[$mode/$size]="$(cpu "$pid" 5)"
        wait $!
        game_rss[${mode}Mode/$size]="$(peak "$pid")"
        if [ "$mode" = Combo ]; then
            until_scene Result 20
        fi
    done
    quit_game
done

# --- At rest without the automation channel: real clicks on the menu and the pause button. ---
for size in $sizes; do
    tutorial_data
    "$game" --seed 5 --window "$size" --data-dir "$data" >/dev/null 2>&1 &
    pid=$!
    window="$(timeout 20 xdotool search --sync --name '^OneMatch$' | head -n 1)"
    sleep 5
    xdotool mousemove --window "$window" ${click_at[touch/$size]} click 1
    sleep 3
    game_cpu[menu-rest/$size]="$(cpu "$pid" 5)"
    xdotool mousemove --window "$window" ${click_at[classic/$size]} click 1
    sleep 1
    xdotool mousemove --window "$window" ${click_at[hard/$size]} click 1
    sleep 2
    xdotool mousemove --window "$window" ${click_at[pause/$size]} click 1
    sleep 1
    game_cpu[paused/$size]="$(cpu "$pid" 5)"
    kill "$pid"
    wait "$pid" || true
done

# --- The report. ---
echo
echo "start to the first frame of its own pixels (ms), median of $starts in turns"
for kind in clear game-like game; do
    # shellcheck disable=SC2086
    echo "  $kind: ${start_ms[$kind]# } (median $(median ${start_ms[$kind]}))"
done
# shellcheck disable=SC2086
{
    s_clear="$(median ${start_ms[clear]})"
    s_like="$(median ${start_ms[game-like]})"
    s_game="$(median ${start_ms[game]})"
}
printf '%-40s %10s %10s %10s %8s %8s  %s\n' measure clear game-like game "/clear" "/like" goal
printf '%-40s %10s %10s %10s %8s %8s  %s\n' "start (ms)" "$s_clear" "$s_like" "$s_game" \
    "$(ratio "$s_game" "$s_clear")" "$(ratio "$s_game" "$s_like")" "at most 1.1x game-like"
for size in $sizes; do
    read -r c50 c99 <<<"${bare_frame[clear/$size]}"
    read -r l50 l99 <<<"${bare_frame[game-like/$size]}"
    stats="$work/game-$size.stats"
    echo "-- $size"
    for screen in $(awk '$1 == "frame" { print $2 }' "$stats"); do
        g50="$(stat "$stats" frame "$screen" p50)"
        g99="$(stat "$stats" frame "$screen" p99)"
        n="$(stat "$stats" frame "$screen" frames)"
        printf '%-40s %10s %10s %10s %8s %8s  %s\n' "frame p50 (ms), $screen" "$c50" "$l50" \
            "$g50" "$(ratio "$g50" "$c50")" "$(ratio "$g50" "$l50")" "at most 1.2x ($n frames)"
        printf '%-40s %10s %10s %10s %8s %8s  %s\n' "frame p99 (ms), $screen" "$c99" "$l99" \
            "$g99" "$(ratio "$g99" "$c99")" "$(ratio "$g99" "$l99")" "at most 1.5x"
    done
    for screen in $(awk '$1 == "first" { print $2 }' "$stats"); do
        firsts="$(stat "$stats" first "$screen" ms)"
        worst="$(tr , '\n' <<<"$firsts" | sort -n | tail -n 1)"
        steady="$(stat "$stats" frame "$screen" p50)"
        printf '%-40s %10s %10s %10s %8s %8s  %s\n' "first frame (ms), $screen" - - "$worst" - - \
            "at most 2x its p50 ${steady:-?}: $(ratio "$worst" "${steady:-0}")x (visits ${firsts})"
    done
    grep '^frames ' "$stats" | sed 's/^/  game /'
    cc="${bare_cpu[clear/$size]}"
    lc="${bare_cpu[game-like/$size]}"
    for row in Combo Multi menu-rest paused; do
        g="${game_cpu[$row/$size]}"
        goal="at most 1.1x game-like"
        case "$row" in menu-rest | paused) goal="at most 0.25x clear" ;; esac
        printf '%-40s %10s %10s %10s %8s %8s  %s\n' "CPU %, $row" "$cc" "$lc" "$g" \
            "$(ratio "$g" "$cc")" "$(ratio "$g" "$lc")" "$goal"
    done
    cr="${bare_rss[clear/$size]}"
    lr="${bare_rss[game-like/$size]}"
    budget=30
    [ "${size%x*}" -gt 540 ] && budget=60
    for screen in Title Menu Shop Popup MenuAfterShop ClassicMode Result ComboMode MultiMode; do
        g="${game_rss[$screen/$size]}"
        label="peak RSS (MB), $screen"
        [ "$screen" = MenuAfterShop ] && label="RSS (MB), menu after the shop"
        printf '%-40s %10s %10s %10s %8s %8s  %s\n' "$label" "$cr" "$lr" "$g" \
            "+$((g - cr))" "+$((g - lr))" "within clear +$budget MB"
    done
done
passed=1
