#!/usr/bin/env bash
# The theme shop in a real window: from the menu, open the shop and apply the Food theme by
# real clicks, quit, start the game again on the same data folder, and check that the next
# Classic game deals its cards from the Food atlas; a screenshot shows them.
# Usage: shop_test.sh path/to/onematch   (DISPLAY must name a running X server)
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$@"

tutorial_done


# faces: the face every theme entry shows, in list order, as "Name:Face" words.
faces() {
    send list
    reply
    local line path
    for line in "${lines[@]}"; do
        path="${line%%$'\t'*}"
        case "$path" in
            Canvas/MyList/*Entry/Apply | Canvas/MyList/*Entry/Applied)
                path="${path#Canvas/MyList/}"
                echo -n "${path%%Entry/*}:${path##*/} "
                ;;
        esac
    done
}

start_game --seed 3
to_menu click
click Canvas/ShopBtn
send scene
reply
[ "${lines[*]:-}" = "Shop" ] || fail "the Themes button led to '${lines[*]:-}'"
first="$(faces)"
[ "$first" = "Default:Applied Food:Apply Cute:Apply SeaAnimal:Apply Animal1:Apply Animal2:Apply Animal3:Apply Animal4:Apply Monster:Apply " ] ||
    fail "the first visit shows $first"

click Canvas/MyList/FoodEntry
is_shown Canvas/DetailViewPopup || fail "the Food entry opened no popup"
shot detail
click Canvas/DetailViewPopup/Box/ApplyBtn
is_shown Canvas/DetailViewPopup && fail "Apply left the popup open"
after="$(faces)"
[ "$after" = "Default:Apply Food:Applied Cute:Apply SeaAnimal:Apply Animal1:Apply Animal2:Apply Animal3:Apply Animal4:Apply Monster:Apply " ] ||
    fail "after applying Food the list shows $after"
shot shop
quit_game

# The next launch: the theme is kept, and the cards are drawn with it.
start_game --seed 3
start_mode ClassicModeBtn ClassicMode
send list
reply
icons=0
for line in "${lines[@]}"; do
    case "$line" in
        *Container/CardBack*/Icon*ImageNumber=*)
            number="$(sed -n 's/.*ImageNumber=\([0-9]*\).*/\1/p' <<<"$line")"
            [ "$number" -gt 0 ] || continue
            icons=$((icons + 1))
            grep -q "sprite=icons/theme1.png@" <<<"$line" ||
                fail "icon $number is not drawn from the Food atlas: $line"
            ;;
    esac
done
[ "$icons" -ge 15 ] || fail "only $icons numbered icons on the cards"
echo "$name: $icons icons on the cards, all from the Food atlas"
send screenshot "$work/cards.png"
reply
not_blank "$work/cards.png" || fail "the game screen is blank (see $work/cards.png)"
if [ -n "${ONEMATCH_SHOTS:-}" ]; then
    cp "$work/cards.png" "$ONEMATCH_SHOTS/shop-cards.png"
    cp "$work/detail.png" "$ONEMATCH_SHOTS/shop-detail.png"
fi

quit_game
passed=1
echo "$name: passed"
