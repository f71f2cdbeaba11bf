# Install rules: library, public headers, CMake package and pkg-config file.
include(CMakePackageConfigHelpers)

# A static library brings its link dependencies along: the platform
# libraries always, FreeType, fontconfig and iconv with the font measurer.
# NumletConfig.cmake finds them for the host.
set(NUMLET_INSTALL_TARGETS numlet)
set(NUMLET_DEPENDENCIES "")
if(NOT NUMLET_SHARED)
  set_target_properties(numlet_platform_libs PROPERTIES EXPORT_NAME platform_libs)
  list(APPEND NUMLET_INSTALL_TARGETS numlet_platform_libs)
  list(APPEND NUMLET_DEPENDENCIES Threads)
endif()
if(TARGET numlet_measure)
  set_target_properties(numlet_measure PROPERTIES EXPORT_NAME measure)
  list(APPEND NUMLET_INSTALL_TARGETS numlet_measure)
  if(NOT NUMLET_SHARED)
    list(APPEND NUMLET_DEPENDENCIES Freetype Fontconfig Iconv)
  endif()
endif()

install(TARGETS ${NUMLET_INSTALL_TARGETS} EXPORT NumletTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Beside libNumlet.dll.a, the import library of Microsoft-ABI hosts.
if(TARGET numlet)
  get_target_property(NUMLET_MICROSOFT_IMPORT_LIBRARY numlet NUMLET_MICROSOFT_IMPORT_LIBRARY)
  if(NUMLET_MICROSOFT_IMPORT_LIBRARY)
    install(FILES ${NUMLET_MICROSOFT_IMPORT_LIBRARY} DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
endif()
install(FILES include/Numlet.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/numlet DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  PATTERN "*.in" EXCLUDE)
install(FILES ${NUMLET_GENERATED_INCLUDE}/numlet/Version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/numlet)

install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(NUMLET_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Numlet)
install(EXPORT NumletTargets NAMESPACE Numlet:: DESTINATION ${NUMLET_CMAKE_DIR})
configure_package_config_file(cmake/NumletConfig.cmake.in
  ${PROJECT_BINARY_DIR}/NumletConfig.cmake INSTALL_DESTINATION ${NUMLET_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/NumletConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/NumletConfig.cmake
              ${PROJECT_BINARY_DIR}/NumletConfigVersion.cmake
        DESTINATION ${NUMLET_CMAKE_DIR})

if(NUMLET_SHARED)
  set(NUMLET_PC_CFLAGS "")
else()
  set(NUMLET_PC_CFLAGS " -DNUMLET_STATIC")
endif()
# The name a host links: on Windows the DLL's import library
# libNumlet.dll.a (or the static libnumlet.a).
get_target_property(NUMLET_PC_LIBRARY numlet OUTPUT_NAME)
if(NOT NUMLET_PC_LIBRARY)
  set(NUMLET_PC_LIBRARY numlet)
endif()
# What a static link needs besides the library (pkg-config --static): the
# C++ run-time, which a C host's linker does not bring (the libraries the
# C++ compiler links and the C compiler does not), and the platform's.
set(NUMLET_PC_PRIVATE "")
foreach(library IN LISTS CMAKE_CXX_IMPLICIT_LINK_LIBRARIES)
  if(NOT library IN_LIST CMAKE_C_IMPLICIT_LINK_LIBRARIES AND library MATCHES "^[A-Za-z0-9_+.-]+$")
    string(APPEND NUMLET_PC_PRIVATE " -l${library}")
  endif()
endforeach()
if(WIN32)
  string(APPEND NUMLET_PC_PRIVATE " -lgdi32")
else()
  string(APPEND NUMLET_PC_PRIVATE " -pthread")
endif()
set(NUMLET_PC_LIBS_PRIVATE "Libs.private:${NUMLET_PC_PRIVATE}")
# The pkg-config file finds its prefix from where it lies, so that it holds
# after `cmake --install --prefix` and when the prefix is moved.
set(NUMLET_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${NUMLET_PC_DIR}")
  set(NUMLET_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH NUMLET_PC_UP "/${NUMLET_PC_DIR}" "/")
  string(REGEX REPLACE "/$" "" NUMLET_PC_UP "${NUMLET_PC_UP}")
  set(NUMLET_PC_PREFIX "\${pcfiledir}/${NUMLET_PC_UP}")
endif()
configure_file(cmake/numlet.pc.in ${PROJECT_BINARY_DIR}/numlet.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/numlet.pc DESTINATION ${NUMLET_PC_DIR})
if(TARGET numlet_measure)
  set(NUMLET_MEASURE_PC_CFLAGS "")
  if(NOT NUMLET_SHARED)
    set(NUMLET_MEASURE_PC_CFLAGS " -DNUMLET_MEASURE_STATIC")
  endif()
  configure_file(cmake/numlet-measure.pc.in ${PROJECT_BINARY_DIR}/numlet-measure.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/numlet-measure.pc DESTINATION ${NUMLET_PC_DIR})
endif()
include(cmake/NumletPython.cmake)
