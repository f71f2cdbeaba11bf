# numlet_part_option(OPTION DOC DEFAULT [MISSING...]): an option for a part of
# the build that needs something the system may lack; MISSING names what is
# not there. Left to itself the option takes DEFAULT, or OFF with a message
# saying what is skipped and why when something is missing. Turned ON while
# something is missing, it stops the configuration with a clear message.
function(numlet_part_option option doc default)
  set(missing ${ARGN})
  set(value ${default})
  if(NOT DEFINED CACHE{${option}} AND NOT DEFINED ${option} AND value AND missing)
    list(JOIN missing ", " names)
    message(STATUS "Numlet: ${doc} skipped; missing here: ${names}")
    set(value OFF)
  endif()
  option(${option} "${doc}" ${value})
  if(${option} AND missing)
    list(JOIN missing ", " names)
    message(FATAL_ERROR "${option} is ON, but ${doc} needs what is missing "
      "here: ${names}. Install it, or set -D${option}=OFF.")
  endif()
endfunction()
