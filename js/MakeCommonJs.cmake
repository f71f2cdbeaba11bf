# cmake -DIN=api.js -DOUT=api.cjs -P MakeCommonJs.cmake: the CommonJS copy of
# an ES module that imports nothing and exports once, in a last statement
# "export { a, b, ... };".
file(READ ${IN} source)
string(REGEX MATCHALL "(^|\n)(import|export)[ {]" statements "${source}")
list(LENGTH statements count)
string(FIND "${source}" "\nexport {" at REVERSE)
if(NOT count EQUAL 1 OR at EQUAL -1)
  message(FATAL_ERROR "${IN}: expected no import and one export statement, at the end")
endif()
string(SUBSTRING "${source}" 0 ${at} body)
math(EXPR after "${at} + 9")
string(SUBSTRING "${source}" ${after} -1 names)
file(WRITE ${OUT} "\"use strict\";\n${body}\nmodule.exports = {${names}")
