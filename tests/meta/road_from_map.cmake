# The road with the level chosen on the menu's map: the Mansion's pin, then Play in the selection
# window, on Casual, from a fresh data folder; it must escape.
#   cmake -DHORROR=<horror> -DDATA=<folder> -P road_from_map.cmake
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${HORROR}" --headless --autoplay --from-map --difficulty Casual --seed 3 --data-dir "${DATA}"
                OUTPUT_VARIABLE out ERROR_VARIABLE log RESULT_VARIABLE code)
message("${out}")
if(NOT log MATCHES "road: Mansion chosen on the map")
  message(FATAL_ERROR "the road did not choose its level on the map")
endif()
if(NOT log MATCHES "road: playing Mansion against Krasue in STANDARD on Casual")
  message(FATAL_ERROR "the map's Play did not start the Mansion on Casual")
endif()
if(NOT code EQUAL 0 OR NOT out MATCHES "road: escaped,")
  message(FATAL_ERROR "the road through the map did not escape (exit code ${code})")
endif()
