# shellcheck shell=bash
# Makes the page's copy of the baked assets, smaller to download than the desktop's and the same
# pictures, sounds and letters: the icon atlases as 8-bit palette PNGs with alpha (pngquant,
# about a third of the size; SDL_image turns them back into RGBA on load), the clips as Ogg
# Vorbis (the mixer finds sounds/NAME.ogg when sounds/NAME.wav is not there), and the fonts cut
# down to the characters the game writes. Sourced by scripts/web.

# What the fonts keep: ASCII, Latin-1, general punctuation and the arrows.
ONEMATCH_WEB_FONT_RANGES="U+0020-007E,U+00A0-00FF,U+2000-206F,U+2190-21FF,U+FFFD"

# onematch_web_newer OUT IN : true when OUT is missing or older than IN.
onematch_web_newer() {
    [ ! -f "$1" ] || [ "$2" -nt "$1" ]
}

# The size of the atlases' cells.
ONEMATCH_WEB_CELL=256

# onematch_web_cells ATLAS WANT : cuts the atlas the title draws (its page's first frame reads
# only six of its cells) into its cells, each with the pixel around it that smooth scaling
# reads, as ATLAS-cells/X-Y.png for the cell at X, Y (see TextureCache::CellName); the cut
# keeps the palette, so the pixels are the atlas's own. Adds the files to the list WANT.
onematch_web_cells() {
    local atlas="$1" want="$2" dir="${1%.png}-cells"
    local base="${dir#"$(dirname "$(dirname "$atlas")")"/}"
    # Made beside, then moved: a folder there is whole, and newer than the atlas it was cut from.
    if [ ! -d "$dir" ] || [ "$atlas" -nt "$dir" ]; then
        rm -rf "$dir" "$dir.partial" && mkdir -p "$dir.partial"
        /usr/bin/python3 - "$atlas" "$dir.partial" "$ONEMATCH_WEB_CELL" <<'PY' || {
import sys
from PIL import Image
atlas, out, cell = sys.argv[1], sys.argv[2], int(sys.argv[3])
image = Image.open(atlas)
image.load()
w, h = image.size
for y in range(0, h, cell):
    for x in range(0, w, cell):
        cut = image.crop((max(0, x - 1), max(0, y - 1), min(w, x + cell + 1), min(h, y + cell + 1)))
        cut.info = dict(image.info)
        cut.save(f"{out}/{x}-{y}.png", optimize=True, **({"transparency": image.info["transparency"]} if "transparency" in image.info else {}))
PY
            echo "web: cutting $atlas into its cells failed" >&2
            return 1
        }
        mv "$dir.partial" "$dir"
    fi
    (cd "$dir" && find . -type f | sed "s|^\./|$base/|") >>"$want"
}

# onematch_web_assets SRC DEST : fills DEST from a native build's assets folder SRC; only what
# changed since the last run is made again, and files no longer in SRC are dropped.
onematch_web_assets() {
    local src="$1" dest="$2" jobs="${ONEMATCH_JOBS:-8}"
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
            icons/*.png) out="$rel" ;;
            sounds/*.wav) out="${rel%.wav}.ogg" ;;
            *) out="$rel" ;;
        esac
        echo "$out" >>"$want"
        onematch_web_newer "$dest/$out" "$file" || continue
        mkdir -p "$(dirname "$dest/$out")"
        case "$rel" in
            icons/*.png)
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
    onematch_web_cells "$dest/icons/theme0.png" "$want" || return 1
    # Anything the native build no longer makes leaves the page too.
    (cd "$dest" && find . -type f ! -name '.want' | sed 's|^\./||' | sort) |
        comm -23 - <(sort "$want") | while IFS= read -r out; do
        rm -f "$dest/$out"
    done
    rm -f "$want"
}
