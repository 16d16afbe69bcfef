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

# onematch_web_site(TARGET) : links TARGET as the page: TARGET.html, .js, .wasm and .data, and
# onematch-atlases.data with its loader onematch-atlases.js: the icon atlases, which the page
# fetches after its first frame so that the data it waits for at the start is small (the first
# frame reads the title's six icons from the cells scripts/lib/webassets.sh cuts out of
# theme0's atlas, in the first package).
function(onematch_web_site target)
  set(_web ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  file(GLOB _later CONFIGURE_DEPENDS ${ONEMATCH_WEB_ASSETS}/icons/theme*.png)
  set(_later_names "")
  set(_later_exclude "")
  set(_later_preload "")
  foreach(_file IN LISTS _later)
    file(RELATIVE_PATH _name ${ONEMATCH_WEB_ASSETS} ${_file})
    string(APPEND _later_names "\"${_name}\", ")
    list(APPEND _later_exclude "SHELL:--exclude-file ${_file}")
    list(APPEND _later_preload ${_file}@/assets/${_name})
  endforeach()
  # The game learns from this which files come later (src/platform/backend/web/WebAssets.cpp).
  set(_later_js ${CMAKE_BINARY_DIR}/onematch-later.js)
  file(CONFIGURE OUTPUT ${_later_js}
    CONTENT "Module.onematchLaterFiles = [${_later_names}];\n")
  set(_packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/onematch-atlases.data ${CMAKE_BINARY_DIR}/onematch-atlases.js
    COMMAND python3 ${_packager} onematch-atlases.data --preload ${_later_preload}
      --js-output=onematch-atlases.js --no-node
    DEPENDS ${_later}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing the icon atlases the page fetches after its first frame")
  add_custom_target(${target}_atlases DEPENDS ${CMAKE_BINARY_DIR}/onematch-atlases.data)
  add_dependencies(${target} ${target}_atlases)
  # The print pictures are no part of any package: the page fetches one when a theme is first
  # printed (web/pre.js), and the site holds them as files of their own (scripts/web).
  file(GLOB _print CONFIGURE_DEPENDS ${ONEMATCH_WEB_ASSETS}/print/*.png)
  foreach(_file IN LISTS _print)
    list(APPEND _later_exclude "SHELL:--exclude-file ${_file}")
  endforeach()
  onematch_web_page(${target})
  target_link_options(${target} PRIVATE
    -lidbfs.js
    -sGL_PREINITIALIZED_CONTEXT=1
    "SHELL:--pre-js ${_web}/pre.js"
    "SHELL:--pre-js ${_later_js}"
    --preload-file ${ONEMATCH_WEB_ASSETS}@/assets
    ${_later_exclude})
  # A changed asset links the page again, as its data file holds them.
  file(GLOB_RECURSE _web_assets CONFIGURE_DEPENDS ${ONEMATCH_WEB_ASSETS}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_web}/pre.js ${_later_js} ${_web_assets})
endfunction()

# The bare SDL2 page the game's start is measured against (scripts/web --bench); built on
# request only.
function(onematch_web_bare_page)
  add_executable(onematch_bare_page EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/BarePage.cpp)
  target_link_libraries(onematch_bare_page PRIVATE PkgConfig::SDL2)
  onematch_web_page(onematch_bare_page)
endfunction()
