#!/usr/bin/env bash
# Recordings of whole runs, played again: a run of three games (Classic HARD, Combo NORMAL,
# Multi EASY) recorded headless, and one (Classic EASY, Combo NORMAL, Multi EASY) recorded in
# a real window and played by real clicks. Each is replayed headless, the window's also in a
# window: every game comes to the result it came to at the same frame, and the replay's store
# ends with the same records and local boards as the player's.
# Usage: replay_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

own_data="$data"
mode=""  # headless or window: how take touches

# touch X Y: one touch on the screen, as this run's player makes it.
touch_at() {
    if [ "$mode" = window ]; then
        xdotool mousemove --window "$window" "$1" "$2" click 1
        send frames 3
    else
        send tapxy "$1" "$2"
    fi
    reply
}

# deck_left: the cards still in the deck, from a fresh listing.
deck_left() {
    stage_line
    sed -n 's/.*deckLeft=\([0-9]*\).*/\1/p' <<<"$stage"
}

# take PILE COUNT [miss]: touches that pile's icon that the centre card shows (with miss, one
# it does not show), once the card-move lock is over.
take() {
    send list
    reply
    pile_icon "$1" "$2"
    local number x y
    read -r number x y <<<"$icon"
    if [ "${3:-}" = miss ]; then
        read -r number x y < <(icons "$1" | grep -v "^$number " | head -n 1)
    fi
    touch_at "$x" "$y"
    send seconds 0.55
    reply
}

# to_result_then_menu: waits for the result screen, then goes back to the menu.
to_result_then_menu() {
    send seconds 1.5
    reply
    expect_scene Result "the end of the game"
    send tap Canvas/MenuBtn
    reply
    send seconds 0.5
    reply
    expect_scene Menu "the result's menu button"
}

# play_classic LEVEL-BUTTON COUNT: player one takes every card, with one miss early on.
play_classic() {
    from_menu ClassicModeBtn "$1" ClassicMode
    send seconds 0.5
    reply
    local turn=0
    while [ "$(deck_left)" -gt 0 ]; do
        turn=$((turn + 1))
        if [ "$turn" -eq 3 ]; then
            take PlayerContainer "$2" miss
            send seconds 0.5
            reply
        else
            take PlayerContainer "$2"
        fi
        [ "$turn" -lt 80 ] || fail "the Classic game does not end"
    done
    to_result_then_menu
}

# play_combo: five takes, then the countdown runs out.
play_combo() {
    from_menu ComboModeBtn NormalLevelBtn ComboMode
    send seconds 0.5
    reply
    for _ in 1 2 3 4 5; do
        take PlayerContainer 6
    done
    send seconds 6
    reply
    to_result_then_menu
}

# play_multi: the two players take turns until the deck is gone.
play_multi() {
    from_menu MultiModeBtn EasyLevelBtn MultiMode
    send seconds 0.5
    reply
    local turn=0
    while [ "$(deck_left)" -gt 0 ]; do
        turn=$((turn + 1))
        if [ $((turn % 3)) -eq 0 ]; then
            take EnemyContainer 5
        else
            take PlayerContainer 5
        fi
        [ "$turn" -lt 40 ] || fail "the Multi game does not end"
    done
    to_result_then_menu
}

# records DIR: the store's records and local boards, one row a line.
records() {
    sqlite3 "$1/onematch.db" \
        "SELECT key, kind, value FROM prefs ORDER BY key; SELECT * FROM scores ORDER BY 1, 2;"
}

# replay_matches RECORDING PLAYED-DATA GAMES [ARGS...]: plays the recording into a new store
# and checks its lines and records against the played run's.
replay_matches() {
    local recording="$1" played="$2" games="$3" into
    shift 3
    into="$(mktemp -d "$work/replay.XXXXXX")"
    local status=0
    "$binary" --replay "$recording" --data-dir "$into" "$@" >"$into/out.log" 2>"$into/err.log" ||
        status=$?
    [ "$status" -eq 0 ] ||
        fail "the replay of $(basename "$recording") ended with status $status: $(tail -n 1 "$into/err.log")"
    cat "$into/out.log"
    [ "$(grep -c ', as recorded$' "$into/out.log")" -eq "$games" ] ||
        fail "the replay of $(basename "$recording") did not come to its $games games"
    grep -q "; $games games as recorded$" "$into/out.log" ||
        fail "the replay of $(basename "$recording") did not play to its end"
    records "$played" >"$into/played.txt"
    records "$into" >"$into/replayed.txt"
    [ -s "$into/played.txt" ] || fail "the played run stored no records"
    diff "$into/played.txt" "$into/replayed.txt" >&2 ||
        fail "the replay of $(basename "$recording") stored other records than the run"
}

# A headless run of three games, its frames at 60 a second.
data="$work/headless-data"
mkdir -p "$data"
tutorial_done
mode=headless
start_channel --headless --seed 21 --record "$work/headless.omr"
to_menu
play_classic HardLevelBtn 8
play_combo
play_multi
quit_game
echo "$name: the headless run is recorded ($(stat -c %s "$work/headless.omr") bytes)"
replay_matches "$work/headless.omr" "$data" 3 --headless

# refused STATUS LINE FILE [ARGS...]: a replay of FILE ends at once with STATUS and that one
# line, and writes nothing.
refused() {
    local status="$1" line="$2" file="$3" got=0 into
    shift 3
    into="$(mktemp -d "$work/refused.XXXXXX")"
    "$binary" --headless --replay "$file" "$@" >"$into/out.log" 2>"$into/err.log" || got=$?
    [ "$got" -eq "$status" ] || fail "a replay of $(basename "$file") ended with $got, not $status"
    [ "$(cat "$into/err.log")" = "onematch: $line" ] ||
        fail "a replay of $(basename "$file") said '$(cat "$into/err.log")', not '$line'"
    [ ! -s "$into/out.log" ] || fail "a refused replay of $(basename "$file") played"
}
echo "a note, not a recording" >"$work/foreign.omr"
refused 1 "cannot replay $work/foreign.omr: not a OneMatch recording" "$work/foreign.omr"
head -c 300 "$work/headless.omr" >"$work/cut.omr"
refused 1 "cannot replay $work/cut.omr: the recording ends early (it was cut short: 300 of \
$(stat -c %s "$work/headless.omr") bytes)" "$work/cut.omr"
refused 2 "--replay starts a store of its own, and $data already holds one (onematch.db); give \
a new --data-dir" "$work/headless.omr" --data-dir "$data"

# A run in a real window, by clicks, its frames as the window took them.
data="$work/window-data"
mkdir -p "$data"
tutorial_done
mode=window
start_game --seed 22 --record "$work/window.omr"
to_menu click
play_classic EasyLevelBtn 5
play_combo
play_multi
quit_game
echo "$name: the window run is recorded ($(stat -c %s "$work/window.omr") bytes)"
replay_matches "$work/window.omr" "$data" 3 --headless
replay_matches "$work/window.omr" "$data" 3

data="$own_data"
passed=1
echo "$name: passed"
