# Makes (ACTION=make) or removes (ACTION=remove) the locale de_DE.UTF-8 in
# the folder DIR. Making it never fails: without localedef or the locale
# sources the folder stays empty, and the locale test says why it skips.
file(REMOVE_RECURSE "${DIR}")
if(ACTION STREQUAL "make")
  file(MAKE_DIRECTORY "${DIR}")
  find_program(LOCALEDEF localedef)
  if(NOT LOCALEDEF)
    message(STATUS "localedef not found: no locale made")
    return()
  endif()
  # localedef exits with 1 for warnings about the sources; the test checks
  # the locale itself.
  execute_process(COMMAND ${LOCALEDEF} -i de_DE -f UTF-8 "${DIR}/de_DE.UTF-8"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  message(STATUS "localedef de_DE.UTF-8: exit code ${result} ${errors}")
endif()
