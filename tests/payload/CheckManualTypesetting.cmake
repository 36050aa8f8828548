# Typesets the manual twice, more than a second apart, and fails unless both runs give
# the same bytes: the build must not stamp the time into the payload.
#
# usage: cmake -DTYPESET=<TypesetManual.cmake> -DSOURCE=<manual.ms> -DVERSION=<x.y.z>
#              -DFOLDER=<scratch folder> -P CheckManualTypesetting.cmake
file(MAKE_DIRECTORY "${FOLDER}")

foreach(run first second)
  if(run STREQUAL second)
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DOUTPUT=${FOLDER}/${run}.pdf -DVERSION=${VERSION} -P ${TYPESET}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} typesetting failed")
  endif()
  file(SHA256 "${FOLDER}/${run}.pdf" ${run}Hash)
endforeach()

if(NOT firstHash STREQUAL secondHash)
  message(FATAL_ERROR "two typesettings of ${SOURCE} differ")
endif()
