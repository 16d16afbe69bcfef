#!/usr/bin/env bash
# The settings popup's two pages in a real window, by real clicks: the effects volume set by
# a click on its bar, the game speed, reduced motion, left-handed and large icons chosen on the
# second page; every choice in the store, shown again after a restart, and left-handed in
# effect in the next game (the counters and the pause button on the other side).
# Usage: settings_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

popup=Canvas/SettingPopup
first=$popup/Box
second=$popup/Box/MorePage

# stored KEY: the stored value of KEY.
stored() {
    sqlite3 "$data/onematch.db" "SELECT value FROM prefs WHERE key = '$1'"
}

# volume_of CLIP: the volume of that clip's sound source, from a fresh listing.
volume_of() {
    send list
    reply
    printf '%s\n' "${lines[@]}" | grep -o "clip=sounds/$1.wav[^\t]*" |
        sed -n 's/.*volume=\([0-9.]*\).*/\1/p' | head -n 1
}

tutorial_done
start_game --seed 3
to_menu click
click Canvas/SettingBtn
is_shown "$first/SoundBtn/SoundOn" || fail "the first page does not show the sound switch"
is_shown "$second" && fail "the second page is open before any click"

# Three tenths along the effects bar.
rect_of "$first/SoundVolume/SoundVolumeBar/Level"
xdotool mousemove --window "$window" $((rect_x + rect_w * 3 / 10)) $((rect_y + rect_h / 2)) click 1
send frames 6
reply
send list
reply
[ "$(field "$first/SoundVolume/SoundVolumeValue" text)" = "30" ] ||
    fail "the effects bar shows '$(field "$first/SoundVolume/SoundVolumeValue" text)' after a click at 30 %"
[ "$(volume_of clickPenalty)" = "0.30" ] || fail "the effects play at $(volume_of clickPenalty)"
awk -v v="$(stored SoundVolume)" 'BEGIN { exit !(v > 0.299 && v < 0.301) }' ||
    fail "the effects volume was stored as '$(stored SoundVolume)'"
shot settings-sound

click "$first/MoreBtn"
is_shown "$second/Speed0Btn/Chosen" || fail "the second page does not start at x1"
for button in Speed2Btn ReducedMotionBtn LeftHandedBtn LargeIconsBtn; do
    click "$second/$button"
done
is_shown "$second/Speed2Btn/Chosen" || fail "x2 is not shown as chosen"
for face in ReducedMotion LeftHanded LargeIcons; do
    is_shown "$second/${face}Btn/${face}On" || fail "$face did not turn on"
done
shot settings-more
[ "$(stored GameSpeed)" = "2" ] || fail "the speed was stored as '$(stored GameSpeed)'"
for key in ReducedMotion LeftHanded LargeIcons; do
    [ "$(stored "$key")" = "ON" ] || fail "$key was stored as '$(stored "$key")'"
done
click "$second/CloseBtn"
is_shown "$popup" && fail "the second page's close button left the popup open"
quit_game

# The next run shows every choice again and plays left-handed.
start_game --seed 3
to_menu click
click Canvas/SettingBtn
send list
reply
[ "$(field "$first/SoundVolume/SoundVolumeValue" text)" = "30" ] ||
    fail "after a restart the effects bar shows '$(field "$first/SoundVolume/SoundVolumeValue" text)'"
click "$first/MoreBtn"
is_shown "$second/Speed2Btn/Chosen" || fail "after a restart x2 is not chosen"
for face in ReducedMotion LeftHanded LargeIcons; do
    is_shown "$second/${face}Btn/${face}On" || fail "after a restart $face is off"
done
click "$second/CloseBtn"
send tap Canvas/ModePanel/ClassicModeBtn
reply
send seconds 0.8
reply
send tap Canvas/LevelPanel/EasyLevelBtn
reply
send seconds 0.7
reply
expect_scene ClassicMode "the level button"
# shellcheck disable=SC2034  # xdotool names all of them
eval "$(xdotool getwindowgeometry --shell "$window")"
rect_of Canvas/PauseBtn
[ $((rect_x + rect_w / 2)) -lt $((WIDTH / 2)) ] || fail "left-handed left the pause button on the right"
rect_of Canvas/PlayerCardCntBox
[ $((rect_x + rect_w / 2)) -gt $((WIDTH / 2)) ] || fail "left-handed left the player's counter on the left"
shot left-handed
not_blank "$work/left-handed.png" || fail "the game screen is blank (see $work/left-handed.png)"
if [ -n "${ONEMATCH_SHOTS:-}" ]; then
    cp "$work/settings-sound.png" "$work/settings-more.png" "$work/left-handed.png" "$ONEMATCH_SHOTS/"
fi

quit_game
passed=1
echo "$name: passed"
