#!/usr/bin/env bash
# What a wrong touch and a take show in a real window: a real click on an icon the centre card
# does not show dims the player's card and lights the ring of the lock, which is gone once
# the second has passed; the computer's take rings the icon it matched on both of its cards.
# Usage: feel_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

# wrong_icon: sets `icon` to "NUMBER X Y" of an icon of the player's card that the centre card
# does not show, from the last listing.
wrong_icon() {
    local centre number x y
    centre="$(icons DummyContainer | cut -d' ' -f1 | sort)"
    icon=""
    while read -r number x y; do
        grep -qx "$number" <<<"$centre" || icon="$number $x $y"
    done <<<"$(icons PlayerContainer)"
    [ -n "$icon" ] || fail "every icon of the player's card is on the centre card"
}

# mean_of FILE X Y: the mean brightness (0 to 1) of a 40 x 40 box around a point.
mean_of() {
    convert "$1" -crop "40x40+$(($2 - 20))+$(($3 - 20))" -colorspace Gray -format '%[fx:mean]' info:
}

tutorial_done
start_game --seed 4
start_mode ClassicModeBtn ClassicMode
send list
reply
wrong_icon
read -r number x y <<<"$icon"
# The game's own screenshots: they come with the next frame, well inside the lock's second.
send screenshot "$work/before.png"
reply
rect_of "PlayerContainer/CardBack(Clone)"
# A point of the card between its icons: the card's centre, beside the icon ring.
cx=$((rect_x + rect_w / 2))
cy=$((rect_y + rect_h / 2))
echo "$name: a wrong click on icon $number at $x,$y"
xdotool mousemove --window "$window" "$x" "$y" click 1
send frames 4
reply
send list
reply
lock="$(field LockMark1 lock)"
dots="$(printf '%s\n' "${lines[@]}" | grep -c '^LockMark1/Dot' || true)"
dimmed="$(printf '%s\n' "${lines[@]}" | grep -c '^LockMark1/Dim'$'\t' || true)"
send screenshot "$work/locked.png"
reply
awk -v l="$lock" 'BEGIN { exit !(l > 0.3 && l < 1) }' || fail "the lock shows '$lock' just after the click"
[ "$dimmed" -eq 1 ] || fail "the player's card is not dimmed while locked"
# The ring drains with the lock: about as many dots lit as the lock has left.
awk -v l="$lock" -v d="$dots" 'BEGIN { exit !(d >= int(l * 40) - 1 && d <= int(l * 40) + 2) }' ||
    fail "$dots dots of the ring are lit with $lock of the lock left"
send list
reply
[ "$(field LockMark1 lock)" != off ] || fail "the lock was over before its screenshot; the machine is too slow for this check"
before="$(mean_of "$work/before.png" "$cx" "$cy")"
after="$(mean_of "$work/locked.png" "$cx" "$cy")"
awk -v a="$before" -v b="$after" 'BEGIN { exit !(b < a - 0.1) }' ||
    fail "the card did not darken on the screen: $before before, $after locked"
send seconds 1.1
reply
send list
reply
[ "$(field LockMark1 lock)" = "off" ] || fail "the lock still shows after its second: $(field LockMark1 lock)"
is_shown LockMark1/Dim && fail "the card stays dimmed after the lock"

# The computer takes within six seconds of the start; both of its cards ring the same icon.
rings=""
for _ in $(seq 1 120); do
    send frames 3
    reply
    send list
    reply
    rings="$(printf '%s\n' "${lines[@]}" | grep -o 'takeMark=[0-9]*' || true)"
    [ -n "$rings" ] && break
done
[ -n "$rings" ] || fail "no ring marked the computer's take"
[ "$(wc -l <<<"$rings")" -eq 2 ] || fail "the take was ringed $(wc -l <<<"$rings") times"
[ "$(sort -u <<<"$rings" | wc -l)" -eq 1 ] || fail "the two rings mark different icons: $rings"
shot take
if [ -n "${ONEMATCH_SHOTS:-}" ]; then
    cp "$work/locked.png" "$work/take.png" "$ONEMATCH_SHOTS/"
fi

quit_game
passed=1
echo "$name: passed"
