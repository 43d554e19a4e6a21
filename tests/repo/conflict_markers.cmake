# Fails when a tracked file still holds the markers of an unresolved merge.
#   cmake -DSOURCE=<checkout> -P conflict_markers.cmake
find_package(Git QUIET)
if(NOT GIT_FOUND OR NOT EXISTS "${SOURCE}/.git")
  message("not a git checkout; nothing to check")
  return()
endif()
execute_process(COMMAND "${GIT_EXECUTABLE}" grep -nE "^(<{7}|>{7})( |$)|^={7}$" -- .
                WORKING_DIRECTORY "${SOURCE}" OUTPUT_VARIABLE hits RESULT_VARIABLE code)
if(code EQUAL 0)
  message(FATAL_ERROR "unresolved merge conflict markers:\n${hits}")
elseif(NOT code EQUAL 1)
  message(FATAL_ERROR "git grep failed with exit code ${code}")
endif()
