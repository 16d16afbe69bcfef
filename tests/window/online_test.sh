#!/usr/bin/env bash
# Two game windows play one online room through a real onematch-server on a free loopback
# port, by clicks and typing alone: one makes a room at EASY, the other types its code and
# joins, the maker starts, and both click the icon their card shares with the centre card
# until the server's ranking shows on both. The server is the build's own, next to the game.
# Usage: tests/window/online_test.sh path/to/onematch
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"

server_binary="${ONEMATCH_SERVER_BINARY:-$(dirname "$binary")/onematch-server}"
[ -x "$server_binary" ] || fail "no onematch-server beside the game at $server_binary"

server_pid=""
other_pid=""
stop_all() {
    if [ -n "$other_pid" ] && kill -0 "$other_pid" 2>/dev/null; then
        kill "$other_pid" 2>/dev/null || true
        wait "$other_pid" 2>/dev/null || true
    fi
    if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "${other_data:-}"
    finish
}
trap stop_all EXIT

# The server on a port of its own choosing; its first line says which.
"$server_binary" --port 0 >"$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 1 100); do
    port="$(sed -n 's/.*listening on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$work/server.log")"
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || fail "the server did not start: $(cat "$work/server.log")"
    sleep 0.1
done
[ -n "$port" ] || fail "the server did not say its port within 10 s"
url="ws://127.0.0.1:$port/"
echo "$name: server at $url"

# Each player's data folder has seen the tutorial, so the menu opens plain.
tutorial_done
other_data="$(mktemp -d)"
cp "$data/onematch.db" "$other_data/onematch.db"

# The maker on descriptors 7 and 8, the joiner on 5 and 6; `as maker` or `as joiner` puts one
# on 3 and 4, where lib.sh's commands talk.
ONEMATCH_PLAYER_NAME=Ann start_channel --seed 11 --server "$url"
exec 7>&3 8<&4
maker_window="$(timeout 20 xdotool search --sync --name OneMatch | head -n 1)" ||
    fail "the maker's window did not appear"
mkfifo "$work/in2" "$work/out2"
ONEMATCH_PLAYER_NAME=Bo stdbuf -oL "$binary" --automation --data-dir "$other_data" --seed 12 \
    --server "$url" <"$work/in2" >"$work/out2" 2>"$work/stderr2.log" &
other_pid=$!
exec 5>"$work/in2" 6<"$work/out2"
joiner_window=""
for _ in $(seq 1 200); do
    joiner_window="$(xdotool search --name OneMatch | grep -vx "$maker_window" | head -n 1 || true)"
    [ -n "$joiner_window" ] && break
    sleep 0.1
done
[ -n "$joiner_window" ] || fail "the joiner's window did not appear"
# Side by side, so that every click lands in the window it is meant for.
xdotool windowmove "$maker_window" 0 0 windowmove "$joiner_window" 540 0
sleep 0.3

as() {
    if [ "$1" = maker ]; then
        exec 3>&7 4<&8
        window="$maker_window"
    else
        exec 3>&5 4<&6
        window="$joiner_window"
    fi
}

# label PATH: the text of the object at PATH in the last listing.
label() {
    printf '%s\n' "${lines[@]}" | grep -m1 "^$1"$'\t' | sed -n 's/.*\ttext=\([^\t]*\).*/\1/p'
}

# shared_icon_or_none: "NUMBER X Y" of the icon of the player's card that the centre card shows
# too, from the last listing; nothing while a card is on its way or the cards are not dealt.
shared_icon_or_none() {
    local centre player number x y
    centre="$(icons DummyContainer | cut -d' ' -f1)"
    player="$(icons PlayerContainer)"
    [ "$(wc -l <<<"$centre")" -eq 5 ] && [ "$(wc -l <<<"$player")" -eq 5 ] || return 0
    while read -r number x y; do
        if grep -qx "$number" <<<"$centre"; then
            echo "$number $x $y"
            return 0
        fi
    done <<<"$player"
}

# wait_for PATH WHAT: lets the game run until an object is at PATH, for at most 15 s.
wait_for() {
    local _
    for _ in $(seq 1 50); do
        is_shown "$1" && return 0
        send seconds 0.3
        reply
    done
    fail "$2: nothing at $1 after 15 s"
}

for player in maker joiner; do
    as "$player"
    to_menu click
done

as maker
click Canvas/ModePanel/OnlineModeBtn
send seconds 0.8
reply
click Canvas/OnlinePanel/CreateRoomBtn
send seconds 0.8
reply
click Canvas/LevelPanel/EasyLevelBtn
wait_for Canvas/LobbyPanel/CodeCard/CodeText "making a room"
code="$(label Canvas/LobbyPanel/CodeCard/CodeText)"
[[ $code =~ ^[ACDEFGHJKMNPQRTUVWXY]{5}$ ]] || fail "the room's code reads '$code'"
echo "$name: room $code"

as joiner
click Canvas/ModePanel/OnlineModeBtn
send seconds 0.8
reply
click Canvas/OnlinePanel/JoinRoomBtn
wait_for Canvas/JoinPanel/JoinCard/CodeField "the join screen"
click Canvas/JoinPanel/JoinCard/CodeField
# Typed as a player types, in lower case: the field takes a code's letters in upper case.
xdotool type --window "$window" --delay 60 "${code,,}"
send frames 4
reply
send list
reply
[ "$(label Canvas/JoinPanel/JoinCard/CodeField)" = "$code|" ] ||
    fail "the code field shows '$(label Canvas/JoinPanel/JoinCard/CodeField)' after typing $code"
click Canvas/JoinPanel/JoinCard/JoinBtn
wait_for Canvas/LobbyPanel/PlayersCard/PlayerRow1 "joining the room"
shot joiner-lobby

as maker
wait_for Canvas/LobbyPanel/PlayersCard/PlayerRow1 "the joiner in the maker's lobby"
send list
reply
[ "$(label Canvas/LobbyPanel/PlayersCard/PlayerRow1/Name)" = Bo ] ||
    fail "the maker's lobby lists '$(label Canvas/LobbyPanel/PlayersCard/PlayerRow1/Name)' second"
shot maker-lobby
not_blank "$work/maker-lobby.png" || fail "the lobby's picture is blank"
click Canvas/LobbyPanel/StartBtn

for player in maker joiner; do
    as "$player"
    wait_for OnlineStage "the deal"
    shot "$player-table"
    not_blank "$work/$player-table.png" || fail "the $player's table is blank"
done

# Both click the shared icon of their own card, in turn, until the ranking shows. A click
# within the wait after a take, or on a card already taken, simply does not count.
clicks=0
done_players=""
while [ "$clicks" -lt 120 ]; do
    for player in maker joiner; do
        [[ $done_players == *"$player"* ]] && continue
        as "$player"
        send seconds 0.35
        reply
        send list
        reply
        if printf '%s\n' "${lines[@]}" | grep -q '^OnlineResult'$'\t'; then
            done_players+=" $player"
            continue
        fi
        printf '%s\n' "${lines[@]}" | grep -q '^OnlineStage'$'\t' || continue
        match="$(shared_icon_or_none)"
        [ -n "$match" ] || continue
        read -r _ x y <<<"$match"
        xdotool mousemove --window "$window" "$x" "$y" click 1
        clicks=$((clicks + 1))
    done
    [[ $done_players == *maker* && $done_players == *joiner* ]] && break
done
[[ $done_players == *maker* && $done_players == *joiner* ]] ||
    fail "no ranking after $clicks clicks"
echo "$name: both players reached the ranking after $clicks clicks"

rankings=()
for player in maker joiner; do
    as "$player"
    send list
    reply
    rankings+=("$(field OnlineResult ranking)")
    shot "$player-result"
done
[ "${rankings[0]}" = "${rankings[1]}" ] ||
    fail "the two windows rank differently: '${rankings[0]}' and '${rankings[1]}'"
total=0
for entry in ${rankings[0]//,/ }; do
    total=$((total + ${entry##*:}))
done
[ "$total" -eq 21 ] || fail "the ranking '${rankings[0]}' counts $total cards, not EASY's 21"
echo "$name: ranking ${rankings[0]}"

as joiner
send quit
reply
as maker
quit_game
kill -TERM "$server_pid"
status=0
wait "$server_pid" || status=$?
server_pid=""
[ "$status" -eq 0 ] || fail "the server ended with status $status on SIGTERM"
passed=1
echo "$name: passed"
