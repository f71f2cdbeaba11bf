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
