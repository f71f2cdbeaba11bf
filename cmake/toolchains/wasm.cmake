# WebAssembly with emscripten: the core library, the fixed-pitch measurer
# and the C API as a static library, the npm package's module (js/), and
# the tests, run under Node.
#
#   cmake -S . -B build-wasm -G Ninja --toolchain cmake/toolchains/wasm.cmake
#
# NUMLET_WASM_THREADS=ON builds everything with -pthread, so that the tests
# that start threads run too; the package's module is single-threaded
# either way in a build without it (a -pthread module needs cross-origin
# isolation in browsers).
if(DEFINED ENV{EMSCRIPTEN})
  set(NUMLET_EMSCRIPTEN_ROOT $ENV{EMSCRIPTEN})
else()
  find_program(NUMLET_EM_CONFIG em-config)
  if(NOT NUMLET_EM_CONFIG)
    message(FATAL_ERROR "emscripten is not installed (scripts/install-wasm-deps)")
  endif()
  execute_process(COMMAND ${NUMLET_EM_CONFIG} EMSCRIPTEN_ROOT
    OUTPUT_VARIABLE NUMLET_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
include(${NUMLET_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emscripten finds the JavaScript parser it optimizes with among
# Debian's Node modules; the variable reaches emcc through the launchers.
if(EXISTS /usr/share/nodejs/acorn)
  set(NUMLET_EMCC_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_C_COMPILER_LAUNCHER ${NUMLET_EMCC_ENV})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${NUMLET_EMCC_ENV})
  set(CMAKE_C_LINKER_LAUNCHER ${NUMLET_EMCC_ENV})
  set(CMAKE_CXX_LINKER_LAUNCHER ${NUMLET_EMCC_ENV})
endif()

# The C API catches what the library throws (a failed allocation): C++
# exceptions are compiled in, as WebAssembly exceptions.
set(NUMLET_WASM_FLAGS "-fwasm-exceptions")
if(NUMLET_WASM_THREADS)
  string(APPEND NUMLET_WASM_FLAGS " -pthread")
endif()
set(CMAKE_C_FLAGS_INIT "${NUMLET_WASM_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${NUMLET_WASM_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${NUMLET_WASM_FLAGS} -sALLOW_MEMORY_GROWTH=1")
if(NUMLET_WASM_THREADS)
  # main runs on a thread of its own, so that the threads it starts can
  # start while it waits for them.
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -sPROXY_TO_PTHREAD -sEXIT_RUNTIME=1 -Wno-pthreads-mem-growth")
endif()

# Test programs run under Node. Emscripten's loader fetches the .wasm with
# fetch where there is one, which in Node fails on a file path: it reads
# the file instead when Node has no fetch.
find_program(NUMLET_NODE NAMES node nodejs)
if(NUMLET_NODE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NUMLET_NODE} --no-experimental-fetch)
endif()
