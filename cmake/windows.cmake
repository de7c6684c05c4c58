# SPDX-License-Identifier: Apache-2.0
# What a Windows build finds differently from a Linux one: OpenSSL's
# libcrypto cross-built by scripts/windows/openssl.sh, the header-only
# libraries taken from the build machine's Debian packages, and GoogleTest
# built from Debian's sources with the project's own compiler.
set(CHENGYU_OPENSSL_ROOT "" CACHE PATH
    "The folder with include/ and lib/libcrypto.a of the cross-built OpenSSL (scripts/windows/openssl.sh prints it)")
if(NOT EXISTS "${CHENGYU_OPENSSL_ROOT}/lib/libcrypto.a")
  message(FATAL_ERROR "Set CHENGYU_OPENSSL_ROOT to the output of scripts/windows/openssl.sh")
endif()
add_library(OpenSSL::Crypto STATIC IMPORTED)
set_target_properties(OpenSSL::Crypto PROPERTIES
  IMPORTED_LOCATION "${CHENGYU_OPENSSL_ROOT}/lib/libcrypto.a"
  INTERFACE_INCLUDE_DIRECTORIES "${CHENGYU_OPENSSL_ROOT}/include"
  INTERFACE_LINK_LIBRARIES "ws2_32;crypt32;bcrypt")

# CLI11, nlohmann-json and fast-cpp-csv-parser are headers only. Each gets a
# folder of its own that links to the build machine's copy, so that the
# cross-compiler never sees the build machine's /usr/include as a whole.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir CLI nlohmann libfccp)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps.sh")
  endif()
  file(MAKE_DIRECTORY ${host_headers}/${dir})
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir}/${dir} SYMBOLIC)
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers}/CLI)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers}/nlohmann)
add_library(fccp INTERFACE IMPORTED)
set_target_properties(fccp PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers}/libfccp)
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE)

# Version information for the Windows programs.
include(${CMAKE_CURRENT_LIST_DIR}/version_info.cmake)
