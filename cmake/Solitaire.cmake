# One static library per folder of src/: every .cpp in the folder, headers included from src/.
#   solitaire_library(NAME DEPENDS dep...)
function(solitaire_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY SOLITAIRE_LIBRARIES ${name})
endfunction()

# One test executable per folder of tests/: every .cpp in the folder, run through ctest.
#   solitaire_test(NAME DEPENDS dep...)
function(solitaire_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPENDS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SOLITAIRE_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# One benchmark executable per .cpp file of bench/, linked with every library of src/.
#   solitaire_benchmark(FILE DEPENDS dep...)
function(solitaire_benchmark file)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  get_filename_component(stem ${file} NAME_WE)
  add_executable(bench_${stem} ${file})
  target_link_libraries(bench_${stem} PRIVATE benchmark::benchmark_main ${ARG_DEPENDS})
endfunction()
