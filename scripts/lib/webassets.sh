# shellcheck shell=bash
# Makes the page's copy of the baked assets, smaller to download than the desktop's and the same
# pictures, sounds and letters: the icon atlases (for the screen and for print) as 8-bit
# palette PNGs with alpha (pngquant,
# about a third of the size; SDL_image turns them back into RGBA on load), the clips as Ogg
# Vorbis (the mixer finds sounds/NAME.ogg when sounds/NAME.wav is not there), and the fonts cut
# down to the characters the game writes. Sourced by scripts/web.

# What the fonts keep: ASCII, Latin-1, general punctuation and the arrows.
ONEMATCH_WEB_FONT_RANGES="U+0020-007E,U+00A0-00FF,U+2000-206F,U+2190-21FF,U+FFFD"

# onematch_web_newer OUT IN : true when OUT is missing or older than IN.
onematch_web_newer() {
    [ ! -f "$1" ] || [ "$2" -nt "$1" ]
}

# The cells of icons/theme0.png the title draws (its six drifting icons), each named by its
# top left corner: the page's first frame reads these instead of the whole atlas. The page test
# fails when the title draws a cell not here (the game then decodes the whole atlas first).
ONEMATCH_WEB_TITLE_CELLS="256-768 768-0 512-512 1792-256 1792-0 0-1792"
ONEMATCH_WEB_CELL=256

# onematch_web_cells ATLAS WANT CELL... : cuts the atlas's cells named X-Y (the atlas's cell
# at X, Y) out as ATLAS-cells/X-Y.png (see TextureCache::CellName), each with the pixel
# around it that smooth scaling reads (the cut keeps the palette, so the pixels are the
# atlas's own), and the atlas's width and height as ATLAS-cells/size.txt: the page's first
# package holds these, and the atlas comes later. Adds the files to the list WANT.
onematch_web_cells() {
    local atlas="$1" want="$2" dir="${1%.png}-cells"
    shift 2
    local base="${dir#"$(dirname "$(dirname "$atlas")")"/}"
    # Made beside, then moved: a folder there is whole, and newer than the atlas it was cut from.
    local name fresh=1
    [ -f "$dir/size.txt" ] || fresh=0
    for name in "$@"; do
        [ -f "$dir/$name.png" ] || fresh=0
    done
    if [ "$fresh" = 0 ] || [ "$atlas" -nt "$dir" ]; then
        rm -rf "$dir" "$dir.partial" && mkdir -p "$dir.partial"
        /usr/bin/python3 - "$atlas" "$dir.partial" "$ONEMATCH_WEB_CELL" "$@" <<'PY' || {
import sys
from PIL import Image
atlas, out, cell = sys.argv[1], sys.argv[2], int(sys.argv[3])
image = Image.open(atlas)
image.load()
w, h = image.size
keep = {"transparency": image.info["transparency"]} if "transparency" in image.info else {}
for name in sys.argv[4:]:
    x, y = (int(v) for v in name.split("-"))
    if x % cell or y % cell or not (0 <= x < w and 0 <= y < h):
        sys.exit(f"no cell at {x}, {y} in {w} x {h} px")
    cut = image.crop((max(0, x - 1), max(0, y - 1), min(w, x + cell + 1), min(h, y + cell + 1)))
    cut.save(f"{out}/{name}.png", optimize=True, **keep)
with open(f"{out}/size.txt", "w") as f:
    f.write(f"{w} {h}\n")
PY
            echo "web: cutting $atlas into its cells failed" >&2
            return 1
        }
        mv "$dir.partial" "$dir"
    fi
    for name in "$@"; do
        echo "$base/$name.png" >>"$want"
    done
    echo "$base/size.txt" >>"$want"
}

# onematch_web_assets SRC DEST DIGEST : fills DEST from a native build's assets folder SRC; only
# what changed since the last run is made again, and files no longer in SRC are dropped. DEST
# gets its own digests.txt, written by the native build's tool DIGEST (tools/asset_digest).
onematch_web_assets() {
    local src="$1" dest="$2" digest="$3" jobs="${ONEMATCH_JOBS:-8}"
    mkdir -p "$dest"
    local want="$dest/.want"
    : >"$want"
    local file rel out
    while IFS= read -r file; do
        rel="${file#"$src"/}"
        case "$rel" in
            # The half-size atlases serve screens up to 1100 px tall; a phone's canvas is
            # taller, and a smaller one halves the full atlas itself: not worth the download.
            icons/*@half.png) continue ;;
            # The desktop's digests are not the page's files'; the page's list is made last.
            digests.txt) continue ;;
            icons/*.png | print/*.png) out="$rel" ;;
            sounds/*.wav) out="${rel%.wav}.ogg" ;;
            *) out="$rel" ;;
        esac
        echo "$out" >>"$want"
        onematch_web_newer "$dest/$out" "$file" || continue
        mkdir -p "$(dirname "$dest/$out")"
        case "$rel" in
            icons/*.png | print/*.png)
                # Written beside, then moved: a cut-short run never leaves a half atlas.
                echo "$file" "$dest/$out" >>"$dest/.quant"
                ;;
            sounds/*.wav)
                oggenc --quiet -q 5 -o "$dest/$out.partial" "$file" &&
                    mv "$dest/$out.partial" "$dest/$out" || return 1
                ;;
            fonts/*.ttf)
                /usr/bin/python3 -m fontTools.subset "$file" --unicodes="$ONEMATCH_WEB_FONT_RANGES" \
                    --layout-features='*' --drop-tables+=FFTM --output-file="$dest/$out.partial" &&
                    mv "$dest/$out.partial" "$dest/$out" || return 1
                ;;
            *) cp "$file" "$dest/$out" || return 1 ;;
        esac
    done < <(find "$src" -type f | sort)
    if [ -s "$dest/.quant" ]; then
        # pngquant's exit 98/99 (no smaller or not good enough) never happen without
        # --quality/--skip-if-larger; any failure stops the build.
        # shellcheck disable=SC2016  # $0 and $1 belong to the inner shell
        xargs -P "$jobs" -n 2 sh -c 'pngquant --speed 1 --strip --force --output "$1.partial" -- "$0" &&
            mv "$1.partial" "$1"' <"$dest/.quant" || {
            rm -f "$dest/.quant"
            echo "web: quantising the icon atlases failed" >&2
            return 1
        }
    fi
    rm -f "$dest/.quant"
    # shellcheck disable=SC2086  # one cell a word
    onematch_web_cells "$dest/icons/theme0.png" "$want" $ONEMATCH_WEB_TITLE_CELLS || return 1
    # Anything the native build no longer makes leaves the page too.
    (cd "$dest" && find . -type f ! -name '.want' | sed 's|^\./||' | sort) |
        comm -23 - <(sort "$want") | while IFS= read -r out; do
        rm -f "$dest/$out"
    done
    rm -f "$want"
    "$digest" "$dest" || {
        echo "web: writing the page's asset digests failed" >&2
        return 1
    }
}
