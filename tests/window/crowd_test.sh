#!/usr/bin/env bash
# Three and then four players finish a Multi EASY game on one screen in a real window: the
# count chosen by real clicks on the level panel, every player's takes put down as touches
# where their own pile lies, until the result ranks them and names the winner.
# Usage: crowd_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

pile_of() {
    case "$1" in
        1) echo PlayerContainer ;;
        2) echo EnemyContainer ;;
        *) echo "Player$1Container" ;;
    esac
}

# play PLAYERS: one whole game for that many, from the menu to the result.
play() {
    local players="$1" turn=0 player x y
    click Canvas/ModePanel/MultiModeBtn
    send seconds 0.8
    reply
    # The count is kept from the last Multi game of the run: click on until it is right.
    for _ in 1 2 3; do
        send list
        reply
        [ "$(field Canvas/BackHolder/PlayersBtn/Text text)" = "$players" ] && break
        click Canvas/BackHolder/PlayersBtn
    done
    [ "$(field Canvas/BackHolder/PlayersBtn/Text text)" = "$players" ] ||
        fail "the players button shows '$(field Canvas/BackHolder/PlayersBtn/Text text)'"
    click Canvas/LevelPanel/EasyLevelBtn
    send seconds 0.7
    reply
    expect_scene MultiMode "the level button for $players players"
    shot "crowd$players"
    while [ "$turn" -lt 30 ]; do
        send scene
        reply
        [ "${lines[*]}" = Result ] && break
        send list
        reply
        grep -q '^DummyContainer/CardBack' <<<"$(printf '%s\n' "${lines[@]}")" || {
            send seconds 0.5
            reply
            continue
        }
        # Player one every other turn, the others in turn between.
        if [ $((turn % 2)) -eq 0 ]; then player=1; else player=$((2 + (turn / 2) % (players - 1))); fi
        pile_icon "$(pile_of "$player")"
        read -r _ x y <<<"$icon"
        send touches "$x" "$y"
        reply
        send seconds 0.6
        reply
        turn=$((turn + 1))
    done
    send seconds 1.2
    reply
    expect_scene Result "the last take of $players players"
    send list
    reply
    [ "$(field Canvas/WinnerText text)" = Player1 ] ||
        fail "the result names '$(field Canvas/WinnerText text)' for $players players"
    local ranked
    ranked="$(printf '%s\n' "${lines[@]}" | grep -c '^Canvas/RankResult/Place' || true)"
    [ "$ranked" -eq "$players" ] || fail "the result ranks $ranked of $players players"
    shot "result$players"
    click Canvas/MenuBtn
    send seconds 0.3
    reply
    expect_scene Menu "the result's menu button"
}

tutorial_done
start_game --seed 6
to_menu click
play 3
play 4
if [ -n "${ONEMATCH_SHOTS:-}" ]; then
    cp "$work/crowd3.png" "$work/crowd4.png" "$work/result3.png" "$work/result4.png" \
        "$ONEMATCH_SHOTS/"
fi

quit_game
passed=1
echo "$name: passed"
