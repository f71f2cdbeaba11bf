# Writes the manual page numlet(1) from the tool's --help texts with
# help2man: the top level's, and a section for each subcommand made from
# its own --help (options and examples).
#
#   cmake -DHELP2MAN=help2man -DTOOL=path/to/numlet -DOUTPUT=numlet.1 -P ManPage.cmake
foreach(variable IN ITEMS HELP2MAN TOOL OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ManPage.cmake: -D${variable}=... is missing")
  endif()
endforeach()
set(name "display texts for double values and object names")
get_filename_component(work "${OUTPUT}" DIRECTORY)
set(include "${work}/numlet.h2m")

function(help2man output)
  execute_process(COMMAND "${HELP2MAN}" --no-info --name "${name}" ${ARGN} "${TOOL}"
    OUTPUT_VARIABLE page RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man ${ARGN} failed: ${error}")
  endif()
  set(${output} "${page}" PARENT_SCOPE)
endfunction()

set(sections "")
foreach(subcommand IN ITEMS format split shorten extend)
  help2man(page "--help-option=${subcommand} --help")
  # Everything from the synopsis on, its sections one level down.
  string(FIND "${page}" ".SH SYNOPSIS" start)
  if(start LESS 0)
    message(FATAL_ERROR "help2man wrote no synopsis for ${subcommand}")
  endif()
  string(SUBSTRING "${page}" ${start} -1 body)
  string(REGEX REPLACE "(^|\n)\\.SH \"?([^\n\"]*)\"?" "\\1.SS \"\\2\"" body "${body}")
  string(APPEND sections "[NUMLET ${subcommand}]\n${body}\n")
endforeach()
string(REGEX MATCHALL "\\[NUMLET [a-z]+\\]" names "${sections}")
foreach(section IN LISTS names)
  string(TOUPPER "${section}" upper)
  string(REPLACE "${section}" "${upper}" sections "${sections}")
endforeach()
file(WRITE "${include}" "${sections}")

help2man(page --include "${include}")
file(WRITE "${OUTPUT}" "${page}")
