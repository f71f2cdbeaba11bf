# numlet_exports(TARGET MAP): a shared library exports only the symbols its
# version script MAP lists, leaves no reference unresolved, and calls its
# own exported functions directly (-Bsymbolic-functions: a host's function
# of the same name does not replace them for the library's calls). Windows
# builds export through dllexport instead. Sections that no export, loader
# hook or static constructor reaches are left out of the library (the objects
# are built with -ffunction-sections -fdata-sections).
function(numlet_exports target map)
  if(MSVC OR APPLE)
    return()
  endif()
  target_link_options(${target} PRIVATE "LINKER:--gc-sections")
  if(WIN32)
    return()
  endif()
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined"
                      "LINKER:-Bsymbolic-functions")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()

# numlet_compact_segments(TARGET): the ELF shared library TARGET in one
# read-only, executable segment for the headers, the code and the constant
# data, GNU ld's layout by default outside x86 Linux (separate segments
# there since binutils 2.31): each segment is padded to a page, and that
# padding took two pages of the x86-64 libnumlet. The cost is that the
# constant data is executable too; nothing is both writable and executable.
function(numlet_compact_segments target)
  if(MSVC OR APPLE OR WIN32)
    return()
  endif()
  include(CheckLinkerFlag)
  check_linker_flag(CXX "LINKER:-z,noseparate-code" NUMLET_LINKER_NOSEPARATE_CODE)
  if(NUMLET_LINKER_NOSEPARATE_CODE)
    target_link_options(${target} PRIVATE "LINKER:-z,noseparate-code")
  endif()
endfunction()
