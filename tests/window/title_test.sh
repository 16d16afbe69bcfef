#!/usr/bin/env bash
# The title screen in a real window: it draws something, and a click after the loading bar
# has filled opens the menu. Talks to the game over its automation channel (two FIFOs).
# Usage: title_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

start_game --seed 1
shown=$SECONDS

sleep 1
shot title
not_blank "$work/title.png" || fail "the title screen is blank (see $work/title.png)"

# The logo and the loading bar are on the screen, and the logo's part of the picture is
# drawn (a picture, not the plain background).
send list
reply
for object in Canvas/Logo Canvas/LoadingBar; do
    entry="$(printf '%s\n' "${lines[@]}" | grep -m1 "^$object"$'\t' || true)"
    [ -n "$entry" ] || fail "$object is not on the title screen"
    rect="$(sed -n 's/.*\trect=\([0-9]*\),\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\3x\4+\1+\2/p' <<<"$entry")"
    [ -n "$rect" ] || fail "$object has no place on the screen: $entry"
    echo "title_test: $object at $rect"
    if [ "$object" = Canvas/Logo ]; then
        convert "$work/title.png" -crop "$rect" +repage "$work/logo.png" ||
            fail "cannot cut the logo out of the screenshot"
        not_blank "$work/logo.png" || fail "nothing is drawn where the logo is (see $work/logo.png)"
    fi
done

# The loading bar fills in 4 s of game time: let at least 4.5 s pass, in game time as well
# as on the clock, before the touch.
send seconds 3.5
reply
while [ $((SECONDS - shown)) -lt 5 ]; do
    sleep 0.25
done
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) click 1

# The scene changes at the end of a frame; give the click a few frames to arrive.
scene=""
for _ in $(seq 1 20); do
    send frames 5
    reply
    send scene
    reply
    scene="${lines[*]:-}"
    if [ "$scene" = "Menu" ]; then
        break
    fi
done
shot menu
[ "$scene" = "Menu" ] || fail "after the click the scene is '$scene', expected 'Menu'"
[ "${#lines[@]}" -eq 1 ] || fail "'scene' answered ${#lines[@]} lines, expected one"
not_blank "$work/menu.png" || fail "the menu is blank (see $work/menu.png)"

quit_game
passed=1
echo "title_test: passed"
