# SPDX-License-Identifier: Apache-2.0
# The manual pages chengyu(1), chengyu-cli(1) and recorddb(1), made by
# help2man from each built program's --help and --version in a UTF-8 locale
# (so that their Chinese stays Chinese), into share/man/man1/ of the build
# folder, and installed there. None on Windows, nor without help2man
# (scripts/install-deps.sh installs it).
if(WIN32)
  return()
endif()
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(STATUS "help2man not found: no manual pages")
  return()
endif()

set(man_dir ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man1)
set(man_pages)
# Adds the page NAME.1 of the program target with the one-line description.
function(chengyu_man_page target name description version)
  if(NOT TARGET ${target})
    return()
  endif()
  set(page ${man_dir}/${name}.1)
  set(version_option)
  if(version)
    set(version_option --version-string=${version})
  endif()
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${HELP2MAN} --no-info --locale=C.UTF-8 ${version_option} --name=${description} --output=${page} $<TARGET_FILE:${target}>
    DEPENDS ${target}
    COMMENT "Making the manual page ${name}(1)"
    VERBATIM)
  set(man_pages ${man_pages} ${page} PARENT_SCOPE)
endfunction()
chengyu_man_page(chengyu chengyu "dictionary of Chinese idioms" ${PROJECT_VERSION})
chengyu_man_page(chengyu_cli chengyu-cli "look up Chinese idioms from a terminal" ${PROJECT_VERSION})
chengyu_man_page(recorddb_tool recorddb "create, inspect and maintain record database files" "")
add_custom_target(chengyu_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
