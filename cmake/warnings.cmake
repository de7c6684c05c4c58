# SPDX-License-Identifier: Apache-2.0
# chengyu_warnings: the compiler warnings of the project's own code, as a
# target that each of its libraries and programs links privately, so that
# code built from elsewhere (GoogleTest's sources on Windows) keeps its own.
# With CHENGYU_WERROR, shadowing and narrowing conversions are warned of too,
# and any warning fails the build.
add_library(chengyu_warnings INTERFACE)
target_compile_options(chengyu_warnings INTERFACE -Wall -Wextra)
if(CHENGYU_WERROR)
  target_compile_options(chengyu_warnings INTERFACE -Wshadow -Wconversion -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 optimising (Release, and the MinGW build) warns of overlapping
  # copies inside libstdc++'s own string concatenation (GCC bug 105329), a
  # false alarm that -Werror would turn into a failed build.
  target_compile_options(chengyu_warnings INTERFACE -Wno-restrict)
endif()

# Links chengyu_warnings into every library and program defined in the
# folder dir and the folders below it that lie in the source tree; called
# once, after the last add_subdirectory, so that a target added anywhere
# gets the warnings without naming them.
function(chengyu_add_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${target} PRIVATE chengyu_warnings)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subdir}" NORMALIZE inside)
    if(inside)
      chengyu_add_warnings(${subdir})
    endif()
  endforeach()
endfunction()
