# Typesets the manual with groff -ms into a PDF 1.4 document in the standard
# Helvetica fonts (none embedded). The date in the document is fixed, so the same
# source always gives the same bytes; a warning from groff fails the build, so that
# no text is lost or set wrongly without anyone noticing.
#
# usage: cmake -DSOURCE=<manual.ms> -DOUTPUT=<manual.pdf> -DVERSION=<x.y.z> -P TypesetManual.cmake
foreach(argument SOURCE OUTPUT VERSION)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "TypesetManual.cmake needs -D${argument}=...")
  endif()
endforeach()

find_program(GROFF groff REQUIRED)

# 2026-01-01 00:00:00 UTC, the time stamp that the bundle archives carry as well.
set(ENV{SOURCE_DATE_EPOCH} 1767225600)

execute_process(
  COMMAND "${GROFF}" -ms -Tpdf -dpaper=a4 -P-pa4 -ww "-dversion=${VERSION}" "${SOURCE}"
  OUTPUT_FILE "${OUTPUT}.tmp"
  ERROR_VARIABLE warnings
  RESULT_VARIABLE status)

if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "groff could not typeset ${SOURCE} (status ${status}):\n${warnings}")
endif()

file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
