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
endif()
