# numlet_exports(TARGET MAP): a shared library exports only the symbols its
# version script MAP lists, and leaves no reference unresolved. Windows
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
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()
