# Windows builds: the library is Numlet.dll, and every program lands beside
# it in bin/ so that the loader finds the DLL there.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# The module definition of the DLL for this architecture: the exports under
# the names of both compilers, with pinned ordinals (scripts/gen-windows-def).
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(NUMLET_DEF_ARCH i686)
  set(NUMLET_DLLTOOL_MACHINE i386)
else()
  set(NUMLET_DEF_ARCH x86_64)
  set(NUMLET_DLLTOOL_MACHINE i386:x86-64)
endif()
set(NUMLET_DEF_FILE ${PROJECT_SOURCE_DIR}/cmake/windows/Numlet-${NUMLET_DEF_ARCH}.def)

# Numlet.lib, the import library in the Microsoft format that hosts built
# with the Microsoft compiler (or clang in its mode) link, is made from the
# module definition by llvm-dlltool; ld's libNumlet.dll.a does not serve them.
find_program(NUMLET_LLVM_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool)
if(NUMLET_SHARED AND NOT NUMLET_LLVM_DLLTOOL)
  message(STATUS "Numlet: the Microsoft-format import library Numlet.lib skipped; "
    "missing here: llvm-dlltool (Debian package llvm-14)")
endif()

function(numlet_windows_library target)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "SHARED_LIBRARY")
    return()
  endif()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME Numlet PREFIX "")
  if(MINGW)
    target_sources(${target} PRIVATE ${NUMLET_DEF_FILE}
      ${PROJECT_SOURCE_DIR}/src/platform/DemangleStub_win32.cpp)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${NUMLET_DEF_FILE})
  endif()
  if(NUMLET_LLVM_DLLTOOL)
    set(lib ${PROJECT_BINARY_DIR}/Numlet.lib)
    add_custom_command(OUTPUT ${lib}
      COMMAND ${NUMLET_LLVM_DLLTOOL} -m ${NUMLET_DLLTOOL_MACHINE} -d ${NUMLET_DEF_FILE} -l ${lib}
      DEPENDS ${NUMLET_DEF_FILE}
      COMMENT "Microsoft-format import library Numlet.lib")
    add_custom_target(${target}_microsoft_import_library ALL DEPENDS ${lib})
    set_property(TARGET ${target} PROPERTY NUMLET_MICROSOFT_IMPORT_LIBRARY ${lib})
  endif()
endfunction()
