# Helpers shared by every folder's CMakeLists.txt.
include(GoogleTest)

# horror_library(NAME [DEPS ...]): a static library from every .cpp beside the calling CMakeLists.txt.
# The project root is the include root, so headers are included as "engine/scene/object.h".
function(horror_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# horror_test(NAME [SOURCES ...] DEPS ...): a GoogleTest program registered with ctest.
# Without SOURCES it takes every .cpp beside the calling CMakeLists.txt.
function(horror_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE HORROR_CONTENT_DIR="${HORROR_CONTENT_DIR}"
                                             HORROR_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endfunction()

# horror_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program (not run by ctest).
function(horror_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE HORROR_CONTENT_DIR="${HORROR_CONTENT_DIR}")
endfunction()

# horror_soname(VAR NAME LIBRARIES): the SONAME of libNAME, one of the full paths in LIBRARIES (as
# pkg-config lists them), for a library the game opens itself at run time instead of linking it.
function(horror_soname var name libraries)
  foreach(path ${libraries})
    get_filename_component(file "${path}" NAME)
    if(file MATCHES "^lib${name}[-.0-9]*\\.so")
      execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${path}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
      if(NOT failed AND dump MATCHES "SONAME +([^ \n]+)")
        set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "no SONAME found for lib${name} among: ${libraries}")
endfunction()
