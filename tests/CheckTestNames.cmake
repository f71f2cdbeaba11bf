# Fails when a CTest name carries no readable case: a value-parameterised
# case that GoogleTest could only print as its bytes ("40-byte object
# <...>"), or a name too long to read in a list.
#   cmake -DCTEST=<ctest> -DDIR=<build folder> -DLIMIT=<characters> -P CheckTestNames.cmake
execute_process(COMMAND ${CTEST} --test-dir ${DIR} -N
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed: ${listing}")
endif()
string(REPLACE ";" "," listing "${listing}")
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" tests "${listing}")
list(LENGTH tests count)
if(count EQUAL 0)
  message(FATAL_ERROR "no tests listed in ${DIR}")
endif()
set(bad "")
foreach(test IN LISTS tests)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${test}")
  string(LENGTH "${name}" length)
  if(name MATCHES "[0-9]+-byte object")
    string(APPEND bad "  unprinted case: ${name}\n")
  elseif(length GREATER LIMIT)
    string(APPEND bad "  ${length} characters: ${name}\n")
  endif()
endforeach()
if(NOT bad STREQUAL "")
  message(FATAL_ERROR "test names without a readable case:\n${bad}")
endif()
message(STATUS "${count} test names, each readable and at most ${LIMIT} characters")
