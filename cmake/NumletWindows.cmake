# Windows builds: the library is Numlet.dll, and every program lands beside
# it in bin/ so that the loader finds the DLL there.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

function(numlet_windows_library target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES OUTPUT_NAME Numlet PREFIX "")
  endif()
endfunction()
