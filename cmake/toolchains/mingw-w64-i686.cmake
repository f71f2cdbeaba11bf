# Cross build for 32-bit Windows with Debian's mingw-w64 (posix thread model),
# tests run under Wine.
set(NUMLET_MINGW_TRIPLET i686-w64-mingw32)
# Doubles are computed in SSE2 registers, not in the x87's extended
# precision, so that every intermediate result is rounded to double exactly
# as on the other platforms.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
