# SPDX-License-Identifier: GPL-2.0-or-later
# Writes the catalog template (OUTPUT) from the sources under SOURCE_DIR/src
# with XGETTEXT: every German text given to tr, trUtf8, trIn (a context
# and a text) and N_.  The file list is sorted and relative, so the
# template depends on the sources only.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
list(SORT sources)
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --package-name=netzbogen
          --keyword= --keyword=tr --keyword=trUtf8 --keyword=trIn:1c,2 --keyword=N_
          --keyword=questionLetters:1c,2 --add-comments=Translators: --sort-by-file
          -o ${OUTPUT} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
