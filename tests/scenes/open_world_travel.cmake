# Two runs of the open world in one fresh data folder, as a player starting the town twice: the
# first walks, travels by the stones and loads the town again (the saved place brings the walker
# back); the second finds the walker where the first left them; a third calls up the weather on
# the cheat pads and pictures it.
#   cmake -DHORROR=<horror> -DDATA=<folder> -DSCRIPTS=<folder of the scripts> -P open_world_travel.cmake
file(REMOVE_RECURSE "${DATA}")
foreach(run open_world_travel open_world_saved_place open_world_weather)
  execute_process(COMMAND "${HORROR}" --headless --scene OpenW --data-dir "${DATA}" --script "${SCRIPTS}/${run}.txt"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  message("${out}")
  if(NOT code EQUAL 0 OR err MATCHES "\\[error\\]")
    message("${err}")
    message(FATAL_ERROR "${run} ended with exit code ${code}")
  endif()
endforeach()
