# Install rules: library, public headers, CMake package and pkg-config file.
include(CMakePackageConfigHelpers)

install(TARGETS numlet EXPORT NumletTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES include/Numlet.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/numlet DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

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
  set(NUMLET_PC_CFLAGS "-DNUMLET_STATIC")
endif()
configure_file(cmake/numlet.pc.in ${PROJECT_BINARY_DIR}/numlet.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/numlet.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
