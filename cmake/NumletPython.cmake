# Install rules of the Python package: python/numlet into
# NUMLET_INSTALL_PYTHONDIR under the prefix, with the library folders written
# beside it as paths relative to the package, so that a moved prefix works.
set(NUMLET_INSTALL_PYTHONDIR "${CMAKE_INSTALL_LIBDIR}/python3/site-packages" CACHE STRING
  "Folder under the prefix for the Python package numlet")
set(NUMLET_PYTHON_PACKAGE_DIR "${NUMLET_INSTALL_PYTHONDIR}/numlet")

install(DIRECTORY python/numlet DESTINATION ${NUMLET_INSTALL_PYTHONDIR}
  PATTERN "__pycache__" EXCLUDE PATTERN "_installed.py" EXCLUDE)

set(NUMLET_PYTHON_LIBRARY_DIRS "")
foreach(dir ${CMAKE_INSTALL_LIBDIR} ${CMAKE_INSTALL_BINDIR})
  if(IS_ABSOLUTE "${dir}" OR IS_ABSOLUTE "${NUMLET_PYTHON_PACKAGE_DIR}")
    set(relative "${dir}")
  else()
    file(RELATIVE_PATH relative "/${NUMLET_PYTHON_PACKAGE_DIR}" "/${dir}")
  endif()
  string(APPEND NUMLET_PYTHON_LIBRARY_DIRS "\"${relative}\", ")
endforeach()
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/python/_installed.py CONTENT
"\"\"\"Where cmake --install put the libraries, relative to this package.\"\"\"
LIBRARY_DIRS = [${NUMLET_PYTHON_LIBRARY_DIRS}]
")
install(FILES ${PROJECT_BINARY_DIR}/python/_installed.py DESTINATION ${NUMLET_PYTHON_PACKAGE_DIR})
