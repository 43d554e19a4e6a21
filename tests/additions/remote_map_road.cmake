# The road to Map1, which comes as a content bundle, with the content server running on a free
# 127.0.0.1 port: the first run downloads the bundle once and escapes on Casual; the second run, in
# the same data folder, escapes again from the cached bundle without a single bundle request.
#   cmake -DHORROR=<horror> -DSERVER=<content-server> -DBUNDLES=<folder of .bundle files>
#         -DKEY=<public key file> -DDATA=<folder> -P remote_map_road.cmake
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}/server/bundles" "${DATA}/game")
file(COPY "${BUNDLES}/Map1.bundle" DESTINATION "${DATA}/server/bundles")
file(READ "${KEY}" key)
string(STRIP "${key}" key)

# The server runs in the background (it stops by itself after --lifetime, should this script die).
execute_process(COMMAND sh -c "\"$0\" \"$1\" --port 0 --port-file \"$2\" --lifetime 900 >\"$3\" 2>&1 & echo $! >\"$4\""
                        "${SERVER}" "${DATA}/server" "${DATA}/port" "${DATA}/server.log" "${DATA}/server.pid"
                RESULT_VARIABLE started)
if(NOT started EQUAL 0)
  message(FATAL_ERROR "the content server did not start")
endif()
file(READ "${DATA}/server.pid" pid)
string(STRIP "${pid}" pid)
foreach(i RANGE 100)
  if(EXISTS "${DATA}/port")
    break()
  endif()
  execute_process(COMMAND sleep 0.05)
endforeach()
if(NOT EXISTS "${DATA}/port")
  execute_process(COMMAND kill ${pid})
  message(FATAL_ERROR "the content server gave no port")
endif()
file(READ "${DATA}/port" port)
string(STRIP "${port}" port)
set(base "http://127.0.0.1:${port}")

function(bundle_requests out)
  file(DOWNLOAD "${base}/_stats" "${DATA}/stats.json" STATUS status)
  file(READ "${DATA}/stats.json" stats)
  string(JSON n ERROR_VARIABLE missing GET "${stats}" "/bundles/Map1.bundle")
  if(missing)
    set(n 0)
  endif()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

set(failure "")
foreach(run 1 2)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "HORROR_SETTING_remote__bundleBaseUrl=${base}/bundles"
                          "HORROR_SETTING_bundles__publicKey=${key}"
                          "${HORROR}" --headless --autoplay --level Map1 --seed ${run} --data-dir "${DATA}/game"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  message("${out}")
  bundle_requests(requests)
  if(NOT code EQUAL 0 OR NOT out MATCHES "road: escaped")
    set(failure "run ${run} did not escape (exit code ${code})")
  elseif(NOT out MATCHES "Loading > Map1 > ")
    set(failure "run ${run} did not play Map1")
  elseif(NOT requests EQUAL 1)
    set(failure "after run ${run} the bundle was asked for ${requests} times, not once")
  endif()
  if(failure)
    break()
  endif()
endforeach()
execute_process(COMMAND kill ${pid})
if(failure)
  message(FATAL_ERROR "${failure}")
endif()
