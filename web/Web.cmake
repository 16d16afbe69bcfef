# The browser build, with Debian's Emscripten (scripts/web runs it through emcmake). The
# libraries come from the prefix scripts/lib/webdeps.sh fills; the assets are baked by a native
# build first, since the bakers run on the build machine.

set(ONEMATCH_WEB_ASSETS "" CACHE PATH "The baked asset folder of a native build, preloaded into the page")
if(NOT IS_DIRECTORY "${ONEMATCH_WEB_ASSETS}")
  message(FATAL_ERROR "ONEMATCH_WEB_ASSETS must name the assets folder of a native build")
endif()

include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
# The compat header's experimental coroutines are deprecated in this clang, and clang 14 takes a
# coroutine that starts its own next run (a suspended new frame) for endless recursion.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)

# The link options every page shares: the game's and the bare page it is measured against.
set(_web_dir ${CMAKE_CURRENT_LIST_DIR})
function(onematch_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=ccall
    # SDL's audio calls these from its inline JavaScript; the -sUSE_SDL port would add them.
    # (From a file: the names start with $, which the generators escape.)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web_dir}/sdl-library-funcs.json
    --shell-file ${_web_dir}/shell.html)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${_web_dir}/shell.html ${_web_dir}/sdl-library-funcs.json)
endfunction()

# onematch_web_site(TARGET) : links TARGET as the page: TARGET.html, .js, .wasm and .data.
function(onematch_web_site target)
  set(_web ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  onematch_web_page(${target})
  target_link_options(${target} PRIVATE
    -lidbfs.js
    -sGL_PREINITIALIZED_CONTEXT=1
    --pre-js ${_web}/pre.js
    --preload-file ${ONEMATCH_WEB_ASSETS}@/assets)
  # A changed asset links the page again, as its data file holds them.
  file(GLOB_RECURSE _web_assets CONFIGURE_DEPENDS ${ONEMATCH_WEB_ASSETS}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_web}/pre.js ${_web_assets})
endfunction()

# The bare SDL2 page the game's start is measured against (scripts/web --bench); built on
# request only.
function(onematch_web_bare_page)
  add_executable(onematch_bare_page EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/BarePage.cpp)
  target_link_libraries(onematch_bare_page PRIVATE PkgConfig::SDL2)
  onematch_web_page(onematch_bare_page)
endfunction()
