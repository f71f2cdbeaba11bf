# numlet_part_option(OPTION DOC DEFAULT [NOT_HERE REASON] [MISSING...]): an
# option for a part of the build that needs something the system may lack;
# MISSING names what is not found, NOT_HERE why the part is not made for
# this target at all (no fault: e.g. Windows measures with GDI). Left to
# itself the option takes DEFAULT, or OFF with a message saying what is
# skipped and why. Turned ON while something is missing or the part is not
# made here, it stops the configuration with a clear message.
function(numlet_part_option option doc default)
  cmake_parse_arguments(PARSE_ARGV 3 part "" "NOT_HERE" "")
  set(missing ${part_UNPARSED_ARGUMENTS})
  list(JOIN missing ", " names)
  set(value ${default})
  if(NOT DEFINED CACHE{${option}} AND NOT DEFINED ${option} AND value)
    if(part_NOT_HERE)
      message(STATUS "Numlet: ${doc} not built for this target: ${part_NOT_HERE}")
      set(value OFF)
    elseif(missing)
      message(STATUS "Numlet: ${doc} skipped; not found here: ${names}")
      set(value OFF)
    endif()
  endif()
  option(${option} "${doc}" ${value})
  if(${option} AND part_NOT_HERE)
    message(FATAL_ERROR "${option} is ON, but ${doc} is not built for this target: "
      "${part_NOT_HERE}. Set -D${option}=OFF.")
  elseif(${option} AND missing)
    message(FATAL_ERROR "${option} is ON, but ${doc} needs what is not found "
      "here: ${names}. Install it, or set -D${option}=OFF.")
  endif()
endfunction()
