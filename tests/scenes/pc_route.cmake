# Two runs of the keyboard-and-mouse game in one fresh data folder, as a player starting it twice:
# the first plays the route (menu, level, finish, loading, key, pause, menu) and binds Forward to
# F; the second finds F on the controls page and walks with it, and continues where the first left.
# The first also pictures the menu and its graphics page (pc-main-menu.png, pc-graphics.png in the
# working folder).
#   cmake -DHORROR=<horror> -DDATA=<folder> -DSCRIPTS=<folder of the scripts> -P pc_route.cmake
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/pc-main-menu.png" "${CMAKE_CURRENT_BINARY_DIR}/pc-graphics.png")
foreach(run pc_route_first pc_route_second)
  execute_process(COMMAND "${HORROR}" --headless --pc --data-dir "${DATA}" --script "${SCRIPTS}/${run}.txt"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  message("${out}")
  if(NOT code EQUAL 0)
    message("${err}")
    message(FATAL_ERROR "${run} ended with exit code ${code}")
  endif()
endforeach()
foreach(picture pc-main-menu.png pc-graphics.png)
  if(NOT EXISTS "${CMAKE_CURRENT_BINARY_DIR}/${picture}")
    message(FATAL_ERROR "the first run drew no ${picture}")
  endif()
endforeach()
