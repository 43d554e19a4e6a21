# Fails when a folder includes a header from a folder above it: the engine knows no game, and level
# play (the level and the monsters) does not reach the menus or the executable.
#   cmake -DSOURCE=<checkout> -P layers.cmake
set(rules
  "engine|core|level|enemies|meta|additions|scenes|app"
  "level|meta|app"
  "enemies|meta|app")
set(found "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  list(JOIN parts "|" above)
  file(GLOB_RECURSE files "${SOURCE}/${folder}/*.h" "${SOURCE}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^#include \"(${above})/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH rel "${SOURCE}" "${file}")
      string(APPEND found "  ${rel}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes against the layering:\n${found}")
endif()
