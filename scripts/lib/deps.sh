# shellcheck shell=bash
# Installs the Debian packages that building, playing and testing need. Sourced by
# scripts/play and scripts/test; installs only what is missing, so a second run is quick.

# shellcheck disable=SC2034  # used by the scripts that source this file
ONEMATCH_PLAY_PACKAGES=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libstb-dev
    libsqlite3-dev libglm-dev librsvg2-dev nlohmann-json3-dev libhpdf-dev
    libboost-dev libhiredis-dev  # Boost.Beast and Asio (server, desktop client), hiredis
    fonts-dejavu-core fonts-noto-color-emoji
)
# The web build: Debian's Emscripten (with the Node.js it runs on), dpkg-source to unpack the
# SDL family's source packages, tclsh, which makes SQLite's amalgamation, and the tools that
# shrink the page's assets (pngquant, oggenc, fontTools' subsetter).
# shellcheck disable=SC2034
ONEMATCH_WEB_PACKAGES=(emscripten nodejs dpkg-dev tcl python3 pngquant vorbis-tools python3-fonttools python3-pil)
# The browser tests: Debian's Chromium, driven by playwright-core from npm (npm comes with
# the machine's Node.js).
# shellcheck disable=SC2034
ONEMATCH_WEB_TEST_PACKAGES=(chromium)
# The fuzz targets of tests/fuzz: Debian's clang with libFuzzer and the sanitizers' runtime.
# shellcheck disable=SC2034
ONEMATCH_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# A virtual X display and what xvfb-run needs beside it, for a machine without a screen.
# shellcheck disable=SC2034
ONEMATCH_XVFB_PACKAGES=(xvfb xauth)
# The window tests draw through OpenGL under Xvfb: Mesa's software GL (libgl1-mesa-dri) gives
# them a GPU renderer to compare with the headless one. gettext checks the message catalogues
# against the texts of the code. The server's tests start a redis-server of their own on a
# free loopback port. The print tests read the printed decks back with poppler-utils (pdftoppm,
# pdfimages).
# shellcheck disable=SC2034
ONEMATCH_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
    "${ONEMATCH_XVFB_PACKAGES[@]}" xdotool imagemagick clang-format sqlite3 gettext poppler-utils
    desktop-file-utils appstream libgl1-mesa-dri python3 redis-server
)

onematch_missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
            printf '%s\n' "$package"
        fi
    done
}

# onematch_install_packages PACKAGE... : apt-get update once, then install the missing ones.
onematch_install_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "deps: this is not a Debian system; install these yourself: $*" >&2
        return 1
    fi
    local missing
    mapfile -t missing < <(onematch_missing_packages "$@")
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        as_root=(sudo)
    fi
    echo "deps: installing ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

# The vector artwork the icons are baked from: Google's Noto emoji pictures in the Iconify JSON
# layout (Apache-2.0). This version holds the same drawings as the Debian colour font; later
# ones redraw some of them. Pinned by the tarball's SHA-256.
ONEMATCH_EMOJI_SVG_PACKAGE="@iconify-json/noto@1.1.20"
ONEMATCH_EMOJI_SVG_SHA256="6c662214b44e2d14e32d7e320e5114a7e69dee8eeced51c04a18a36659a2b42a"

# Where the build looks for the set (tools/CMakeLists.txt computes the same folder).
onematch_emoji_svg_dir() {
    printf '%s/onematch/iconify-noto-1.1.20\n' "${XDG_CACHE_HOME:-$HOME/.cache}"
}

# onematch_fetch_emoji_svg : unpacks the set into the cache once, with npm. Without npm or the
# network it says so and returns 0: the build then enlarges the colour font's pictures.
onematch_fetch_emoji_svg() {
    local dest
    dest="$(onematch_emoji_svg_dir)"
    if [ -f "$dest/icons.json" ] && [ -f "$dest/chars.json" ]; then
        return 0
    fi
    local fallback="the icons will be enlarged from the emoji font instead"
    if ! command -v npm >/dev/null 2>&1; then
        echo "deps: npm not found; $fallback" >&2
        return 0
    fi
    echo "deps: fetching $ONEMATCH_EMOJI_SVG_PACKAGE into $dest"
    local tmp
    tmp="$(mktemp -d)"
    local tarball=""
    if (cd "$tmp" && timeout 300 npm pack --loglevel=error --prefer-offline --fetch-retries=1 \
        "$ONEMATCH_EMOJI_SVG_PACKAGE" >npm.out 2>npm.err </dev/null); then
        tarball="$tmp/$(tail -n 1 "$tmp/npm.out")"
    fi
    local status=1
    if [ -z "$tarball" ] || [ ! -f "$tarball" ]; then
        echo "deps: npm could not fetch $ONEMATCH_EMOJI_SVG_PACKAGE ($(head -n 1 "$tmp/npm.err" 2>/dev/null)); $fallback" >&2
    elif [ "$(sha256sum "$tarball" | cut -d ' ' -f 1)" != "$ONEMATCH_EMOJI_SVG_SHA256" ]; then
        echo "deps: $ONEMATCH_EMOJI_SVG_PACKAGE is not the pinned tarball; $fallback" >&2
    elif ! tar -xzf "$tarball" -C "$tmp" package/icons.json package/chars.json \
        package/info.json package/package.json; then
        echo "deps: cannot unpack $tarball; $fallback" >&2
    elif mkdir -p "$(dirname "$dest")" && rm -rf "$dest.partial" &&
        mv "$tmp/package" "$dest.partial" && rm -rf "$dest" && mv "$dest.partial" "$dest"; then
        status=0
    else
        echo "deps: cannot write $dest; $fallback" >&2
    fi
    rm -rf "$tmp"
    if [ "$status" -eq 0 ]; then
        echo "deps: vector emoji set ready in $dest"
    fi
    return 0
}
