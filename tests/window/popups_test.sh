#!/usr/bin/env bash
# The menu's records and settings popups in a real window, opened and closed by real clicks:
# the records popup shows what an earlier run stored on both of its tabs, and the music
# switch of the settings popup silences the in-game music source at once.
# Usage: popups_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

# A player with a few records: 95.5 s best time at EASY, 25 hours of Combo at HARD.
tutorial_done
sqlite3 "$data/onematch.db" \
    "INSERT INTO prefs VALUES ('Classic_Easy_Win', 0, 7);
     INSERT INTO prefs VALUES ('Classic_Easy_BestTime', 1, 95.5);
     INSERT INTO prefs VALUES ('Combo_Hard_TotalPlayTime', 1, 90000.0);" ||
    fail "cannot prepare the data folder"

# values CARD: the value labels of a card of the records popup, top to bottom.
values() {
    send list
    reply
    local line
    for line in "${lines[@]}"; do
        case "$line" in
            "$1"/Value$'\t'*) sed -n 's/.*\ttext=\([^\t]*\).*/\1/p' <<<"$line" ;;
        esac
    done | paste -sd '|'
}

start_game --seed 2
to_menu click

# rgb FILE: the colour of a point near the window's top-left corner, as "R G B".
rgb() {
    convert "$1" -format '%[fx:int(255*p{10,10}.r)] %[fx:int(255*p{10,10}.g)] %[fx:int(255*p{10,10}.b)]' info:
}

popup=Canvas/RecordPopup
is_shown "$popup" && fail "the records popup is open before any click"
shot menu
click Canvas/RecordBtn
is_shown "$popup" || fail "the Records button opened no popup"
# The popup's shade lets the menu show through: 170 of 255 of the shade colour over it.
shot records
read -r r0 g0 b0 <<<"$(rgb "$work/menu.png")"
read -r r1 g1 b1 <<<"$(rgb "$work/records.png")"
awk -v a="$r0 $g0 $b0" -v b="$r1 $g1 $b1" 'BEGIN {
    split(a, x, " "); split(b, y, " "); split("16 8 40", s, " ")
    for (i = 1; i <= 3; i++) {
        want = (x[i] * 85 + s[i] * 170) / 255
        if (y[i] < want - 6 || y[i] > want + 6) exit 1
    }
}' || fail "the shade over the menu is not translucent: $r0,$g0,$b0 became $r1,$g1,$b1"
easy="$(values "$popup/Box/ClassicPage/EASYCard")"
[ "$easy" = "7|0|0h 0m 0s|0h 1m 35s" ] || fail "the Classic EASY card shows '$easy'"
click "$popup/Box/RecordTabs/ComboTab"
hard="$(values "$popup/Box/ComboPage/HARDCard")"
[ "$hard" = "0|25h 0m 0s|0h 0m 0s" ] || fail "the Combo HARD card shows '$hard'"
click "$popup/Box/CloseBtn"
is_shown "$popup" && fail "the close button left the records popup open"

# music_volume: the volume of the in-game music source.
music_volume() {
    send list
    reply
    printf '%s\n' "${lines[@]}" | grep -o 'clip=sounds/inGameBackground.wav[^\t]*' |
        sed -n 's/.*volume=\([0-9.]*\).*/\1/p' | head -n 1
}

popup=Canvas/SettingPopup
click Canvas/SettingBtn
is_shown "$popup" || fail "the Settings button opened no popup"
is_shown "$popup/Box/MusicBtn/MusicOn" || fail "the music switch does not start on"
is_shown "$popup/Box/SoundBtn/SoundOn" || fail "the sound switch does not start on"
[ "$(music_volume)" = "1.00" ] || fail "the music starts at volume '$(music_volume)'"
click "$popup/Box/MusicBtn"
is_shown "$popup/Box/MusicBtn/MusicOff" || fail "the music switch did not turn off"
[ "$(music_volume)" = "0.00" ] || fail "music off left the music at volume '$(music_volume)'"
shot settings
click "$popup/Box/CloseBtn"
is_shown "$popup" && fail "the close button left the settings popup open"
[ "$(sqlite3 "$data/onematch.db" "SELECT value FROM prefs WHERE key = 'MUSIC'")" = "OFF" ] ||
    fail "the music switch was not stored"
if [ -n "${ONEMATCH_SHOTS:-}" ]; then
    cp "$work/records.png" "$ONEMATCH_SHOTS/records.png"
    cp "$work/settings.png" "$ONEMATCH_SHOTS/settings.png"
fi

quit_game
passed=1
echo "$name: passed"
