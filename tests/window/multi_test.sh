#!/usr/bin/env bash
# A Multi game in a real window: from the title, start a Multi EASY game; both players touch
# their matching icon in the same frame (the automation channel's `touches`), which takes
# exactly one card, for the first touch in the list; then a real mouse click through xdotool,
# which the window hands on as one finger, takes a card for player two. Saves a screenshot.
# Usage: multi_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

tutorial_done
start_game --seed 5
start_mode MultiModeBtn MultiMode

# The opening cards have landed by now.
send list
reply
pile_icon PlayerContainer
read -r _ x1 y1 <<<"$icon"
pile_icon EnemyContainer
read -r _ x2 y2 <<<"$icon"
echo "$name: player one's match at $x1,$y1, player two's at $x2,$y2; both touch in one frame"
send touches "$x1" "$y1" "$x2" "$y2"
reply
send frames 2
reply
stage_line
grep -q 'playerCards=2 enemyCards=1 deckLeft=18 ' <<<"$stage" ||
    fail "two touches in one frame did not take exactly one card for player one: $stage"
# The second touch met the card-move lock: it was not judged, so it cost no penalty.
send log
reply
penalties="$(printf '%s\n' "${lines[@]}" | grep -c '플레이어 [12]* 터치 딜레이' || true)"
[ "$penalties" -eq 0 ] || fail "a touch of the same frame was judged after the take"

# Half a second later both players may touch again: a real click, as one finger.
send seconds 0.6
reply
send list
reply
pile_icon EnemyContainer
read -r _ x y <<<"$icon"
echo "$name: clicking player two's match at $x,$y with the mouse"
xdotool mousemove --window "$window" "$x" "$y" click 1
send frames 10
reply
stage_line
grep -q 'playerCards=2 enemyCards=2 deckLeft=17 ' <<<"$stage" ||
    fail "the mouse click took no card for player two: $stage"

send seconds 0.5
reply
send screenshot "$work/multi.png"
reply
not_blank "$work/multi.png" || fail "the game screen is blank (see $work/multi.png)"
if [ -n "${ONEMATCH_SHOTS:-}" ]; then
    cp "$work/multi.png" "$ONEMATCH_SHOTS/multi.png"
fi

quit_game
passed=1
echo "$name: passed"
