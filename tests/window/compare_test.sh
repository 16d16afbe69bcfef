#!/usr/bin/env bash
# The real window and the headless software render draw the same picture. One scripted
# session runs twice with the same seed, once in a window and once headless: the title, the
# first-run menu under its overlay, the tutorial's closing cover as it fades in, the
# leaderboards over the menu, the pause panel over a Classic table and the result screen of
# that game. Each scene is saved by the automation `screenshot` command, which in the window
# reads back what the window's own renderer drew (checked once against what the X server
# shows of the window), and the two pictures are compared:
#   - as a whole, by the RMSE of the pictures shrunk to an eighth, which averages away the
#     differences of edge smoothing, filtering and half-pixel placement;
#   - by the mean brightness of regions that lie under a translucent overlay, which tells a
#     table seen through a shade from a flat opaque cover.
# Usage: compare_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

seed=11
# Largest RMSE (0..1) of the shrunk pictures, and largest difference of a region's mean
# brightness. Both backends agree to about 0.013 and 0.006; an overlay drawn opaque in one
# of them differs by 0.05 and 0.1 or more.
max_rmse=0.04
max_mean_gap=0.04

# batch COMMAND...: sends the commands in one write and reads all their answers; `lines`
# holds the last one's. Headless, the game may run frames while no command waits, so every
# step whose picture depends on game time goes in one batch with the commands before it.
batch() {
    local command
    for command in "$@"; do
        echo "> $command" >>"$work/session.log"
    done
    printf '%s\n' "$@" >&3 || fail "cannot send '$1': the game is gone"
    for command in "$@"; do
        reply
    done
}

# stage_field NAME: the value of NAME=... of the stage in the last listing.
stage_field() {
    printf '%s\n' "${lines[@]}" | sed -n "s/.*[[:space:]]$1=\([0-9]*\).*/\1/p" | head -n 1
}

# session KIND: the scripted session, its screenshots saved as KIND-SCENE.png.
session() {
    local shots="$work/$1" take match number x y
    # From the first frame: the title at 3 s, the touch after the loading bar, the menu of a
    # new player 2.5 s later (the guide text has slid in over the overlay), then the tutorial.
    batch "seconds 3" "screenshot $shots-title.png" \
        "seconds 1.2" "tap Canvas/Touch" "seconds 2.5" "screenshot $shots-menu.png" \
        "tap Canvas/TutorialBtn" "seconds 1.5" "list"
    # Five takes end the tutorial; its cover then fades in for 2 s and the menu follows.
    # After the cover, the menu's explanation waits 3 s for a touch; then the leaderboards
    # open over the menu and close again, and a Classic EASY game is paused 1 s after its
    # start.
    # Every take shows its combo label, which fades out in 1.2 s and back in 1.3 s; the take
    # before the last waits for both, so that the cover's picture does not depend on how long
    # the last take took to choose its icon.
    local settle
    for take in 1 2 3 4 5; do
        match="$(shared_icon 5)"
        read -r number x y <<<"$match"
        if [ "$take" -lt 5 ]; then
            settle=0.8
            [ "$take" -lt 4 ] || settle=2.6
            batch "tapxy $x $y" "seconds $settle" "list"
            [ "$(stage_field playerCards)" = $((take + 1)) ] ||
                fail "$1: tutorial take $take (icon $number at $x,$y) took no card"
        else
            batch "tapxy $x $y" "seconds 1" "screenshot $shots-cover.png" \
                "seconds 4.3" "tapxy 270 100" "seconds 0.5" \
                "tap Canvas/RankBtn" "seconds 0.5" "screenshot $shots-ranks.png" \
                "tap LeaderboardOverlay/Board/LeaderboardCloseBtn" "seconds 0.3" \
                "tap Canvas/ModePanel/ClassicModeBtn" "seconds 0.8" \
                "tap Canvas/LevelPanel/EasyLevelBtn" "seconds 1" \
                "tap Canvas/PauseBtn" "frames 3" "screenshot $shots-pause.png" "list"
        fi
    done
    # The pause panel stands still: what the X server shows of the window now is the frame
    # the window's screenshot read back.
    if [ "$1" = window ]; then
        find_window
        shot window-pause-screen
    fi
    # The game is played out from the pause panel: each take resumes, touches the shared
    # icon and pauses again, so that game time only runs inside a batch. A take every half
    # second leaves the computer, which waits at least 4 s, without a card.
    for take in $(seq 1 30); do
        if [ -z "$(icons DummyContainer)" ]; then
            batch "tap Canvas/PausePanel/PauseButtons/ResumeBtn" "seconds 1.2" "scene"
            [ "${lines[*]:-}" = "Result" ] || fail "$1: after the last take the scene is '${lines[*]:-}'"
            batch "frames 3" "screenshot $shots-result.png"
            return 0
        fi
        match="$(shared_icon 5)"
        read -r number x y <<<"$match"
        batch "tap Canvas/PausePanel/PauseButtons/ResumeBtn" "tapxy $x $y" "seconds 0.5" \
            "tap Canvas/PauseBtn" "frames 2" "list"
    done
    fail "$1: the game did not end within 30 takes"
}

# run KIND ARGS...: a fresh data folder, the game started with ARGS, the session, quit.
run() {
    local kind="$1"
    shift
    rm -rf "$data"
    mkdir -p "$data"
    echo "== $kind" >>"$work/session.log"
    start_channel --seed "$seed" "$@"
    session "$kind"
    quit_game
    mv "$work/stderr.log" "$work/$kind-stderr.log"
}

# rmse A B [SCALE]: the normalised root mean square difference of two pictures of one size,
# both shrunk to SCALE (a percentage) first.
rmse() {
    local out a="$1" b="$2"
    if [ -n "${3:-}" ]; then
        a="$work/shrunk-a.png"
        b="$work/shrunk-b.png"
        convert "$1" -scale "$3%" "$a" || fail "cannot shrink $1"
        convert "$2" -scale "$3%" "$b" || fail "cannot shrink $2"
    fi
    # compare exits 1 when the pictures differ at all; only 2 is an error.
    out="$(compare -metric RMSE "$a" "$b" null: 2>&1)" || [ $? -eq 1 ] ||
        fail "cannot compare $1 and $2: $out"
    local value
    value="$(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$out")"
    [ -n "$value" ] || fail "no RMSE in the answer of compare: $out"
    echo "$value"
}

# mean FILE GEOMETRY: the mean brightness (0..1) of a region.
mean() {
    convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info: ||
        fail "cannot measure $2 of $1"
}

# check SCENE [GEOMETRY...]: compares the window's and the headless picture of a scene, as a
# whole and by the regions given (WxH+X+Y in pixels of the 540x960 frame).
check() {
    local scene="$1" win="$work/window-$1.png" head="$work/headless-$1.png"
    shift
    local size
    size="$(identify -format '%wx%h' "$win")/$(identify -format '%wx%h' "$head")"
    [ "$size" = "540x960/540x960" ] || fail "$scene: the pictures are $size, expected 540x960 both"
    not_blank "$win" || failures+=("$scene: the window's picture is blank")
    local whole shrunk
    whole="$(rmse "$win" "$head")"
    shrunk="$(rmse "$win" "$head" 12.5)"
    echo "$name: $scene: RMSE $whole, shrunk to an eighth $shrunk (at most $max_rmse)"
    awk -v d="$shrunk" -v m="$max_rmse" 'BEGIN { exit !(d <= m) }' ||
        failures+=("$scene: the pictures differ by RMSE $shrunk shrunk to an eighth")
    local region w h
    for region in "$@"; do
        w="$(mean "$win" "$region")"
        h="$(mean "$head" "$region")"
        echo "$name: $scene: region $region mean brightness window $w, headless $h"
        awk -v a="$w" -v b="$h" -v m="$max_mean_gap" 'BEGIN { d = a - b; exit !(d <= m && -d <= m) }' ||
            failures+=("$scene: region $region is $w bright in the window and $h headless")
    done
}

# The window must be drawn by a real GPU renderer; a software one would compare equal with
# the headless render by construction.
started=$SECONDS
run window
echo "$name: the window's session took $((SECONDS - started)) s"
renderer="$(sed -n 's/.*Window renderer: \(.*\)/\1/p' "$work/window-stderr.log" | head -n 1)"
echo "$name: the window's renderer is '${renderer:-unknown}'"
if [ -z "$renderer" ] || [ "$renderer" = software ]; then
    fail "the window is not drawn by a GPU renderer ('${renderer:-unknown}')"
fi
started=$SECONDS
run headless --headless
echo "$name: the headless session took $((SECONDS - started)) s"

failures=()
# The title: the logo's hue and the floating cards move with game time.
check title
# The first-run menu: the mode buttons and the sub buttons lie under the overlay.
check menu 390x380+75+310 540x110+0+825
# The tutorial's cover, half faded in: the centre card and the player's pile under it.
check cover 540x300+0+380 540x260+0+660
# The leaderboards' backdrop: the menu's logo above the board and the sub buttons below it.
check ranks 540x75+0+5 540x115+0+842
# The pause panel: the computer's pile above its box and the player's pile below it.
check pause 540x240+0+10 540x250+0+705
check result
screen="$(rmse "$work/window-pause.png" "$work/window-pause-screen.png")"
echo "$name: the window's pause screenshot and the X server's picture of it: RMSE $screen"
awk -v d="$screen" 'BEGIN { exit !(d <= 0.01) }' ||
    failures+=("the window's screenshot is not what the X server shows (RMSE $screen)")
if [ -n "${ONEMATCH_SHOTS:-}" ]; then
    cp "$work"/window-*.png "$work"/headless-*.png "$ONEMATCH_SHOTS/"
fi
if [ "${#failures[@]}" -gt 0 ]; then
    for failure in "${failures[@]}"; do
        echo "$name: FAIL: $failure" >&2
    done
    fail "the window and the headless render differ (see $work)"
fi

passed=1
echo "$name: passed"
