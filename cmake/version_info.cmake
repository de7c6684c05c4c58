# SPDX-License-Identifier: Apache-2.0
# chengyu_add_version_info(TARGET DESCRIPTION): gives the Windows program
# TARGET its version information (resources/windows/version.rc.in) with
# DESCRIPTION as its file description.
function(chengyu_add_version_info target description)
  get_target_property(CHENGYU_PROGRAM ${target} OUTPUT_NAME)
  if(NOT CHENGYU_PROGRAM)
    set(CHENGYU_PROGRAM ${target})
  endif()
  set(CHENGYU_FILE_DESCRIPTION ${description})
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/version.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
endfunction()
