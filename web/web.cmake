# SPDX-License-Identifier: GPL-2.0-or-later
# The page: the program compiled to WebAssembly with the browser back end
# (emcmake; tools/build_web.sh sets it up).  The font generators run on the
# build machine, so they come ready-built from NETZBOGEN_HOST_TOOLS; zlib and
# libpng, built from Debian's sources for the page, from NETZBOGEN_WEB_DEPS.
set(NETZBOGEN_HOST_TOOLS "" CACHE PATH "Folder with the native bdf2cpp, psf2cpp and type2cpp")
set(NETZBOGEN_WEB_DEPS "" CACHE PATH "Prefix with include/ and lib/ of zlib and libpng for the page")
set(NETZBOGEN_WEB_OUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder the page is written to")
if(NOT EXISTS "${NETZBOGEN_HOST_TOOLS}/bdf2cpp" OR NOT EXISTS "${NETZBOGEN_WEB_DEPS}/lib/libpng16.a")
  message(FATAL_ERROR "Set NETZBOGEN_HOST_TOOLS and NETZBOGEN_WEB_DEPS (tools/build_web.sh does)")
endif()

add_compile_options(-Wall -Wextra -Wpedantic)

set(GEN_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GEN_DIR})
set(FONT_BDFS)
foreach(slot 31 32 34 35)
  list(APPEND FONT_BDFS ${CMAKE_SOURCE_DIR}/src/textkit/fonts/slot${slot}.bdf)
endforeach()
set(CELL_FONT_PSF /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH
    "Code page 437 8x16 PSF1 font of the text grid")
add_custom_command(
  OUTPUT ${GEN_DIR}/builtin_fonts.cpp
  COMMAND ${NETZBOGEN_HOST_TOOLS}/bdf2cpp ${GEN_DIR}/builtin_fonts.cpp ${FONT_BDFS}
  DEPENDS ${FONT_BDFS})
add_custom_command(
  OUTPUT ${GEN_DIR}/cell_font.cpp
  COMMAND ${NETZBOGEN_HOST_TOOLS}/psf2cpp ${CELL_FONT_PSF} ${GEN_DIR}/cell_font.cpp
  DEPENDS ${CELL_FONT_PSF})

include(${CMAKE_SOURCE_DIR}/tools/type_faces.cmake)
file(MAKE_DIRECTORY ${NETZBOGEN_WEB_OUT})
# The font subsets stay out of the wasm: page.js fetches page-fonts.bin
# after the first frame and hands it in before it prints or saves.
# A host type2cpp built anew lists its characters again.
netzbogen_type_faces(${NETZBOGEN_HOST_TOOLS}/type2cpp FONT_FILES_APART ${NETZBOGEN_WEB_OUT}/page-fonts.bin
                     ${NETZBOGEN_HOST_TOOLS}/type2cpp)

# Everything but the native start-up with its command line and headless
# runner, the window module and its loader, and the page export's module
# loading and cairo writers (cairo has no build for the page): the page
# writes its SVG pages with the export's cairo-free parts.
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX
     "/src/shell/(main|headless_run|command_line|sheet_requests)\\.cpp$|/src/display/backends/(sdl_|window_loader|module_path)|/src/export/(page_export\\.cpp$|cairo_)")

# Boost.Math (the probability papers) is header-only: a folder that holds
# only a link to Debian's boost headers, since /usr/include itself would
# bring glibc's headers in over emscripten's.
set(NETZBOGEN_BOOST_INCLUDE /usr/include/boost CACHE PATH "Boost headers for the page")
set(BOOST_ONLY_DIR ${CMAKE_BINARY_DIR}/boost-only)
file(MAKE_DIRECTORY ${BOOST_ONLY_DIR})
file(CREATE_LINK ${NETZBOGEN_BOOST_INCLUDE} ${BOOST_ONLY_DIR}/boost SYMBOLIC)

# The message catalogs, compiled on the build machine and carried in the
# page's own file system, where the program's gettext finds them.
find_program(MSGFMT msgfmt REQUIRED)
include(${CMAKE_SOURCE_DIR}/tools/catalogs.cmake)
netzbogen_catalogs(${MSGFMT} ${CMAKE_BINARY_DIR}/locale page_catalogs)
set(CATALOG_EMBEDS)
foreach(catalog ${NETZBOGEN_CATALOGS})
  file(RELATIVE_PATH inside ${CMAKE_BINARY_DIR} ${catalog})
  list(APPEND CATALOG_EMBEDS --embed-file ${catalog}@/${inside})
endforeach()

# The page's own texts (its controls, loading line and notes) in each
# language, for the page to show before the program runs: the page's
# template (xgettext over its scripts), each catalog merged with it so it
# keeps only those texts, compiled, and written out as page_texts.js.
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGMERGE msgmerge REQUIRED)
set(PAGE_SCRIPTS page_language.js page.js page-loading.js page-access.js sheet_link.js)
list(TRANSFORM PAGE_SCRIPTS PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE PAGE_SCRIPT_PATHS)
set(PAGE_TEMPLATE ${CMAKE_BINARY_DIR}/po/page.pot)
add_custom_command(
  OUTPUT ${PAGE_TEMPLATE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${CMAKE_COMMAND} -DXGETTEXT=${XGETTEXT} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DPAGE_ONLY=ON
          -DOUTPUT=${PAGE_TEMPLATE} -P ${CMAKE_SOURCE_DIR}/tools/make_template.cmake
  DEPENDS ${PAGE_SCRIPT_PATHS} ${CMAKE_SOURCE_DIR}/tools/make_template.cmake
  COMMENT "Collecting the page's texts")
set(PAGE_CATALOG_ARGUMENTS)
set(PAGE_CATALOGS)
separate_arguments(page_languages UNIX_COMMAND "${NETZBOGEN_LANGUAGES}")
foreach(language ${page_languages})
  set(page_po ${CMAKE_BINARY_DIR}/po/page-${language}.po)
  set(page_mo ${CMAKE_BINARY_DIR}/po/page-${language}.mo)
  add_custom_command(
    OUTPUT ${page_mo}
    COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching --for-msgfmt -o ${page_po}
            ${CMAKE_SOURCE_DIR}/po/${language}.po ${PAGE_TEMPLATE}
    COMMAND ${MSGFMT} --check -o ${page_mo} ${page_po}
    DEPENDS ${PAGE_TEMPLATE} ${CMAKE_SOURCE_DIR}/po/${language}.po
    COMMENT "The page's texts in ${language}")
  list(APPEND PAGE_CATALOG_ARGUMENTS ${language}=${page_mo})
  list(APPEND PAGE_CATALOGS ${page_mo})
endforeach()
add_custom_command(
  OUTPUT ${NETZBOGEN_WEB_OUT}/page_texts.js
  COMMAND ${NETZBOGEN_HOST_TOOLS}/make_page_texts ${NETZBOGEN_WEB_OUT}/page_texts.js ${PAGE_CATALOG_ARGUMENTS}
  DEPENDS ${PAGE_CATALOGS} ${NETZBOGEN_HOST_TOOLS}/make_page_texts
  COMMENT "Writing the page's texts in its languages")

add_executable(netzbogen ${WEB_SOURCES} ${GEN_DIR}/builtin_fonts.cpp ${GEN_DIR}/cell_font.cpp
               ${GEN_DIR}/type_faces.cpp)
target_include_directories(netzbogen PRIVATE ${CMAKE_SOURCE_DIR}/src ${NETZBOGEN_WEB_DEPS}/include)
target_include_directories(netzbogen SYSTEM PRIVATE ${BOOST_ONLY_DIR})
target_compile_definitions(netzbogen PRIVATE NETZBOGEN_VERSION="${PROJECT_VERSION}"
                           NETZBOGEN_LANGUAGES="${NETZBOGEN_LANGUAGES}")
add_dependencies(netzbogen page_catalogs)
# A changed catalog links the page again.
set_property(TARGET netzbogen APPEND PROPERTY LINK_DEPENDS ${NETZBOGEN_CATALOGS})
target_compile_options(netzbogen PRIVATE -fexceptions)
# Asyncify lets the program sleep in the middle of its call stack; 64 KiB
# holds every frame live across a wait (dialogs over help pages).
target_link_options(netzbogen PRIVATE
  -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IMPORTS=nb_js_sleep,nb_js_wait_restart
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16MB
  -sEXPORTED_FUNCTIONS=_main,_nb_key_text,_nb_key_down,_nb_keys_waiting,_nb_svg_page,_nb_question_keys,_nb_question_text,_nb_typed_answer,_nb_screen_text,_nb_page_title,_nb_screen_png,_nb_screen_png_size,_nb_set_more_sheets,_nb_dialog_under_way,_nb_page_fonts_buffer,_nb_take_page_fonts,_nb_sheet_query,_nb_sheet_is_addressed
  -sEXPORTED_RUNTIME_METHODS=stringToUTF8,UTF8ToString,HEAPU8
  ${CATALOG_EMBEDS})
target_link_libraries(netzbogen PRIVATE ${NETZBOGEN_WEB_DEPS}/lib/libpng16.a
                      ${NETZBOGEN_WEB_DEPS}/lib/libz.a)
set_target_properties(netzbogen PROPERTIES SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${NETZBOGEN_WEB_OUT})

# The page's own files, copied whenever they change.
set(PAGE_OUTPUTS)
foreach(file index.html page.js page_language.js page.css page-loading.js page-access.js page-offline.js sheet_link.js)
  add_custom_command(
    OUTPUT ${NETZBOGEN_WEB_OUT}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${NETZBOGEN_WEB_OUT}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
  list(APPEND PAGE_OUTPUTS ${NETZBOGEN_WEB_OUT}/${file})
endforeach()
# The web app: the project's icons (tools/make_icons, from the host build)
# as the favicon and in the manifest, and the service worker that keeps
# this version's files for starting offline.
set(NETZBOGEN_MAKE_ICONS "${NETZBOGEN_HOST_TOOLS}/packaging/make_icons" CACHE FILEPATH
    "The native make_icons")
set(WEB_ICON_SIZES 32 48 64 128 256)
set(WEB_ICON_FILES ${NETZBOGEN_WEB_OUT}/netzbogen.svg)
set(ICON_LIST "'netzbogen.svg'")
set(MANIFEST_ICONS)
foreach(size ${WEB_ICON_SIZES})
  list(APPEND WEB_ICON_FILES ${NETZBOGEN_WEB_OUT}/netzbogen_${size}.png)
  string(APPEND ICON_LIST ", 'netzbogen_${size}.png'")
  if(size GREATER_EQUAL 48)
    string(APPEND MANIFEST_ICONS
           "    {\"src\": \"netzbogen_${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\"},\n")
  endif()
endforeach()
string(APPEND MANIFEST_ICONS
       "    {\"src\": \"netzbogen.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\"}")
add_custom_command(
  OUTPUT ${WEB_ICON_FILES}
  COMMAND ${NETZBOGEN_MAKE_ICONS} ${NETZBOGEN_WEB_OUT} ${WEB_ICON_SIZES}
  DEPENDS ${NETZBOGEN_MAKE_ICONS})
list(APPEND PAGE_OUTPUTS ${WEB_ICON_FILES})
list(APPEND PAGE_OUTPUTS ${NETZBOGEN_WEB_OUT}/page_texts.js)
set(NETZBOGEN_PAGE_VERSION ${PROJECT_VERSION})
set(NETZBOGEN_ICON_FILES ${ICON_LIST})
set(NETZBOGEN_MANIFEST_ICONS ${MANIFEST_ICONS})
# The languages of the catalogs, for the page to choose among before the
# program runs.
string(REPLACE " " "', '" NETZBOGEN_PAGE_LANGUAGE_LIST "'${NETZBOGEN_LANGUAGES}'")
configure_file(${CMAKE_SOURCE_DIR}/web/page_languages.js.in ${NETZBOGEN_WEB_OUT}/page_languages.js @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/web/sw.js.in ${NETZBOGEN_WEB_OUT}/sw.js @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/web/manifest.webmanifest.in
               ${NETZBOGEN_WEB_OUT}/manifest.webmanifest @ONLY)
add_custom_target(page_files ALL DEPENDS ${PAGE_OUTPUTS})
# One target makes the metrics and the font file, so no two targets run
# the rule at once.
add_custom_target(page_fonts DEPENDS ${GEN_DIR}/type_faces.cpp ${NETZBOGEN_WEB_OUT}/page-fonts.bin)
add_dependencies(netzbogen page_fonts)
