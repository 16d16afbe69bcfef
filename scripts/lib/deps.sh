# shellcheck shell=bash
# Installs the Debian packages that building, playing and testing need. Sourced by
# scripts/play and scripts/test; installs only what is missing, so a second run is quick.

# shellcheck disable=SC2034  # used by the scripts that source this file
ONEMATCH_PLAY_PACKAGES=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libsqlite3-dev libglm-dev
    fonts-dejavu-core fonts-noto-color-emoji
)
# A virtual X display and what xvfb-run needs beside it, for a machine without a screen.
# shellcheck disable=SC2034
ONEMATCH_XVFB_PACKAGES=(xvfb xauth)
# The window tests draw through OpenGL under Xvfb: Mesa's software GL (libgl1-mesa-dri) gives
# them a GPU renderer to compare with the headless one.
# shellcheck disable=SC2034
ONEMATCH_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    "${ONEMATCH_XVFB_PACKAGES[@]}" xdotool imagemagick clang-format sqlite3
    desktop-file-utils appstream libgl1-mesa-dri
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
