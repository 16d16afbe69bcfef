#!/usr/bin/env bash
# The back key, the letterbox bars and resizing in a real window. In a 1280x720 window:
# clicks in both side bars, where the menu parks its panels, do nothing; Escape from the
# keyboard pauses a game and resumes it; the window resized to 540x960 shows the game
# fitted again at once; and Escape on the menu ends the game with status 0.
# Usage: navigation_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

tutorial_done

# listed OBJECT KEY: the value of KEY (rect, text, or a state such as viewport) of OBJECT in
# a fresh listing; empty when the object is not active.
listed() {
    send list
    reply
    field "$1" "$2" || true
}

# edge_mean FILE X: the mean brightness of a 16-pixel strip from column X, top to bottom.
edge_mean() {
    local height
    height="$(identify -format '%h' "$1")"
    convert "$1" -crop "16x$height+$2+0" +repage -format '%[fx:mean]' info:
}

# key NAME: a real key press on the game's window.
key() {
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool key --clearmodifiers "$1"
}

start_game --seed 3 --window 1280x720
to_menu

# The 9:16 view is 405 pixels wide in the middle of the 1280 pixels, with black bars.
canvas="$(listed Canvas rect)"
[ "$canvas" = "438,0,405,720" ] || fail "the canvas at 1280x720 is at $canvas"
viewport="$(listed "Main Camera" viewport)"
[ "$viewport" = "0.3418,0.0000,0.3164,1.0000" ] || fail "the view at 1280x720 is $viewport"
send screenshot "$work/menu.png"
reply
for x in 0 1264; do
    awk -v m="$(edge_mean "$work/menu.png" "$x")" 'BEGIN { exit !(m < 0.01) }' ||
        fail "the bar at x $x of the 1280x720 window is not black (see $work/menu.png)"
done
level="$(listed Canvas/LevelPanel rect)"

# The right bar holds the parked level panel (the EASY button at 1050,273), the left bar
# the mode panel once it has slid out.
xdotool mousemove --window "$window" 1050 273 click 1
send seconds 0.8
reply
expect_scene Menu "a click in the right bar"
[ "$(listed Canvas/LevelPanel rect)" = "$level" ] || fail "a click in the right bar moved the level panel"

send tap Canvas/ModePanel/ComboModeBtn
reply
send seconds 0.8
reply
classic="$(listed Canvas/ModePanel/ClassicModeBtn rect)"
IFS=, read -r x y w h <<<"$classic"
[ $((x + w)) -lt 438 ] || fail "the parked Classic button is not in the left bar: $classic"
xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
send seconds 0.8
reply
[ "$(listed Canvas/ModePanel/ClassicModeBtn rect)" = "$classic" ] ||
    fail "a click in the left bar slid the panels"

# A game: Escape pauses and resumes it.
send tap Canvas/BackHolder/BackBtn
reply
send seconds 0.8
reply
send tap Canvas/ModePanel/ClassicModeBtn
reply
send seconds 0.8
reply
send tap Canvas/LevelPanel/EasyLevelBtn
reply
send seconds 0.7
reply
expect_scene ClassicMode "the level button"
[ -z "$(listed Canvas/PausePanel rect)" ] || fail "the pause panel shows before any key"
key Escape
send frames 5
reply
[ -n "$(listed Canvas/PausePanel rect)" ] || fail "Escape did not open the pause panel"
send screenshot "$work/paused.png"
reply
key Escape
send frames 5
reply
[ -z "$(listed Canvas/PausePanel rect)" ] || fail "Escape on the pause panel did not resume"

# Resized to 540x960 the view fills the window at once: no bars left.
xdotool windowsize "$window" 540 960
for _ in $(seq 1 40); do
    send frames 2
    reply
    send screenshot "$work/resized.png"
    reply
    [ "$(identify -format '%wx%h' "$work/resized.png")" = "540x960" ] && break
    sleep 0.1
done
size="$(identify -format '%wx%h' "$work/resized.png")"
[ "$size" = "540x960" ] || fail "the window did not take the size 540x960 (it is $size)"
viewport="$(listed "Main Camera" viewport)"
[ "$viewport" = "0.0000,0.0000,1.0000,1.0000" ] ||
    fail "after the resize to 540x960 the view is $viewport"
not_blank "$work/resized.png" || fail "the resized window is blank (see $work/resized.png)"
for x in 0 524; do
    awk -v m="$(edge_mean "$work/resized.png" "$x")" 'BEGIN { exit !(m > 0.1) }' ||
        fail "the resized window still has a bar at x $x (see $work/resized.png)"
done
# The game goes on in the new shape: the pause button is where the listing says.
pause="$(listed Canvas/PauseBtn rect)"
IFS=, read -r x y w h <<<"$pause"
xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
send frames 5
reply
[ -n "$(listed Canvas/PausePanel rect)" ] || fail "the pause button at $pause did not pause after the resize"
if [ -n "${ONEMATCH_SHOTS:-}" ]; then
    cp "$work/menu.png" "$work/paused.png" "$work/resized.png" "$ONEMATCH_SHOTS/"
fi

# From the pause panel to the menu, where Escape ends the game.
send tap Canvas/PausePanel/PauseButtons/MenuBtn
reply
send seconds 0.3
reply
expect_scene Menu "the pause panel's menu button"
key Escape
exec 3>&-
expect_exit "Escape on the menu"

# Without the automation channel too: Escape on the title ends the game with status 0.
"$binary" --data-dir "$data" --seed 3 >"$work/plain.log" 2>&1 &
game_pid=$!
window="$(timeout 20 xdotool search --sync --name OneMatch | head -n 1)" ||
    fail "no window appeared for the run without automation"
sleep 0.5
key Escape
expect_exit "Escape on the title of a run without automation"

passed=1
echo "$name: passed"
