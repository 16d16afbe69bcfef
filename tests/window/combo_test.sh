#!/usr/bin/env bash
# A Combo game in a real window: from the title, start a Combo NORMAL game, take a card by
# clicking the icon that the player's card shares with the centre card, see the countdown
# filled again, pause over the table (the shade must let the table show through), resume,
# and let the countdown run out into the result screen. The game is driven over its
# automation channel (two FIFOs); the take itself is a real click through xdotool.
# Usage: combo_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

tutorial_done
start_game --seed 5
to_game ComboModeBtn NormalLevelBtn ComboMode
send seconds 0.8
reply

send list
reply
label="$(field Canvas/CountTimeText text)"
grep -Eq '^[0-9]\.[0-9]s$' <<<"$label" || fail "the countdown label reads '$label'"
before="$(field ComboStage countTime)"
awk -v t="$before" 'BEGIN { exit !(t > 2.5 && t < 4.0) }' ||
    fail "1.5 s into the game the countdown is at $before"

pile_icon PlayerContainer 6
read -r number x y <<<"$icon"
echo "$name: clicking the shared icon $number at $x,$y with $before s left"

xdotool mousemove --window "$window" "$x" "$y" click 1
send frames 6
reply
send list
reply
[ "$(field ComboStage playerCards)" = 2 ] || fail "the click took no card"
after="$(field ComboStage countTime)"
awk -v t="$after" 'BEGIN { exit !(t > 4.5) }' || fail "after the take the countdown is at $after"

# Paused, the shade covers the table but lets it show: the countdown strip at the top keeps
# its contrast. An opaque shade leaves that strip one flat colour.
send seconds 0.6
reply
send tap Canvas/PauseBtn
reply
send frames 5
reply
shot paused
convert "$work/paused.png" -gravity North -crop 100%x12%+0+0 +repage "$work/paused-top.png" ||
    fail "cannot cut the top of the paused screen"
deviation="$(convert "$work/paused-top.png" -format '%[fx:standard_deviation]' info:)" ||
    fail "cannot measure the top of the paused screen"
echo "$name: top of the paused screen, standard deviation $deviation"
awk -v d="$deviation" 'BEGIN { exit !(d > 0.005) }' ||
    fail "the pause shade hides the table (see $work/paused.png)"
send tap Canvas/PausePanel/PauseButtons/ResumeBtn
reply

send seconds 6.5
reply
expect_scene Result "the countdown running out"
send list
reply
combo="$(printf '%s\n' "${lines[@]}" | grep -m1 'CurComboText' | sed -n 's/.*\ttext=\([^\t]*\).*/\1/p')"
[ "$combo" = "1 COMBO" ] || fail "the result screen shows '$combo'"
shot result
not_blank "$work/result.png" || fail "the result screen is blank (see $work/result.png)"
if [ -n "${ONEMATCH_SHOTS:-}" ]; then
    cp "$work/paused.png" "$ONEMATCH_SHOTS/combo-paused.png"
    cp "$work/result.png" "$ONEMATCH_SHOTS/combo-result.png"
fi

quit_game
passed=1
echo "$name: passed"
