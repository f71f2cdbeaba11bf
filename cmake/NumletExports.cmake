# numlet_exports(TARGET MAP): a shared library exports only the symbols its
# version script MAP lists, and leaves no reference unresolved. Windows
# builds export through dllexport instead.
function(numlet_exports target map)
  if(WIN32 OR APPLE)
    return()
  endif()
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()
