# SPDX-License-Identifier: GPL-2.0-or-later
# Writes the catalog template (OUTPUT) from the sources under SOURCE_DIR with
# XGETTEXT: every German text given to tr, trUtf8, trIn (a context and a
# text), questionLetters (a question and its letters) and N_, the
# questions given straight to the question helpers, the letters their
# choice questions take (in a second pass: xgettext reads one form of a
# keyword per run), then the web page's texts.  The file list is sorted and
# relative, so the template depends on the sources only.  With PAGE_ONLY set
# the template holds the web page's texts alone (the page carries their
# translations in page_texts.js, web/web.cmake).
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
list(SORT sources)
set(common --from-code=UTF-8 --package-name=netzbogen --sort-by-file --keyword=)
set(texts --keyword=tr --keyword=trUtf8 --keyword=trIn:1c,2 --keyword=questionLetters:1c,2
          --keyword=N_ --keyword=NC_:1c,2 --keyword=askSheetNumber:3 --keyword=askSheetCount:3
          --keyword=askSheetDecade:3 --keyword=askSheetChoice:3 --keyword=askSheetText:3
          --keyword=askRoundLine:3 --keyword=askRoundKey:3 --keyword=askQuestionRow:3
          --keyword=writeQuestionPrompt:3)
set(letters --keyword=askSheetChoice:3c,4 --keyword=askRoundKey:3c,4)
set(passes 1 2 3)
if(PAGE_ONLY)
  set(passes 3)
endif()
foreach(pass ${passes})
  if(PAGE_ONLY)
    set(join)
  else()
    set(join --join-existing)
  endif()
  if(pass EQUAL 1)
    set(arguments --language=C++ ${common} ${texts} -o ${OUTPUT} ${sources})
  elseif(pass EQUAL 2)
    set(arguments --language=C++ ${common} ${letters} --join-existing -o ${OUTPUT} ${sources})
  else()
    # The web page's texts (its controls), marked with N_ in its scripts.
    set(arguments --language=JavaScript ${common} --keyword=N_ ${join} -o ${OUTPUT}
        web/page_language.js web/page.js web/page-loading.js web/page-access.js web/sheet_link.js)
  endif()
  execute_process(COMMAND ${XGETTEXT} ${arguments} WORKING_DIRECTORY ${SOURCE_DIR}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "xgettext failed (${pass})")
  endif()
endforeach()
