#!/usr/bin/env bash
# A Classic game in a real window: from the title, start a Classic EASY game, take a card
# by clicking the icon that the player's card shares with the centre card, and save a
# screenshot mid-game. The game is driven over its automation channel (two FIFOs); the
# take itself is a real click through xdotool.
# Usage: classic_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

tutorial_done
start_game --seed 5
start_mode ClassicModeBtn ClassicMode

send list
reply
pile_icon PlayerContainer
read -r number x y <<<"$icon"
echo "$name: icon $number is on both cards; clicking it at $x,$y"

xdotool mousemove --window "$window" "$x" "$y" click 1
send frames 10
reply
stage_line
grep -q 'playerCards=2 ' <<<"$stage" || fail "the click took no card: $stage"
grep -q 'deckLeft=18 ' <<<"$stage" || fail "the deck did not shrink: $stage"

send seconds 0.5
reply
send screenshot "$work/classic.png"
reply
not_blank "$work/classic.png" || fail "the game screen is blank (see $work/classic.png)"
if [ -n "${ONEMATCH_SHOTS:-}" ]; then
    cp "$work/classic.png" "$ONEMATCH_SHOTS/classic.png"
fi

quit_game
passed=1
echo "$name: passed"
