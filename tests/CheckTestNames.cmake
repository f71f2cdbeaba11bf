# Fails when a CTest name of a GoogleTest case carries no readable case: a
# value-parameterised case that GoogleTest could only print as its bytes
# ("40-byte object <...>"), or a name too long to read in a list. Reads the
# lists that gtest_discover_tests wrote (running ctest -N here would
# overwrite the running ctest's log).
#   cmake -DDIR=<build folder> -DLIMIT=<characters> -P CheckTestNames.cmake
file(GLOB_RECURSE lists "${DIR}/*_tests.cmake")
set(count 0)
set(bad "")
foreach(list IN LISTS lists)
  file(READ "${list}" text)
  string(REPLACE ";" "," text "${text}")
  string(REGEX MATCHALL "add_test\\(\\[=\\[[^\n]*\\]=\\] " tests "${text}")
  foreach(test IN LISTS tests)
    string(REGEX REPLACE "^add_test\\(\\[=\\[(.*)\\]=\\] $" "\\1" name "${test}")
    string(LENGTH "${name}" length)
    math(EXPR count "${count} + 1")
    if(name MATCHES "[0-9]+-byte object")
      string(APPEND bad "  unprinted case: ${name}\n")
    elseif(length GREATER LIMIT)
      string(APPEND bad "  ${length} characters: ${name}\n")
    endif()
  endforeach()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no GoogleTest lists under ${DIR}")
endif()
if(NOT bad STREQUAL "")
  message(FATAL_ERROR "test names without a readable case:\n${bad}")
endif()
message(STATUS "${count} test names, each readable and at most ${LIMIT} characters")
