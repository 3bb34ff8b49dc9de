# SPDX-License-Identifier: GPL-2.0-or-later
# The message catalogs: po/LINGUAS names the languages besides German (the
# language of the sources), po/<language>.po holds each one's texts.
# netzbogen_catalogs(MSGFMT OUT_DIR TARGET) compiles every .po with msgfmt
# into OUT_DIR/<language>/LC_MESSAGES/netzbogen.mo, built by TARGET, and
# sets NETZBOGEN_LANGUAGES (blank-separated) and NETZBOGEN_CATALOGS (the
# .mo files) in the caller's scope.
function(netzbogen_catalogs msgfmt out_dir target)
  file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS linguas REGEX "^[a-z]")
  # A language added to po/LINGUAS takes effect in a build made before.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/LINGUAS)
  set(languages)
  set(catalogs)
  foreach(language ${linguas})
    string(STRIP "${language}" language)
    set(mo ${out_dir}/${language}/LC_MESSAGES/netzbogen.mo)
    add_custom_command(
      OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}/${language}/LC_MESSAGES
      COMMAND ${msgfmt} --check -o ${mo} ${CMAKE_SOURCE_DIR}/po/${language}.po
      DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po
      COMMENT "Compiling the ${language} message catalog")
    list(APPEND languages ${language})
    list(APPEND catalogs ${mo})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${catalogs})
  string(JOIN " " joined ${languages})
  set(NETZBOGEN_LANGUAGES "${joined}" PARENT_SCOPE)
  set(NETZBOGEN_CATALOGS "${catalogs}" PARENT_SCOPE)
endfunction()
