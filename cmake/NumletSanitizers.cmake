# Sanitizer and fuzzer instrumentation for every target of the build.
#
#   -DNUMLET_SANITIZE=address,undefined   AddressSanitizer + UBSan
#   -DNUMLET_SANITIZE=thread              ThreadSanitizer
#   -DNUMLET_BUILD_FUZZERS=ON             libFuzzer targets in fuzz/ (Clang),
#                                         which imply address,undefined
#
# Every finding aborts (-fno-sanitize-recover=all), so that a test or a fuzz
# run fails on it.
if(NUMLET_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NUMLET_BUILD_FUZZERS needs Clang (libFuzzer)")
  endif()
  if(NUMLET_SANITIZE STREQUAL "")
    set(NUMLET_SANITIZE "address,undefined")
  endif()
  # Coverage feedback for the library; the fuzz targets link the driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(NOT NUMLET_SANITIZE STREQUAL "")
  if(MSVC)
    message(FATAL_ERROR "NUMLET_SANITIZE is for GCC and Clang")
  endif()
  add_compile_options(-fsanitize=${NUMLET_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${NUMLET_SANITIZE})
  # A sanitized shared library takes the sanitizer runtime from the
  # executable that loads it, so its references to the runtime stay open:
  # the last -z option wins over any --no-undefined a library asks for.
  if(NOT WIN32 AND NOT APPLE)
    string(APPEND CMAKE_CXX_CREATE_SHARED_LIBRARY " -Wl,-z,undefs")
    string(APPEND CMAKE_C_CREATE_SHARED_LIBRARY " -Wl,-z,undefs")
  endif()
endif()
