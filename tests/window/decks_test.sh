#!/usr/bin/env bash
# The player's decks in a real window: a deck made in the shop's My decks by real clicks and
# real typing, 21 pictures dropped on it, and Print, which writes its PDF into the data folder
# (read back with pdfinfo); screenshots of the deck and of the print popup are taken.
# Usage: decks_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

tutorial_done

# label PATH: the text of the label at PATH in the last listing.
label() {
    printf '%s\n' "${lines[@]}" | grep -m1 "^$1"$'\t' | sed -n 's/.*\ttext=\([^\t]*\).*/\1/p'
}

# Pictures of two plain halves: no two share more than one colour.
pictures="$work/pictures"
mkdir -p "$pictures"
colours=(red green blue yellow magenta cyan black orange navy)
n=0
for ((a = 0; a < 9 && n < 21; a++)); do
    for ((b = a + 1; b < 9 && n < 21; b++)); do
        convert -size 120x90 "xc:${colours[a]}" -fill "${colours[b]}" -draw "rectangle 60,0 119,89" \
            "$pictures/p$(printf %02d "$n").png" || fail "cannot make the test pictures"
        n=$((n + 1))
    done
done

start_game --seed 5
to_menu click
click Canvas/ShopBtn
click Canvas/ShopTabs/MydecksTab
click Canvas/MyDecksPage/NewDeck/NewDeckName
xdotool type --window "$window" --delay 40 "Colours"
xdotool key --window "$window" Return
send frames 6
reply
is_shown Canvas/DeckPopup || fail "Enter in the name field made no deck"
for picture in "$pictures"/*.png; do
    send "drop $picture"
    reply
done
send frames 4
reply
send list
reply
[ "$(label Canvas/DeckPopup/Box/Title)" = "Colours" ] || fail "the deck is called '$(label Canvas/DeckPopup/Box/Title)'"
counts="$(label Canvas/DeckPopup/Box/Counts)"
[ "$counts" = "21 symbols: plays EASY; 10 more for NORMAL" ] || fail "the deck says '$counts'"
[ -z "$(label Canvas/DeckPopup/Box/LookAlikes)" ] || fail "pictures told apart are named alike"
shot deck

click Canvas/DeckPopup/Box/DeckPrintBtn
is_shown Canvas/PrintPopup || fail "Print opened no print popup"
click Canvas/PrintPopup/Box/PrintNowBtn
send seconds 1
reply
pdf="$data/prints/Colours-EASY-a4.pdf"
[ -s "$pdf" ] || fail "Print wrote no $pdf"
pdfinfo "$pdf" | grep -q '^Pages: *5$' || fail "the printed deck is not 4 pages of cards and the rules"
send list
reply
status="$(label Canvas/PrintPopup/Box/Status)"
[ "$status" = "Saved to $pdf" ] || fail "the print popup says '$status'"
shot printed
quit_game
passed=1
echo "$name: ok"
