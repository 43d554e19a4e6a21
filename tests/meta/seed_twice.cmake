# One seed played twice, each in a fresh data folder: the bot must play the same game, so the two
# analytics streams are the same line for line once the wall-clock fields are taken out.
#   cmake -DHORROR=<horror> -DDATA=<folder> -P seed_twice.cmake
foreach(run 1 2)
  set(folder "${DATA}/run${run}")
  file(REMOVE_RECURSE "${folder}")
  execute_process(COMMAND "${HORROR}" --headless --autoplay --scene Mansion --difficulty Casual --seed 3
                          --data-dir "${folder}"
                  OUTPUT_VARIABLE out ERROR_QUIET RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run} ended with exit code ${code}:\n${out}")
  endif()
  file(READ "${folder}/analytics.jsonl" stream)
  string(REGEX REPLACE "\"Local time\":\"[^\"]*\"" "\"Local time\":\"\"" stream "${stream}")
  if(NOT stream MATCHES "\"event\":\"Start\"")
    message(FATAL_ERROR "run ${run} sent no Start event:\n${stream}")
  endif()
  set(stream${run} "${stream}")
  # The result line apart from its wall time.
  string(REGEX MATCH "autoplay: [^,]*, bags [0-9/]+, game [0-9.]+ s" result${run} "${out}")
endforeach()
if(NOT stream1 STREQUAL stream2)
  message(FATAL_ERROR "one seed played twice sent different analytics:\n--- first\n${stream1}\n--- second\n${stream2}")
endif()
if(NOT result1 STREQUAL result2 OR result1 STREQUAL "")
  message(FATAL_ERROR "one seed played twice ended apart: '${result1}' and '${result2}'")
endif()
