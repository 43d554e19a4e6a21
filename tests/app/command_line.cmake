# Bad command lines: each is refused with the usage and exit code 2 (a scene that is not there:
# exit code 1), before the game runs a frame.
#   cmake -DHORROR=<horror> -DDATA=<folder> -P command_line.cmake

# Checks the exit code and what stderr says of the run that filled `code` and `err`.
function(judge expected what)
  if(NOT code STREQUAL expected)
    message(FATAL_ERROR "horror ${what}: exit code ${code}, expected ${expected}\n${out}${err}")
  endif()
  if(expected EQUAL 2 AND NOT err MATCHES "Usage:")
    message(FATAL_ERROR "horror ${what}: no usage on stderr\n${err}")
  endif()
  if(err MATCHES "[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]")
    message(FATAL_ERROR "horror ${what}: a number far longer than anything given\n${err}")
  endif()
endfunction()

set(cases
  "2|--frames|-1"
  "2|--frames|1.5"
  "2|--frames|99999999999999999999"
  "2|--seed|-1"
  "2|--seed|18446744073709551616"
  "2|--seed|1e3"
  "2|--no-such-flag"
  "1|--headless|--scene|NoSuchScene|--frames|5"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" words "${case}")
  list(POP_FRONT words expected)
  execute_process(COMMAND "${HORROR}" --data-dir "${DATA}" ${words}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 60)
  judge(${expected} "${words}")
  if(expected EQUAL 1 AND NOT err MATCHES "no scene \"NoSuchScene\"")
    message(FATAL_ERROR "horror ${words}: the missing scene is not named\n${err}")
  endif()
endforeach()

# An empty name or folder (a list would drop the empty argument, so each is written out).
foreach(flag --dump-scene --scene --screenshots)
  execute_process(COMMAND "${HORROR}" --data-dir "${DATA}" --headless --frames 1 ${flag} ""
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 60)
  judge(2 "${flag} \"\"")
endforeach()
execute_process(COMMAND "${HORROR}" --headless --frames 1 --data-dir ""
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 60)
judge(2 "--data-dir \"\"")
