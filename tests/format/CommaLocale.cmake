# Makes (ACTION=make) or removes (ACTION=remove) the locale de_DE.UTF-8 in
# the folder DIR. Without localedef or the locale's sources (Debian's
# locales package) the folder stays empty and the locale test says why it
# skips; with both, a locale that cannot be made is a failure.
file(REMOVE_RECURSE "${DIR}")
if(NOT ACTION STREQUAL "make")
  return()
endif()
file(MAKE_DIRECTORY "${DIR}")
find_program(LOCALEDEF localedef)
find_file(SOURCES de_DE PATHS /usr/share/i18n/locales NO_DEFAULT_PATH)
if(NOT LOCALEDEF OR NOT SOURCES)
  message(STATUS "no localedef or no de_DE locale sources: no locale made")
  return()
endif()
# localedef exits with 1 for mere warnings about the sources; what counts is
# the numeric category it writes.
execute_process(COMMAND ${LOCALEDEF} -i de_DE -f UTF-8 "${DIR}/de_DE.UTF-8"
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT EXISTS "${DIR}/de_DE.UTF-8/LC_NUMERIC")
  message(FATAL_ERROR "localedef could not make de_DE.UTF-8 (exit code ${result}): ${errors}")
endif()
