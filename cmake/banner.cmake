# SPDX-License-Identifier: Apache-2.0
# The banner pictures, drawn at build time by draw_banner from the version
# and SITE_URL: CHENGYU_BANNER_1X and CHENGYU_BANNER_2X name the BMP files
# (350 x 37 and 700 x 74), which the target chengyu_banner makes. A
# cross-build builds draw_banner for the build machine first.
set(CHENGYU_BANNER_1X ${PROJECT_BINARY_DIR}/banner/banner.bmp)
set(CHENGYU_BANNER_2X ${PROJECT_BINARY_DIR}/banner/banner-2x.bmp)
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(draw_banner_dir ${PROJECT_BINARY_DIR}/banner/host)
  ExternalProject_Add(draw_banner_host
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/resources/banner
    BINARY_DIR ${draw_banner_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${draw_banner_dir}/draw_banner)
  set(draw_banner ${draw_banner_dir}/draw_banner)
  set(draw_banner_target draw_banner_host)
else()
  add_subdirectory(${PROJECT_SOURCE_DIR}/resources/banner ${PROJECT_BINARY_DIR}/banner/draw_banner)
  set(draw_banner $<TARGET_FILE:draw_banner>)
  set(draw_banner_target draw_banner)
endif()
set(banner_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
# Rewritten only when the version or the address changes, which draws anew.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/banner/settings.txt CONTENT "${banner_version} ${SITE_URL}\n")
add_custom_command(
  OUTPUT ${CHENGYU_BANNER_1X} ${CHENGYU_BANNER_2X}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          ${draw_banner} ${CHENGYU_BANNER_1X} 1 ${banner_version} ${SITE_URL}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          ${draw_banner} ${CHENGYU_BANNER_2X} 2 ${banner_version} ${SITE_URL}
  DEPENDS ${draw_banner_target} ${PROJECT_SOURCE_DIR}/resources/banner/draw_banner.cpp
          ${PROJECT_BINARY_DIR}/banner/settings.txt
  COMMENT "Drawing the banner for ${SITE_URL}"
  VERBATIM)
add_custom_target(chengyu_banner DEPENDS ${CHENGYU_BANNER_1X} ${CHENGYU_BANNER_2X})
