# SPDX-License-Identifier: Apache-2.0
# Writes OUT, the rows of a C++ table of pinyin mends, from IN, the mends
# table data/pinyin-mends.tsv (idiom, data pinyin, mended pinyin, evidence;
# a header line first; no semicolons, which CMake reads as list breaks): one {idiom, data pinyin, mended pinyin} row each,
# as UTF-8 string literals. Run with cmake -DIN=... -DOUT=... -P
# pinyin_mends_table.cmake.
file(STRINGS "${IN}" lines ENCODING UTF-8)
list(POP_FRONT lines)
set(rows "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^\t]+)\t([^\t]+)\t([^\t]+)\t")
    string(APPEND rows "    {\"${CMAKE_MATCH_1}\", \"${CMAKE_MATCH_2}\", \"${CMAKE_MATCH_3}\"},\n")
  else()
    message(FATAL_ERROR "${IN}: a row without idiom, data pinyin, mended pinyin and evidence: ${line}")
  endif()
endforeach()
file(WRITE "${OUT}" "// Generated from data/pinyin-mends.tsv by cmake/pinyin_mends_table.cmake.\n${rows}")
