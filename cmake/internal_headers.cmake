# SPDX-License-Identifier: Apache-2.0
# chengyu_internal_headers(target lib): lets target include the internal
# headers of the library lib, those kept beside its sources rather than in
# its include/ folder, as "name.hpp". Only for the white-box tests, fuzzers
# and benchmarks that exercise a library's inside (its line format, its
# system-call table, a window's controls); no library or program calls it,
# so that the build keeps every layer to the public headers of the layers
# below it.
function(chengyu_internal_headers target lib)
  # Read when the build is generated, since lib may be defined after target.
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${lib},SOURCE_DIR>)
endfunction()
