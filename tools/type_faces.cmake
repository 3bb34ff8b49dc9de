# SPDX-License-Identifier: GPL-2.0-or-later
# netzbogen_type_faces(TYPE2CPP [FONT_FILES_APART FILE] DEPENDS...): the rule that makes
# ${GEN_DIR}/type_faces.cpp, the typeset pages' font subsets and metrics,
# from Debian's DejaVu fonts with HarfBuzz's subsetter (libharfbuzz-bin).
# Shared by the native build and the page's.  With FONT_FILES_APART FILE
# the subsets go into FILE instead of the program (the page's, so its first
# frame waits for no fonts: it fetches them to print or save).
set(TYPE_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
    "Folder of the DejaVu fonts (fonts-dejavu-core, fonts-dejavu-extra)")
find_program(HB_SUBSET hb-subset REQUIRED)
function(netzbogen_type_faces type2cpp)
  cmake_parse_arguments(PARSE_ARGV 1 TYPE "" "FONT_FILES_APART" "")
  set(apart_arguments)
  set(apart_outputs)
  if(TYPE_FONT_FILES_APART)
    set(apart_arguments --font-files-apart ${TYPE_FONT_FILES_APART})
    set(apart_outputs ${TYPE_FONT_FILES_APART})
  endif()
  set(faces mono=DejaVuSansMono sans=DejaVuSans condensed=DejaVuSansCondensed)
  set(subsets)
  set(arguments)
  foreach(face ${faces})
    string(REPLACE "=" ";" parts ${face})
    list(GET parts 0 name)
    list(GET parts 1 file)
    add_custom_command(
      OUTPUT ${GEN_DIR}/${file}-subset.ttf
      COMMAND ${HB_SUBSET} --font-file=${TYPE_FONT_DIR}/${file}.ttf
              --unicodes-file=${GEN_DIR}/type_unicodes.txt --no-hinting
              --output-file=${GEN_DIR}/${file}-subset.ttf
      DEPENDS ${GEN_DIR}/type_unicodes.txt ${TYPE_FONT_DIR}/${file}.ttf
      COMMENT "Subsetting ${file}")
    list(APPEND subsets ${GEN_DIR}/${file}-subset.ttf)
    list(APPEND arguments ${name}=${GEN_DIR}/${file}-subset.ttf)
  endforeach()
  add_custom_command(
    OUTPUT ${GEN_DIR}/type_unicodes.txt
    COMMAND ${type2cpp} --unicodes ${GEN_DIR}/type_unicodes.txt
    DEPENDS ${TYPE_UNPARSED_ARGUMENTS}
    COMMENT "Listing the characters the program shows")
  add_custom_command(
    OUTPUT ${GEN_DIR}/type_faces.cpp ${apart_outputs}
    COMMAND ${type2cpp} ${apart_arguments} ${GEN_DIR}/type_faces.cpp ${arguments}
    DEPENDS ${subsets} ${TYPE_UNPARSED_ARGUMENTS}
    COMMENT "Compiling the typeset pages' fonts into the program")
endfunction()
