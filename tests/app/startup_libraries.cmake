# The game starts without the libraries it opens only when a feature first needs them (video
# decoding, SVG drawing, HTTP, SDL's window and sound): none of them may be loaded at start, as
# the dynamic loader lists what a start loads.
#   cmake -DHORROR=<horror> -P startup_libraries.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 "${HORROR}"
                OUTPUT_VARIABLE loaded ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 60)
if(NOT code EQUAL 0 OR NOT loaded MATCHES "libc\\.so")
  message(FATAL_ERROR "the loader did not list what the game loads (exit code ${code})\n${loaded}${err}")
endif()
foreach(library libavformat libavcodec libswscale libswresample libavutil librsvg libcairo libcurl libSDL2)
  if(loaded MATCHES "${library}[-.0-9]*\\.so")
    message(FATAL_ERROR "${library} is loaded at start; the game opens it when first needed\n${loaded}")
  endif()
endforeach()
