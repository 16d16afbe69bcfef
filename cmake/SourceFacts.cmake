# Facts that the build shares with the game's code, read from the one header that states each,
# so that neither side keeps a second copy:
#   ONEMATCH_THEME_COUNT  the number of icon themes (kGameIconCount, src/core/GameEnums.h)
#   ONEMATCH_CLIPS        the sound clips' names in order (kClipNames, src/core/Clip.h)
#   ONEMATCH_FONT_FILES   the font files, relative to the asset folder (kFontFiles,
#                         src/platform/ui/Fonts.h)

set(_facts_src ${CMAKE_CURRENT_LIST_DIR}/../src)

# onematch_read_strings(HEADER NAME OUT): the quoted strings of the array NAME in HEADER.
function(onematch_read_strings header name out)
  file(READ ${_facts_src}/${header} _text)
  if(NOT _text MATCHES "${name}[^{]*{([^}]*)}")
    message(FATAL_ERROR "${header} has no list ${name}")
  endif()
  string(REGEX MATCHALL "\"[^\"]+\"" _quoted "${CMAKE_MATCH_1}")
  list(TRANSFORM _quoted REPLACE "\"" "")
  set(${out} ${_quoted} PARENT_SCOPE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${_facts_src}/${header})
endfunction()

file(READ ${_facts_src}/core/GameEnums.h _enums)
if(NOT _enums MATCHES "kGameIconCount = ([0-9]+);")
  message(FATAL_ERROR "src/core/GameEnums.h states no kGameIconCount")
endif()
set(ONEMATCH_THEME_COUNT ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${_facts_src}/core/GameEnums.h)
onematch_read_strings(core/Clip.h kClipNames ONEMATCH_CLIPS)
onematch_read_strings(platform/ui/Fonts.h kFontFiles ONEMATCH_FONT_FILES)
