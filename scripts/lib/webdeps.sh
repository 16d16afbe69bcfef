# shellcheck shell=bash
# Builds the libraries the web version links (SDL2, SDL2_ttf with FreeType, SQLite, and libharu
# with zlib for printed decks) from Debian's own source packages with Debian's Emscripten, once,
# into a cache outside the clone.
# Sourced by scripts/web after scripts/lib/deps.sh. The game mixes its sound itself and reads
# its pictures and the page's Ogg clips with stb_image and stb_vorbis, whose headers
# (libstb-dev) it compiles in.

# Bump when the recipe below changes in a way the game needs, so every machine rebuilds its
# cache. (Recipe 2 built SDL2_mixer and SDL2_image as well, and no PDF library; recipe 3 adds
# zlib and libharu.)
ONEMATCH_WEB_DEPS_RECIPE=3
# The Debian source packages, in build order.
ONEMATCH_WEB_SOURCES=(libsdl2 freetype libsdl2-ttf sqlite3 zlib libharu)
# A file of the project's own that turns on Debian's source archive for apt-get source.
ONEMATCH_WEB_APT_SOURCES=/etc/apt/sources.list.d/onematch-deb-src.sources

onematch_web_deps_dir() {
    local emver
    emver="$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null | tr '~+:' '___')"
    printf '%s/onematch/web-deps-%s-r%s\n' "${XDG_CACHE_HOME:-$HOME/.cache}" "$emver" \
        "$ONEMATCH_WEB_DEPS_RECIPE"
}

onematch_as_root() {
    if [ "$(id -u)" -ne 0 ]; then
        sudo "$@"
    else
        "$@"
    fi
}

# apt-get source needs deb-src lines; when none are configured, add one for the suite the
# machine already uses.
onematch_enable_deb_src() {
    if apt-get source --download-only --print-uris libsdl2 >/dev/null 2>&1 </dev/null; then
        return 0
    fi
    local suite
    suite="$(. /etc/os-release && printf '%s' "${VERSION_CODENAME:-}")"
    if [ -z "$suite" ]; then
        echo "web: cannot tell this machine's Debian suite for the source packages" >&2
        return 1
    fi
    echo "web: adding Debian's source archive ($suite) in $ONEMATCH_WEB_APT_SOURCES"
    printf '%s\n' "# Added by OneMatch's scripts/web: the source packages its web build compiles." \
        "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: $suite" \
        "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
        onematch_as_root tee "$ONEMATCH_WEB_APT_SOURCES" >/dev/null
    onematch_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
}

# onematch_web_cmake SOURCE BUILD ARGS... : configure, build and install one CMake project.
onematch_web_cmake() {
    local src="$1" bld="$2"
    shift 2
    if ! { emcmake cmake -S "$src" -B "$bld" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$bld.log" 2>&1 &&
        cmake --build "$bld" -j "$jobs" >>"$bld.log" 2>&1 &&
        cmake --install "$bld" >>"$bld.log" 2>&1; }; then
        echo "web: building $(basename "$src") failed; the last lines of $bld.log:" >&2
        tail -n 20 "$bld.log" >&2
        return 1
    fi
}

# onematch_web_deps_glue PREFIX FINAL : what the game's CMake looks for beside the libraries:
# pkg-config files for the SDL add-ons (their CMake install writes none when static) and glm,
# which is headers only and is copied from the machine's libglm-dev so that no host include
# folder leaks in.
# shellcheck disable=SC2016  # ${prefix} and the like are pkg-config's own variables
onematch_web_deps_glue() {
    local prefix="$1" dest="$2" pc="$1/lib/pkgconfig"
    printf '%s\n' "prefix=$dest" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' \
        "Name: SDL2_ttf" "Description: SDL2_ttf for the web" "Version: 2" "Requires: sdl2" \
        'Libs: -L${libdir} -lSDL2_ttf -lfreetype' 'Cflags: -I${includedir}/SDL2' >"$pc/SDL2_ttf.pc"
    printf '%s\n' "prefix=$dest" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' \
        "Name: hpdf" "Description: libharu for the web" "Version: 2.3.0" \
        'Libs: -L${libdir} -lhpdfs -lz' 'Cflags: -I${includedir}' >"$pc/hpdf.pc"

    rm -rf "$prefix/include/glm" && cp -r /usr/include/glm "$prefix/include/glm" || return 1
    mkdir -p "$prefix/lib/cmake/glm"
    cat >"$prefix/lib/cmake/glm/glmConfig.cmake" <<GLM
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$dest/include")
endif()
GLM
}

# onematch_build_web_deps : fills the cache when it is missing; prints nothing when it is there.
# The cache is shared by every clone and worktree of the machine: one build fills it at a time,
# under a lock beside it, and a second one waits for the first and then uses what it made.
onematch_build_web_deps() {
    local dest
    dest="$(onematch_web_deps_dir)"
    if [ -f "$dest/.complete" ]; then
        return 0
    fi
    mkdir -p "$(dirname "$dest")" || return 1
    local lock status=0
    exec {lock}>"$dest.lock" || return 1
    if ! flock -n "$lock"; then
        echo "web: another build is filling $dest; waiting for it"
        flock "$lock"
    fi
    if [ ! -f "$dest/.complete" ]; then
        onematch_fill_web_deps "$dest" || status=$?
    fi
    exec {lock}>&-
    return "$status"
}

# onematch_fill_web_deps DEST : builds the libraries into DEST.partial, then moves it to DEST.
onematch_fill_web_deps() {
    local dest="$1"
    onematch_enable_deb_src || return 1
    local work started
    started=$(date +%s)
    work="$(mktemp -d)"
    local prefix="$dest.partial" jobs="${ONEMATCH_JOBS:-8}"
    rm -rf "$prefix"
    mkdir -p "$prefix"
    echo "web: building the SDL family and libharu from Debian sources into $dest (once)"
    (cd "$work" && apt-get source --download-only "${ONEMATCH_WEB_SOURCES[@]}" >fetch.log 2>&1 </dev/null) || {
        echo "web: apt-get source failed: $(tail -n 1 "$work/fetch.log")" >&2
        return 1
    }
    local dsc
    for dsc in "$work"/*.dsc; do
        (cd "$work" && dpkg-source --no-check -x "$dsc" >/dev/null) || return 1
    done
    local s="$work/src"
    mkdir -p "$s"
    local name
    for name in "${ONEMATCH_WEB_SOURCES[@]}"; do
        mv "$(find "$work" -maxdepth 1 -type d -name "$name-[0-9]*" | head -n 1)" "$s/$name"
    done

    mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
    # zlib first: FreeType reads gzip-packed fonts and libharu packs the PDF with it, and one
    # copy serves both (FreeType's own copy of zlib would clash with it at the link). Its CMake
    # file needs the Windows resources that Debian's source leaves out: its few files are
    # compiled as they are (unistd.h for the file functions), like SQLite's.
    (cd "$s/zlib" && for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite \
        infback inffast inflate inftrees trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -c "$file.c" -o "$work/zlib-$file.o" || exit 1
    done) && emar rcs "$prefix/lib/libz.a" "$work"/zlib-*.o &&
        cp "$s/zlib/zlib.h" "$s/zlib/zconf.h" "$prefix/include/" || {
        echo "web: building zlib failed" >&2
        return 1
    }
    # shellcheck disable=SC2016  # ${prefix} and the like are pkg-config's own variables
    printf '%s\n' "prefix=$prefix" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' \
        "Name: zlib" "Description: zlib for the web" "Version: $(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$s/zlib/zlib.h")" \
        'Libs: -L${libdir} -lz' 'Cflags: -I${includedir}' >"$prefix/lib/pkgconfig/zlib.pc"
    # A single-threaded SDL: the game needs no threads, and a threaded wasm needs
    # cross-origin isolation headers that a plain static host does not send.
    onematch_web_cmake "$s/libsdl2" "$work/b-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
        -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF || return 1
    onematch_web_cmake "$s/freetype" "$work/b-freetype" -DFT_REQUIRE_ZLIB=ON \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON || return 1
    onematch_web_cmake "$s/libsdl2-ttf" "$work/b-ttf" -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF || return 1

    # SQLite's amalgamation is made natively from the source tree (it needs tclsh), then
    # compiled for the web without threads or loadable extensions.
    (cd "$s/sqlite3" && ./configure >"$work/sqlite-configure.log" 2>&1 &&
        make sqlite3.c >"$work/sqlite-make.log" 2>&1) || {
        echo "web: making the SQLite amalgamation failed; see $work/sqlite-make.log" >&2
        return 1
    }
    mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
    cp "$s/sqlite3/sqlite3.h" "$s/sqlite3/sqlite3ext.h" "$prefix/include/"
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$s/sqlite3/sqlite3.c" \
        -o "$work/sqlite3.o" && emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o" || return 1
    local version
    version="$(cat "$s/sqlite3/VERSION")"
    # shellcheck disable=SC2016  # ${prefix} and the like are pkg-config's own variables
    printf '%s\n' "prefix=$dest" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' \
        "Name: SQLite" "Description: SQL database engine" "Version: $version" \
        'Libs: -L${libdir} -lsqlite3' 'Cflags: -I${includedir}' >"$prefix/lib/pkgconfig/sqlite3.pc"

    # libharu, static and without libpng: the game hands it raw pixels, never a PNG. The
    # source's own hpdf_config.h (made for Debian's autotools build) would stand in front of
    # the one CMake writes, which says that there is no libpng.
    rm -f "$s/libharu/include/hpdf_config.h"
    onematch_web_cmake "$s/libharu" "$work/b-hpdf" -DLIBHPDF_SHARED=OFF -DLIBHPDF_STATIC=ON \
        -DLIBHPDF_EXAMPLES=OFF -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DMATH_LIB=-lm || return 1

    onematch_web_deps_glue "$prefix" "$dest" || return 1

    # The .pc and CMake files name the folder they were installed to; point them at the cache.
    grep -rlF "$prefix" "$prefix" | while read -r file; do
        sed -i "s|$prefix|$dest|g" "$file"
    done
    rm -rf "$dest" && mv "$prefix" "$dest" && touch "$dest/.complete"
    rm -rf "$work"
    echo "web: the web libraries are ready in $dest ($(($(date +%s) - started)) s)"
}
