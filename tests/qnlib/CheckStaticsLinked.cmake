# Fails unless every unit of qnlib is in the program PROBE. A unit is linked as a whole
# object file, so one of its statics being defined there means all of them are, and its
# start-up code with them.
if(NOT NM OR NOT PROBE)
  message(FATAL_ERROR "usage: cmake -DNM=<nm> -DPROBE=<executable> -P CheckStaticsLinked.cmake")
endif()

execute_process(COMMAND ${NM} -C --defined-only ${PROBE}
  OUTPUT_VARIABLE symbols
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${PROBE}")
endif()

set(tables
  SampleDataIds ItemIds PluginStateIds ClientServerMessageIds AudioFileTreeIds
  LookAndFeelIds ImpulseIds WaveformDisplayIds LayoutIds ColourSchemeIds
  SpectrumAnalyzerConfigurationIds DbRangeIds)

set(required
  QnLib::libraryLocks::third
  QnLib::oneTenBillionth
  QnLib::threeOverLnTwo
  QnLib::rangeSpan
  QnLib::StaticWindows::rectangular
  QnLib::TextTable::startupCell)
foreach(table ${tables})
  list(APPEND required "QnLib::${table}::allInOrder")
endforeach()

set(missing "")
foreach(symbol ${required})
  string(FIND "${symbols}" " ${symbol}\n" position)
  if(position EQUAL -1)
    list(APPEND missing ${symbol})
  endif()
endforeach()

if(missing)
  message(FATAL_ERROR "qnlib units missing from ${PROBE}: ${missing}")
endif()
list(LENGTH required count)
message(STATUS "all ${count} checked qnlib statics are linked into ${PROBE}")
