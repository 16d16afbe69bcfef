# shellcheck shell=bash
# Shared steps of the window tests: start the real binary with its automation channel on
# two FIFOs, talk to it, take screenshots, and clean up. A test sources it with its own
# arguments (the binary's path): source lib.sh "$@"

name="$(basename "$0" .sh)"
binary="$(realpath "${1:?usage: $name.sh path/to/onematch}")"
work="$(mktemp -d "${TMPDIR:-/tmp}/onematch-${name//_/-}.XXXXXX")"
data="$(mktemp -d)"
game_pid=""
passed=0
# The texts the tests look for are the English ones, whatever the machine's language.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES LC_NUMERIC

finish() {
    exec 3>&- 4<&- 2>/dev/null || true
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    rm -rf "$data"
    if [ "$passed" -eq 1 ]; then
        rm -rf "$work"
    else
        echo "$name: screenshots and the game's output are kept in $work" >&2
    fi
}
trap finish EXIT
# A game that died must show up as a failed write, not end the script silently.
trap '' PIPE

fail() {
    echo "$name: FAIL: $*" >&2
    if [ -s "$work/stderr.log" ]; then
        echo "$name: last lines of the game's stderr:" >&2
        tail -n 20 "$work/stderr.log" >&2
    fi
    exit 1
}

[ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set"
[ -x "$binary" ] || fail "no executable at $binary"

# send COMMAND: one command line to the game.
send() {
    echo "> $*" >>"$work/session.log"
    printf '%s\n' "$*" >&3 || fail "cannot send '$*': the game is gone"
}

# reply: reads the answer lines of the last command up to "ok" into the array `lines`;
# fails on "error: ..." or when nothing arrives in time.
reply() {
    lines=()
    local line
    while true; do
        if ! IFS= read -r -t 30 line <&4; then
            fail "no answer from the game within 30 s (answers so far: ${lines[*]:-none})"
        fi
        echo "< $line" >>"$work/session.log"
        case "$line" in
            ok) return 0 ;;
            error:*) fail "the game answered '$line'" ;;
            *) lines+=("$line") ;;
        esac
    done
}

# not_blank FILE: the picture has some contrast (a black or one-colour window has none).
not_blank() {
    local deviation
    deviation="$(convert "$1" -format '%[fx:standard_deviation]' info:)" ||
        fail "cannot measure $1"
    echo "$name: $(basename "$1") standard deviation $deviation"
    awk -v d="$deviation" 'BEGIN { exit !(d > 0.02) }'
}

# shot NAME: screenshot of the whole screen, then of the game window cut out of it.
shot() {
    import -window root "$work/$1-root.png" || fail "import -window root failed"
    # shellcheck disable=SC2034  # xdotool names all of them
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    convert "$work/$1-root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$1.png" ||
        fail "cannot cut the window out of $1-root.png"
}

# start_channel ARGS...: the binary with its automation channel on two FIFOs, the commands
# on descriptor 3 and the answers on 4. Commands sent at once wait in the FIFO for the
# game's first frame.
start_channel() {
    rm -f "$work/in" "$work/out"
    mkfifo "$work/in" "$work/out"
    # stdbuf keeps the answers line by line even if the game writes through stdio buffers.
    stdbuf -oL "$binary" --automation --data-dir "$data" "$@" \
        <"$work/in" >"$work/out" 2>"$work/stderr.log" &
    game_pid=$!
    exec 3>"$work/in"
    exec 4<"$work/out"
}

# find_window: waits for the game's window; sets $window.
find_window() {
    window="$(timeout 20 xdotool search --sync --name OneMatch | head -n 1)" ||
        fail "no window named OneMatch appeared within 20 s"
    [ -n "$window" ] || fail "no window named OneMatch appeared within 20 s"
    echo "$name: window $window"
}

# start_game ARGS...: the binary in a window with its automation channel; sets $window.
start_game() {
    start_channel "$@"
    find_window
}

# icons PREFIX: "NUMBER X Y" for every icon under PREFIX in the last listing, at its centre.
icons() {
    local line rect=$'\trect=(-?[0-9]+),(-?[0-9]+),([0-9]+),([0-9]+)' number='ImageNumber=([0-9]+)'
    for line in "${lines[@]}"; do
        case "$line" in
            "$1"/CardBack*/Icon*)
                [[ $line =~ $rect ]] || continue
                local x="${BASH_REMATCH[1]}" y="${BASH_REMATCH[2]}" w="${BASH_REMATCH[3]}"
                local h="${BASH_REMATCH[4]}"
                [[ $line =~ $number ]] || continue
                echo "${BASH_REMATCH[1]} $((x + w / 2)) $((y + h / 2))"
                ;;
        esac
    done
}

# shared_icon COUNT: "NUMBER X Y" of the icon of the player's card that the centre card shows
# too, from the last listing; fails unless both cards show COUNT icons and share one.
shared_icon() {
    local centre player number x y match=""
    centre="$(icons DummyContainer | cut -d' ' -f1 | sort)"
    player="$(icons PlayerContainer)"
    [ "$(wc -l <<<"$centre")" -eq "$1" ] ||
        fail "the centre card shows $(wc -l <<<"$centre") icons, expected $1"
    [ "$(wc -l <<<"$player")" -eq "$1" ] ||
        fail "the player's card shows $(wc -l <<<"$player") icons, expected $1"
    while read -r number x y; do
        if [[ $'\n'$centre$'\n' == *$'\n'$number$'\n'* ]]; then
            match="$number $x $y"
        fi
    done <<<"$player"
    [ -n "$match" ] || fail "no icon of the player's card is on the centre card"
    echo "$match"
}

# expect_exit WHAT: the game ends within 10 s with status 0, WHAT being what ended it.
expect_exit() {
    local _
    for _ in $(seq 1 40); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.25
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 10 s of $1"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status after $1"
}

# quit_game: asks the game to end and checks that it ends cleanly.
quit_game() {
    send quit
    reply
    exec 3>&-
    expect_exit "'quit'"
}

# tutorial_done: the data folder of a player who has done the tutorial (the menu opens plain).
tutorial_done() {
    sqlite3 "$data/onematch.db" \
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
         INSERT INTO prefs VALUES ('Tutorial', 2, 'TRUE');" ||
        fail "cannot prepare the data folder"
}

# expect_scene NAME WHAT: the active scene is NAME, or fail saying what led elsewhere.
expect_scene() {
    send scene
    reply
    [ "${lines[*]:-}" = "$1" ] || fail "$2 led to '${lines[*]:-}'"
}

# start_mode MODE-BUTTON SCENE: from the title through the menu into a game of that mode at
# EASY, by taps on the screen.
start_mode() {
    to_game "$1" EasyLevelBtn "$2"
}

# to_menu [click]: from the title screen, once its loading bar has filled, to the menu; with
# click the touch on the prompt is a real mouse click.
to_menu() {
    send seconds 4.5
    reply
    if [ "${1:-}" = click ]; then
        click Canvas/Touch
    else
        send tap Canvas/Touch
        reply
    fi
    send seconds 0.3
    reply
    expect_scene Menu "the touch after the loading bar"
}

# to_game MODE-BUTTON LEVEL-BUTTON SCENE: from the title screen, once its loading bar has
# filled, through the menu's mode and level panels into a game.
to_game() {
    to_menu
    from_menu "$@"
}

# from_menu MODE-BUTTON LEVEL-BUTTON SCENE: from the menu through its mode and level panels
# into a game.
from_menu() {
    send tap "Canvas/ModePanel/$1"
    reply
    send seconds 0.8
    reply
    send tap "Canvas/LevelPanel/$2"
    reply
    send seconds 0.7
    reply
    expect_scene "$3" "the level button"
}

# pile_icon PILE [COUNT]: sets `icon` to "NUMBER X Y" of the icon of that pile's top card
# (COUNT icons, five by default as at EASY) that the centre card shows too, from the last
# listing.
pile_icon() {
    local centre pile number x y count="${2:-5}"
    centre="$(icons DummyContainer | cut -d' ' -f1 | sort)"
    pile="$(icons "$1")"
    [ "$(wc -l <<<"$centre")" -eq "$count" ] ||
        fail "the centre card shows $(wc -l <<<"$centre") icons, expected $count"
    [ "$(wc -l <<<"$pile")" -eq "$count" ] ||
        fail "$1 shows $(wc -l <<<"$pile") icons, expected $count"
    icon=""
    while read -r number x y; do
        if grep -qx "$number" <<<"$centre"; then
            icon="$number $x $y"
        fi
    done <<<"$pile"
    [ -n "$icon" ] || fail "no icon of $1's card is on the centre card"
}

# stage_line: sets `stage` to the stage controller's line of a fresh listing.
stage_line() {
    send list
    reply
    stage="$(printf '%s\n' "${lines[@]}" | grep -m1 'playerCards=' || true)"
}

# field PATH KEY: the value of KEY=... on the line of the last listing for the object at
# PATH (a stage reports "playerCards=2 ... countTime=4.42", a label "text=4.4s").
field() {
    printf '%s\n' "${lines[@]}" | grep -m1 "^$1"$'\t' |
        sed -n "s/.*[[:space:]]$2=\([^[:space:]]*\).*/\1/p"
}

# rect_of PATH: sets rect_x, rect_y, rect_w and rect_h to the screen rectangle of the active
# object at PATH, from a fresh listing.
rect_of() {
    send list
    reply
    local line rect
    for line in "${lines[@]}"; do
        if [ "${line%%$'\t'*}" = "$1" ]; then
            rect="$(sed -n 's/.*\trect=\([0-9-]*,[0-9-]*,[0-9-]*,[0-9-]*\).*/\1/p' <<<"$line")"
            [ -n "$rect" ] || fail "$1 has no screen rectangle"
            IFS=, read -r rect_x rect_y rect_w rect_h <<<"$rect"
            return 0
        fi
    done
    fail "no active object at $1"
}

# click PATH: a real mouse click at the centre of the object at PATH, then a few frames.
click() {
    rect_of "$1"
    xdotool mousemove --window "$window" $((rect_x + rect_w / 2)) $((rect_y + rect_h / 2)) click 1
    send frames 6
    reply
}

# is_shown PATH: whether an active object is at PATH in a fresh listing.
is_shown() {
    send list
    reply
    local line
    for line in "${lines[@]}"; do
        [ "${line%%$'\t'*}" = "$1" ] && return 0
    done
    return 1
}
