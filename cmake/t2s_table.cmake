# SPDX-License-Identifier: Apache-2.0
# Writes OUT, the rows of a C++ table of OpenCC's traditional-to-simplified
# characters sorted by their UTF-8 bytes, from IN: OpenCC's TSCharacters
# dictionary as opencc_dict writes it in text ("traditional<TAB>simplified
# [alternatives]" a line). Each character takes the first simplified form,
# as OpenCC does. Run with cmake -DIN=... -DOUT=... -P t2s_table.cmake.
file(STRINGS "${IN}" lines ENCODING UTF-8)
list(SORT lines)
set(rows "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^\t]+)\t([^ ]+)")
    string(APPEND rows "    {\"${CMAKE_MATCH_1}\", \"${CMAKE_MATCH_2}\"},\n")
  endif()
endforeach()
file(WRITE "${OUT}" "// Generated from OpenCC's TSCharacters dictionary by cmake/t2s_table.cmake.\n${rows}")
