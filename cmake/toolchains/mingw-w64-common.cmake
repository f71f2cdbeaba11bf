# Shared part of the mingw-w64 toolchain files; NUMLET_MINGW_TRIPLET names the
# target. The run-time support libraries (libgcc, libstdc++ and, through
# -static, winpthread) are linked statically, so the DLL and the test
# programs import system DLLs only.
set(CMAKE_SYSTEM_NAME Windows)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${NUMLET_MINGW_TRIPLET})

set(CMAKE_C_COMPILER ${NUMLET_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NUMLET_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NUMLET_MINGW_TRIPLET}-windres)

# Libraries, headers and packages come from the mingw-w64 root and from the
# prefixes named in CMAKE_PREFIX_PATH (a cross-built Numlet installed there,
# say), never from the build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${NUMLET_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(NUMLET_STATIC_RUNTIME "-static-libgcc -static-libstdc++ -static")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${NUMLET_STATIC_RUNTIME}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${NUMLET_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${NUMLET_STATIC_RUNTIME}")

find_program(NUMLET_WINE wine)
if(NUMLET_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NUMLET_WINE})
endif()
